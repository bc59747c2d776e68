/*
 * Carries an offer from its cell to an empty slot or onto an equal owned item, and charges for it.
 * The pick-up functions create the IOCDnd and its targets, ItemSlotOption over empty slots and
 * MergeBox over a matching item. Each begin step the drag tests what lies under it and follows the
 * pointer; a release over a target calls drop(), which pays, places and destroys the cell. Every
 * ending passes through onDestroy(), which treats a missing cell as bought and otherwise returns
 * it to its place. The merge boxes and their hover also serve the drag of owned items.
 */
#include "shop/offer_drag.h"

#include <algorithm>
#include <cmath>

#include "core/cursor.h"
#include "core/debug.h"
#include "core/game.h"
#include "core/input_flags.h"
#include "core/item_mgmt.h"
#include "core/item_parent.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "core/seams.h"
#include "fx/board_cues.h"
#include "fx/particles_fx.h"
#include "items/item_cues.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "items/item_transform.h"
#include "items/upgrade_preview.h"
#include "platform/gfx.h"
#include "platform/world.h"
#include "shop/black_market.h"
#include "shop/capsule_prize.h"
#include "shop/item_drag.h"
#include "shop/offer_cells.h"
#include "shop/offer_drag_art.h"
#include "shop/shop_buttons.h"
#include "shop/shop_err.h"

namespace glorp {

GLORP_REGISTER(IOCDnd)
GLORP_REGISTER(ItemSlotOption)
GLORP_REGISTER(SlotArrow)
GLORP_REGISTER(MergeBox)
GLORP_REGISTER(MergeArrow)

namespace {

constexpr int kGreen = rgb(0, 255, 0);
constexpr int kYellow = rgb(255, 255, 0);
constexpr int kCyan = rgb(0, 255, 255);
constexpr int kBurstRed = rgb(255, 0, 0);
constexpr int kMostItems = 7;
// Targets stand just in front of the held items.
constexpr double kTargetAboveItems = 5;

ItemMGMT* manager() { return rt().first<ItemMGMT>(); }

bool validSlot(const ItemMGMT& im, int s) {
  return s >= 1 && s <= kItemSlots && static_cast<std::size_t>(s) < im.ItemX.size() &&
         static_cast<std::size_t>(s) < im.ItemInst.size();
}

double slotX(const ItemMGMT& im, int s) { return im.ItemX[static_cast<std::size_t>(s)]; }
double slotY(const ItemMGMT& im, int s) { return im.ItemY[static_cast<std::size_t>(s)]; }

// The slot whose place the entity stands on, or -1.
int slotUnder(const ItemMGMT& im, const Entity& e) {
  // A merge box does not store its slot, so the slot is recovered from its position, with approxEq
  // to allow for rounding.
  for (int s = 1; s <= kItemSlots; ++s)
    if (validSlot(im, s) && approxEq(e.x, slotX(im, s)) && approxEq(e.y, slotY(im, s))) return s;
  return -1;
}

// The prize drag uses the same slot options and arrows, so they stay while either drag exists.
bool offerOrPrizeDragged() { return rt().exists<IOCDnd>() || rt().exists<CapIOCDnd>(); }

double cursorX() {
  const CursorRecord* c = rt().first<CursorRecord>();
  return c ? c->x : 0;
}
double cursorY() {
  const CursorRecord* c = rt().first<CursorRecord>();
  return c ? c->y : 0;
}

// A plate like the carried one, in its in-slot look, just behind the item layer.
Id plateInSlot(const Entity& carried, const ItemMGMT& im, int s) {
  auto* plate = rt().createAtDepth<ItemBacker>(slotX(im, s), slotY(im, s), rt().layerDepth("LevelEnt1") + 1);
  plate->sprite = carried.sprite;
  plate->imageIndex = 1;
  return plate->id();
}

}  // namespace

// Goes by position, not by the ItemInst table, so an item lifted off its slot does not count as
// standing there. An invalid slot gives null.
ItemParent* itemStandingIn(const ItemMGMT& im, int s) {
  if (!validSlot(im, s)) return nullptr;
  for (Entity* e : rt().all(ItemParent::classInfo()))
    if (e->alive() && approxEq(e->x, slotX(im, s)) && approxEq(e->y, slotY(im, s))) return e->as<ItemParent>();
  return nullptr;
}

// Sets the opacity outright and remembers no earlier value; the end of an offer drag calls it with
// 1.
void dimHeldThings(double alpha) {
  for (Entity* e : rt().all(ItemParent::classInfo())) e->alpha = alpha;
  for (Entity* e : seams::OwnedPerkEntities()) e->alpha = alpha;
}

void playKindSfx(double kind, double mode) {
  const ItemMGMT* im = manager();
  if (!im || !im->validKind(kind)) return;
  const auto k = static_cast<std::size_t>(kind);
  PlayDndSfx(im->ItemType[k], mode, im->ItemAugment[k]);
}

// ---- the dragged offer ----

void IOCDnd::onCreate() {
  dimHeldThings(kDimmedUnderDrag);
  // The sound depends on IOCId, which the pick-up sets only after creating the drag, so it waits a
  // frame.
  setTimer(kPickUpSound, 1);
}

void IOCDnd::onTimer(int n) {
  if (n == kPickUpSound) playKindSfx(IOCId, 1);
}

// The targets are tested at the drag's position from the frame before, since followPointer() runs
// afterwards. A slot option takes precedence over a merge box, and HitMerge is worked out afresh
// each time.
void IOCDnd::onBeginStep() {
  HitMerge = false;
  const bool overOption = rt().instanceAt(ItemSlotOption::classInfo(), x, y) != nullptr;
  if (!overOption) mergeHover();
  else HitMergeBoxId = kNone;
  if (HitMergeBoxId == kNone)
    for (Entity* e : rt().all(UpgrDescPrev::classInfo())) e->destroy();

  if (B_PressDown != 0) {
    followPointer();
  } else {
    IOCDndTime = 0;
    // Let go over nothing, the drag ends and the offer goes home. The return keeps the destroyed
    // drag from reaching drop(). Over a target it stays, so an offer refused for lack of room
    // waits there until the next press moves it.
    if (!HitMerge && !overOption) {
      destroy();
      return;
    }
  }
  if ((overOption || HitMerge) && B_PressRelease != 0) drop();
}

void IOCDnd::mergeHover() {
  auto* box = static_cast<MergeBox*>(rt().instanceAt(MergeBox::classInfo(), x, y));
  if (!box) {
    HitMergeBoxId = kNone;
    return;
  }
  HitMerge = true;
  hoverMergeBox(*box, x, y, HitMergeBoxId, MyUpgrDescPrev);
}

// The caller owns hitBoxId and preview; both are updated here. Going from one box to another
// removes the old preview, and a new one is made when none exists, so staying on a box does not
// make one each frame.
void hoverMergeBox(MergeBox& box, double px, double py, Id& hitBoxId, Id& preview) {
  box.tintUnderDrag();
  if (box.id() != hitBoxId) {
    if (Entity* old = rt().find(preview)) old->destroy();
    preview = kNone;
    hitBoxId = box.id();
  }
  if (!rt().exists<UpgrDescPrev>()) {
    auto* prev = rt().create<UpgrDescPrev>(px, py, "UnderCursor");
    prev->ParentMergeBox = box.id();
    preview = prev->id();
  }
}

void IOCDnd::followPointer() {
  IOCDndTime += 1;
  x = cursorX();
  y = cursorY();
  if (auto* cell = rt().find<ItemOfferCell>(FromIOC)) {
    // The cell and its border travel along unseen while the drag shows the sprite. onDestroy()
    // must bring them back and make them visible again.
    cell->x = x;
    cell->y = y;
    cell->visible = false;
    if (Entity* border = rt().find(cell->RareBord)) {
      border->x = x;
      border->y = y;
      border->visible = false;
    }
  }
  if (Entity* plate = rt().find(MyIOCDndBacker)) {
    plate->x = x;
    plate->y = y;
    // A wave between 0 and 1 that repeats every 100 frames: 1 at frame 25, 0.5 at 50 and 0 at 75.
    BackerSineWave = (1 + std::sin(2 * 3.14159265358979323846 * IOCDndTime / 100)) / 2;
    plate->alpha = BackerSineWave;
  }
}

// A purchase destroys the cell, so a missing cell is the sign that the offer was taken.
bool IOCDnd::offerTaken() const { return !rt().exists(FromIOC); }

// Each check stands before the payment, so its exit costs nothing. Some exits destroy the drag and
// send the offer home, while a lack of room only returns and leaves it waiting.
void IOCDnd::drop() {
  ItemMGMT* im = manager();
  LvlMGMT* l = lvl();
  if (!im || !l) return;
  const bool blackMarket = rt().exists<BlackMarketMGMT>() && im->InBMSeq != 0;
  // With 10 in hand a price of 12 is refused, but in the black market the same offer goes through,
  // since nothing is charged there.
  if (!(Money >= HeldPrice || blackMarket)) {
    refuse();
    cursor_moveOffScreenOnMobiles();
    destroy();
    return;
  }
  // The option is looked up first and gives its slot number; only without one is the merge box's
  // slot used. With neither the slot is -1 and fails the check below.
  const auto* option = static_cast<ItemSlotOption*>(rt().instanceAt(ItemSlotOption::classInfo(), x, y));
  const auto* box = HitMerge ? rt().find<MergeBox>(HitMergeBoxId) : nullptr;
  const int slot = option ? static_cast<int>(option->ITSLOPNum) : box ? slotUnder(*im, *box) : -1;
  if (!validSlot(*im, slot) || !im->validKind(IOCId)) {
    // The target went away under the drag: the offer goes back, nothing paid.
    destroy();
    return;
  }
  if (option) {
    // Room: with seven items out, the drag waits where it was let go. A slot that filled
    // since the pick-up waits the same way rather than losing its item.
    if (rt().count<ItemParent>() >= kMostItems || itemStandingIn(*im, slot)) {
      cursor_moveOffScreenOnMobiles();
      return;
    }
  } else if (!itemStandingIn(*im, slot)) {
    destroy();
    return;
  }

  // Read once, so that the refund below follows the same answer as the charge.
  const bool spared = godMode();
  // Paid before placing and given back if placing fails. The refund must keep the same condition,
  // or money would appear or vanish.
  if (!spared && im->InItemSeq != 0 && im->InBMSeq == 0) Money -= HeldPrice;

  if (option ? !dropInto(slot) : !mergeOnto(slot)) {
    // Nothing could be placed (a kind without a class): the price goes back with the offer.
    if (!spared && im->InItemSeq != 0 && im->InBMSeq == 0) Money += HeldPrice;
    destroy();
    return;
  }

  seams::ZaruEmote("HeadSwivel", 1, false);
  seams::GameEv(ev::PurchaseItem);
  im->ChosenItem = -1;
  im->ChosenSlot = -1;
  l->ItemsPicked += 1;
  // The cast is in range because IOCId passed validKind above.
  const auto k = static_cast<std::size_t>(IOCId);
  im->RecentBoughtItem = IOCId;
  im->RecentBoughtItemName = im->ItemID[k];
  seams::UpdateDesc(DescKeyRecentBoughtItem, false);
  // The cell must go before the drag does, because onDestroy() decides by its absence that the
  // offer was taken.
  if (Entity* cell = rt().find(FromIOC)) cell->destroy();
  for (Entity* e : rt().all(ItemSlotOption::classInfo())) e->destroy();
  cursor_moveOffScreenOnMobiles();
  destroy();
}

bool IOCDnd::dropInto(int slot) {
  // drop() has already checked that the manager exists, so it is used without a test here and in
  // mergeOnto().
  ItemMGMT& im = *manager();
  ItemParent* item = PlaceItem(im, static_cast<int>(IOCId), slot);
  if (!item) return false;
  rt().audio().play(dnd_snd::money(), 1, false);
  Part_Fireworks(*item, PartAmt(25));
  // The slot gets a plate of its own, since the carried one is destroyed with the drag.
  if (const Entity* carried = rt().find(MyIOCDndBacker)) item->MyItemBacker = plateInSlot(*carried, im, slot);
  return true;
}

bool IOCDnd::mergeOnto(int slot) {
  ItemMGMT& im = *manager();
  ItemParent* owned = itemStandingIn(im, slot);
  // False here comes before any effect, so drop() can refund and send the offer home.
  if (!owned || !im.validKind(owned->MyItemID)) return false;
  seams::GameEv(ev::UpgradeItem);
  // The event may have changed the slot; merge with what stands there now.
  owned = itemStandingIn(im, slot);
  // The event has already gone out, so the purchase stands and true is returned even if no item is
  // left to upgrade.
  if (!owned || !im.validKind(owned->MyItemID)) return true;
  Part_Fireworks(*owned, PartAmt(20));
  rt().audio().play(dnd_snd::merge(), 1, false);
  // ItemPair is indexed by the owned item's kind as it is after the event, and names the kind it
  // turns into.
  const int pair = static_cast<int>(im.ItemPair[static_cast<std::size_t>(owned->MyItemID)]);
  ItemParent* upgraded = MutateItem(*owned, 0, pair);
  // The first merge ends the shop's merge hint for good, so the flag is saved at once.
  if (GAME* g = game(); g && g->U_ShopTutShown == 0) {
    g->U_ShopTutShown = 1;
    seams::SaveData("Progression");
  }
  if (const Entity* carried = rt().find(MyIOCDndBacker); carried && upgraded)
    upgraded->MyItemBacker = plateInSlot(*carried, im, slot);
  return true;
}

void IOCDnd::refuse() {
  seams::ZaruEmote("IdleSad", 8, false);
  RaiseShopErr(4, cursorX(), cursorY(), ShopErrLayer::UnderCursor);
  rt().audio().play(dnd_snd::tooExpensive(), 2, false);
}

// Undoes all that the pick-up and the drag changed, for a sale and a return alike. What depends on
// a sale hangs on taken, which is read once near the start.
void IOCDnd::onDestroy() {
  playKindSfx(IOCId, 0);
  // The button receives the cell's id and home position while the cell may still stand at the
  // pointer, so the home coordinates are passed along.
  if (auto* freeze = rt().first<FreezeItemBtn>()) freeze->handOver(FromIOC, FIOCX, FIOCY);
  const bool taken = offerTaken();
  if (auto* cell = rt().find<ItemOfferCell>(FromIOC)) {
    cell->x = FIOCX;
    cell->y = FIOCY;
    cell->visible = true;
    if (Entity* border = rt().find(cell->RareBord)) {
      border->x = FIOCX;
      border->y = FIOCY;
      border->visible = true;
    }
    if (Entity* plate = rt().find(cell->MyIOCBacker)) plate->visible = true;
  }
  for (Entity* e : rt().all(ItemSlotOption::classInfo())) e->destroy();
  if (BlackMarketMGMT* bm = rt().first<BlackMarketMGMT>(); bm && taken) {
    bm->offerTaken();
    if (Entity* aura = rt().first<BMAura>()) Part_BigFireworksCol(*aura, PartAmt(50), kBurstRed);
    if (LvlMGMT* l = lvl()) l->ClearedScreen = true;
  }
  // Held items and perks get their full opacity back whether or not the offer was bought.
  dimHeldThings(1);
  if (ItemMGMT* im = manager()) {
    im->ChosenItem = -1;
    im->ChosenSlot = -1;
  }
  if (BlackMarketMGMT* bm = rt().first<BlackMarketMGMT>()) {
    bm->BMChosenItem = -1;
    bm->BMChosenSlot = -1;
  }
  // Inside the cafe the cafe saves for itself.
  if (!existsNamed(named::CafeMGMT) && taken) seams::Save_AutoSave(true);
  if (Entity* plate = rt().find(MyIOCDndBacker)) plate->destroy();
  if (Entity* prev = rt().find(MyUpgrDescPrev)) prev->destroy();
}

void IOCDnd::reflect(FieldVisitor& v) {
  v.field("IOCId", IOCId);
  v.field("HeldPrice", HeldPrice);
  // The ids go through doubles for the visitor and are copied back at the end, so loaded values
  // reach the fields.
  double from = FromIOC, backer = MyIOCDndBacker, box = HitMergeBoxId, prev = MyUpgrDescPrev;
  v.field("FromIOC", from);
  v.field("FIOCX", FIOCX);
  v.field("FIOCY", FIOCY);
  v.field("MyIOCDndBacker", backer);
  v.field("HitMerge", HitMerge);
  v.field("HitMergeBoxId", box);
  v.field("MyUpgrDescPrev", prev);
  v.field("IOCDndTime", IOCDndTime);
  v.field("BackerSineWave", BackerSineWave);
  FromIOC = static_cast<Id>(from);
  MyIOCDndBacker = static_cast<Id>(backer);
  HitMergeBoxId = static_cast<Id>(box);
  MyUpgrDescPrev = static_cast<Id>(prev);
}

// ---- the drop targets ----

ItemSlotOption& CreateSlotOption(int slot) {
  const ItemMGMT* im = manager();
  const double ox = im && validSlot(*im, slot) ? slotX(*im, slot) : 0;
  const double oy = im && validSlot(*im, slot) ? slotY(*im, slot) : 0;
  // A smaller depth is nearer the viewer, so subtracting puts the target in front of the items.
  // Without a manager or a valid slot it stands at (0, 0).
  auto* o = rt().createAtDepth<ItemSlotOption>(ox, oy, rt().layerDepth("LevelEnt1") - kTargetAboveItems);
  o->ITSLOPNum = slot;
  return *o;
}

MergeBox& CreateMergeBox(int slot) {
  const ItemMGMT* im = manager();
  const double bx = im && validSlot(*im, slot) ? slotX(*im, slot) : 0;
  const double by = im && validSlot(*im, slot) ? slotY(*im, slot) : 0;
  auto* box = rt().createAtDepth<MergeBox>(bx, by, rt().layerDepth("LevelEnt1") - kTargetAboveItems);
  // The arrow has no link to its box. It stays until no MergeBox is left at all, so whoever
  // removes the boxes and makes new ones must remove the arrows too.
  rt().createAtDepth<MergeArrow>(bx, by + kTargetArrowDrop, kSlotArrowDepth);
  return *box;
}

void ItemSlotOption::onCreate() {
  sprite = dnd_spr::slotOption();
  visible = false;
  blend = kGreen;
  // The option stays unseen for two frames. If the drag has ended by then it removes itself and
  // never shows or gets an arrow.
  setTimer(kAppear, 2);
}

void ItemSlotOption::onTimer(int n) {
  if (n != kAppear) return;
  if (!offerOrPrizeDragged()) {
    destroy();
    return;
  }
  visible = true;
  blend = kGreen;
  auto* arrow = rt().createAtDepth<SlotArrow>(x, y + kTargetArrowDrop, kSlotArrowDepth);
  arrow->blend = kGreen;
  MyArrow = arrow->id();
}

void ItemSlotOption::onStep() {
  if (!visible) return;
  const bool in = rt().containsPoint(*this, cursorX(), cursorY());
  // Sound and colour change only when the pointer crosses the edge. Testing the state alone would
  // repeat the sound every frame.
  if (in != Hovered) {
    if (in) rt().audio().play(uiHoverSound(), 1, false, 1, 1);
    blend = in ? kYellow : kGreen;
    if (Entity* arrow = rt().find(MyArrow)) arrow->blend = blend;
  }
  Hovered = in;
}

void ItemSlotOption::reflect(FieldVisitor& v) {
  v.field("ITSLOPNum", ITSLOPNum);
  v.field("Hovered", Hovered);
}

void SlotArrow::onCreate() { sprite = dnd_spr::slotArrow(); }

void SlotArrow::onStep() {
  // The timer starts once, when no drag is left. Five steps of 0.2 take the opacity from 1 to 0,
  // and then the timer removes the arrow.
  if (!timerRunning(kFade) && !offerOrPrizeDragged()) setTimer(kFade, 5);
  if (timerRunning(kFade)) alpha = std::max(0.0, alpha - 0.2);
}

void SlotArrow::onTimer(int n) {
  if (n == kFade) destroy();
}

void MergeBox::onCreate() {
  sprite = dnd_spr::mergeBox();
  blend = kCyan;
}

// The tint holds only while it is renewed each frame, so the hovering drag must call this every
// time.
void MergeBox::tintUnderDrag() {
  blend = kYellow;
  tintedFrame_ = rt().frame();
}

void MergeBox::onBeginStep() {
  // Without a tint in this frame the box falls back to cyan. The order against the drag's begin
  // step does not matter: a tint made earlier has this frame's stamp, and one made later
  // overwrites the cyan.
  if (tintedFrame_ != rt().frame()) blend = kCyan;
}

void MergeBox::onStep() {
  // Any of the three drags keeps the box, since owned items, offers and prizes can all be merged.
  if (!rt().exists<DndMGMT>() && !rt().exists<IOCDnd>() && !rt().exists<CapIOCDnd>()) destroy();
}

void MergeBox::onPointerEnter() { rt().audio().play(dnd_snd::mergeHover(), 1, false, 1, 1); }

void MergeArrow::onCreate() {
  sprite = dnd_spr::mergeArrow();
  blend = kCyan;
}

void MergeArrow::onStep() {
  if (!rt().exists<MergeBox>()) destroy();
}

// ---- the pick-up ----

void pickUpOfferCell(ItemOfferCell& cell) {
  ItemMGMT* im = manager();
  if (!im || !im->validKind(cell.OfferHeldItem)) return;
  // The offer is thawed before saving, so the save holds it unfrozen. Clearing OfferFrozen also
  // makes this happen once, though the pick-up is called on every held frame.
  if (cell.OfferFrozen != 0) {
    Part_ColFireworks(cell, PartAmt(20), kCyan);
    cell.imageSpeed = 1;
    unfreezeOfferCell(cell);
    cell.OfferFrozen = 0;
    seams::Save_AutoSave(true);
  }
  im->ChosenItem = cell.OfferHeldItem;
  // This also stops the cell's own merge check from sparkling while it is carried.
  im->ChosenSlot = cell.ItemSlotNum;

  if (!rt().exists<IOCDnd>()) {
    const CursorRecord* c = rt().first<CursorRecord>();
    // One deeper than the cursor, so the offer is drawn just behind it; the plate copy goes one
    // deeper still.
    const double depth = (c ? c->depth() : rt().layerDepth("Cursor")) + 1;
    auto* drag = rt().createAtDepth<IOCDnd>(cursorX(), cursorY(), depth);
    drag->sprite = cell.sprite;
    drag->imageIndex = cell.imageIndex;
    drag->imageSpeed = 1;
    drag->IOCId = cell.OfferHeldItem;
    // The price shown on the cell, never below nothing: paying a negative price would pay out.
    drag->HeldPrice = std::clamp(im->ItemPrice[static_cast<std::size_t>(cell.OfferHeldItem)], 0.0, 1000.0);
    drag->FromIOC = cell.id();
    // The home position is taken now, because followPointer() moves the cell itself from the next
    // begin step on.
    drag->FIOCX = cell.x;
    drag->FIOCY = cell.y;
    if (Entity* plate = rt().find(cell.MyIOCBacker)) {
      plate->visible = false;
      auto* copy = rt().createAtDepth<ItemBacker>(drag->x, drag->y, depth + 1);
      copy->sprite = plate->sprite;
      copy->imageIndex = 2;
      drag->MyIOCDndBacker = copy->id();
    }
  }

  // Targets are made once per drag. With every slot full there are no options, so the loop runs
  // again on each held frame, and the test for an existing MergeBox below prevents a second box.
  if (rt().exists<ItemSlotOption>()) return;
  const LvlMGMT* l = lvl();
  const double factory = l ? l->FactoryLevel : 0;
  for (int s = 1; s <= kItemSlots; ++s) {
    // Slot 5 needs factory level 1, slot 6 level 2 and slot 7 level 3.
    if (!validSlot(*im, s) || (s >= 5 && factory < s - 4)) continue;
    const ItemParent* there = itemStandingIn(*im, s);
    // An empty slot gets an option. Of several matching items only the lowest slot gets a box:
    // copies in 2 and 4 give a box over 2.
    if (!there)
      CreateSlotOption(s);
    else if (there->MyItemID == cell.OfferHeldItem && !rt().exists<MergeBox>())
      CreateMergeBox(s);
  }
}

void pickUpMarketOffer(ItemOfferCell& cell) {
  ItemMGMT* im = manager();
  BlackMarketMGMT* bm = rt().first<BlackMarketMGMT>();
  if (!im || !bm || !im->validKind(cell.OfferHeldItem)) return;
  bm->BMChosenItem = cell.OfferHeldItem;
  bm->BMChosenSlot = cell.ItemSlotNum;
  // Later held frames stop here, so the boxes are not rebuilt during the drag.
  if (rt().exists<IOCDnd>()) return;
  // This must be read before the call below, which makes targets itself and would make the answer
  // true.
  const bool hadTargets = rt().exists<ItemSlotOption>() || rt().exists<MergeBox>();
  pickUpOfferCell(cell);
  // The shop's pick-up made the slot options and at most one box; the market wants a box
  // over every owned copy, made once as the drag starts.
  if (!rt().exists<IOCDnd>() || hadTargets) return;
  for (Entity* e : rt().all(MergeBox::classInfo())) e->destroy();
  // CreateMergeBox() makes an arrow with every box, so the old arrows go too; left alone, they
  // would double up with the new ones.
  for (Entity* e : rt().all(MergeArrow::classInfo())) e->destroy();
  for (int s = 1; s <= kItemSlots; ++s) {
    const ItemParent* there = validSlot(*im, s) ? itemStandingIn(*im, s) : nullptr;
    if (there && there->MyItemID == cell.OfferHeldItem) CreateMergeBox(s);
  }
}

// ---- the drag sounds ----

DndSfx dndSfxFor(double itemType, double mode, const std::string& augment) {
  // Any other mode gives an empty result, which PlayDndSfx() leaves silent.
  if (mode != 0 && mode != 1) return {};
  // Putting down plays 0.3 lower than picking up.
  const double drop = mode == 0 ? 0.3 : 0;
  // Type 1 is picked up at pitch 1.2 and put down at 0.9; the others go from 1 to 0.7. The augment
  // matters only for type 0.
  if (itemType == 1) return {dnd_snd::eating(), 0.8, 1.2 - drop};
  if (itemType == 0 && augment == "corrupted") return {dnd_snd::glassDrag(), 1, 1 - drop};
  if (itemType == 0 && augment == "evil") return {dnd_snd::evilDrag(), 1, 1 - drop};
  return {dnd_snd::drag(), 1, 1 - drop};
}

void PlayDndSfx(double itemType, double mode, const std::string& augment) {
  const DndSfx s = dndSfxFor(itemType, mode, augment);
  if (s.sound != kNoSound) rt().audio().play(s.sound, 1, false, s.gain, s.pitch);
}

}  // namespace glorp
