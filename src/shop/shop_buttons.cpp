/*
 * Spends rerolls, freezes an offer and sells extra slots, and keeps the ice over a frozen offer.
 * The reroll and slot buttons answer a release in onStep. Freezing is spread over the frame: begin
 * step notes whether a drag exists, handOver stores the released cell, and end step turns it into
 * ice. FreezeCharge on the level object links the parts: ice made by the player sets it to 1, a
 * pick-up returns it to 0, and the freeze button hides while it is not 0. Reroll passes over a
 * cell when ice stands on its home position.
 */
#include "shop/shop_buttons.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/debug.h"
#include "core/game.h"
#include "core/item_mgmt.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "core/number_format.h"
#include "core/seams.h"
#include "core/game_modes.h"
#include "core/shared.h"
#include "core/text_helpers.h"
#include "fx/board_cues.h"
#include "fx/particles_fx.h"
#include "items/item_cues.h"
#include "items/item_mgmt.h"
#include "platform/gfx.h"
#include "platform/rng.h"
#include "platform/world.h"
#include "shop/offer_cells.h"
#include "shop/offer_drag.h"
#include "shop/offer_drag_art.h"
#include "shop/shop_buttons_art.h"
#include "shop/shop_err.h"
#include "shop/shop_presses.h"
#include "shop/shop_screen.h"

namespace glorp {

GLORP_REGISTER(RerollBtn)
GLORP_REGISTER(FreezeItemBtn)
GLORP_REGISTER(FrozenItem)
GLORP_REGISTER(ExpandInvBtn)
GLORP_REGISTER(DoneBtn)

namespace {

constexpr int kCyan = rgb(0, 255, 255);
constexpr int kPriceShort = rgb(255, 51, 51);

ItemMGMT* itemMgmt() { return rt().first<ItemMGMT>(); }

using shop_presses::fadeAlpha;
using shop_presses::fullyShown;
using shop_presses::choosing;
using shop_presses::releasedOn;

// Without a cursor record the point stays far off the board, so a hit test against a button fails
// instead of reading a stale position.
void pointerAt(double& px, double& py) {
  px = -100000, py = -100000;
  if (const CursorRecord* c = rt().first<CursorRecord>()) px = c->x, py = c->y;
}

// Returns the popup so that the caller can still resize its plate; the popup reads the plate
// scales again on each step and draw.
ShopErr& raiseRefusal(double msgCase) {
  double px = 0, py = 0;
  pointerAt(px, py);
  ShopErr& popup = RaiseShopErr(msgCase, px, py, ShopErrLayer::UnderCursor);
  rt().audio().play(dnd_snd::tooExpensive(), 2, false);
  return popup;
}

// The ice standing on a home position, if any.
FrozenItem* iceAt(double hx, double hy) {
  for (Entity* e : rt().all(FrozenItem::classInfo()))
    if (approxEq(e->x, hx) && approxEq(e->y, hy)) return e->as<FrozenItem>();
  return nullptr;
}

// Cells 1, 2 and 3 have their own fields; any other number lands on ItemOfferId5, so a new cell
// number needs its own case here.
double* offerField(ItemMGMT& im, int cell) {
  switch (cell) {
    case 1:
      return &im.ItemOfferId1;
    case 2:
      return &im.ItemOfferId2;
    case 3:
      return &im.ItemOfferId3;
    default:
      return &im.ItemOfferId5;
  }
}

void setFreezeCharge(double v) {
  if (LvlMGMT* l = lvl()) l->FreezeCharge = v;
}

}  // namespace

// ---- reroll ----

void RerollBtn::onCreate() {
  sprite = shop_btn_art::rerollButton();
  imageSpeed = 0;
  imageIndex = kOne;
  alpha = 0;
  ItemMGMT* im = itemMgmt();
  if (!im) return;
  // -1 means that no budget has been handed out for this shop; closeShop writes it back. Any other
  // value is the count left over, which a newly created button takes up again instead of
  // refilling. Without a manager RerollLimit stays 0 and the button shows as refused.
  if (im->RerollInfoGlorpMart == -1) im->RerollInfoGlorpMart = im->BaseRerolls;
  RerollLimit = im->RerollInfoGlorpMart;
}

void RerollBtn::onStep() {
  alpha = fadeAlpha();
  // The modifier refuses even when rerolls are left. This branch returns early, so a refused
  // button starts no cooldown and cannot reach reroll().
  const bool refused = modifierInForce(RunModifier::CH1) || RerollLimit <= 0;
  if (refused) {
    imageIndex = kRefused;
    if (releasedOn(*this)) {
      static const std::vector<double> pitches = {0.9, 1.0, 1.2};
      rt().audio().play(quackSound(), 1, false, 0.5, rt().cosmeticRng().choose(pitches));
    }
    return;
  }
  if (releasedOn(*this) && !timerRunning(kCooldown)) {
    // A release during the fade only presses the button.
    if (fullyShown(*this) && choosing()) reroll();
    // The cooldown starts even when the release came too early to reroll. For 10 frames it shows
    // the pressed picture and swallows further releases.
    setTimer(kCooldown, 10);
  }
  if (timerRunning(kCooldown)) {
    // reroll() may just have spent the last one in this same step: a count going from 1 to 0 shows
    // the refused picture at once rather than the pressed one.
    imageIndex = RerollLimit <= 0 ? kRefused : kPressed;
  } else if (fullyShown(*this) && choosing() && CursTar == id()) {
    imageIndex = kHover;
  } else {
    imageIndex = RerollLimit >= 3 ? kMany : RerollLimit >= 2 ? kTwo : kOne;
  }
}

void RerollBtn::reroll() {
  ItemMGMT* im = itemMgmt();
  // Leaving here costs nothing, because the count is lowered further down.
  if (!im || im->InItemSeq != 1) return;
  if (!godMode()) {
    RerollLimit -= 1;
    // The manager's copy has to follow each spend, since onCreate reads the budget from there.
    im->RerollInfoGlorpMart = RerollLimit;
  }
  UpdateSeed();
  Part_Fireworks(*this, PartAmt(25));
  rt().audio().play(uiPressSound(), 1, false, 1, 0.75);
  bool frozen[4] = {};
  for (std::size_t i = 0; i < kOfferCells.size(); ++i) {
    // Home positions are indexed by place in kOfferCells plus one, not by cell number: the first
    // cell reads entry 1, the last entry 4.
    const double hx = im->IOCXCoord[i + 1], hy = im->IOCYCoord[i + 1];
    // Noted before anything is destroyed and reused below, so the cells kept here are the same
    // ones skipped when the new offers are placed.
    frozen[i] = iceAt(hx, hy) != nullptr;
    if (frozen[i]) continue;
    for (Entity* e : rt().all(ItemOfferCell::classInfo()))
      if (e->cls().is(ItemOfferCell::classInfo()) && approxEq(e->x, hx) && approxEq(e->y, hy)) e->destroy();
  }
  // Four offers are drawn even when one is frozen. The result for a frozen place is dropped, and
  // its stored offer id stays as it was.
  const std::array<double, 4> offers = drawShopOffers();
  for (std::size_t i = 0; i < kOfferCells.size(); ++i) {
    if (frozen[i]) continue;
    *offerField(*im, kOfferCells[i]) = offers[i];
    createOfferCell(kOfferCells[i], offers[i], true);
  }
  // Saved last, once the lowered count and the new offer ids are both in place.
  seams::Save_AutoSave(true);
}

namespace {

// A button's label: white, centred on its point, as faded as the button.
Gfx& labelPen(double alpha) {
  // The pen settings stay on the shared Gfx after this returns, so each onDraw that uses it puts
  // alignment and alpha back at its end.
  Gfx& g = rt().gfx();
  g.setAlpha(alpha);
  g.setColour(kWhite);
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Middle);
  return g;
}

}  // namespace

void RerollBtn::onDraw() {
  drawSelf();
  Gfx& g = labelPen(alpha);
  const double press = static_cast<int>(imageIndex) == kPressed ? 3 : 0;
  // The room between the turning arrows and the pips; a longer label (the count of rerolls
  // left, in some languages a larger font) shrinks to it.
  constexpr double kLabelRoom = 160;
  if (RerollLimit <= 1) {
    g.setFont(LocalEqualFont(6));
    FitText(x + 14, y - 4 + press, Text("btn_reroll"), kLabelRoom);
  } else {
    g.setFont(LocalEqualFont(4));
    FitText(x + 14, y - 4 + press, TextWithArgs("btn_reroll_ext", {TextArg(RerollLimit)}), kLabelRoom);
  }
  g.setHAlign(HAlign::Left);
  g.setVAlign(VAlign::Top);
  g.setAlpha(1);
}

void RerollBtn::reflect(FieldVisitor& v) { v.field("RerollLimit", RerollLimit); }

// ---- freeze ----

void FreezeItemBtn::onCreate() {
  sprite = shop_btn_art::freezeButton();
  imageSpeed = 0;
  imageIndex = 0;
  alpha = 0;
  AllowFreeze = 0;
  StoreFromIOC = kNone;
  StoreFIOCX = StoreFIOCY = 0;
}

void FreezeItemBtn::onDestroy() {
  // The shop closes: the ice goes quietly, so the frozen offer stays counted.
  for (Entity* e : rt().all(FrozenItem::classInfo())) {
    // With KillSound at 0, FrozenItem::onDestroy skips both the sound and the reset of
    // FreezeCharge, which therefore stays 1 after the button is gone.
    e->as<FrozenItem>()->KillSound = 0;
    e->destroy();
  }
}

void FreezeItemBtn::handOver(Id cell, double homeX, double homeY) {
  // Both the cell's id and its home are kept: the id finds the cell again, and the home lets
  // tryFreeze check for ice already standing there.
  StoreFromIOC = cell;
  StoreFIOCX = homeX;
  StoreFIOCY = homeY;
  AllowFreeze = 1;
  setTimer(kHandOver, 2);
}

void FreezeItemBtn::onTimer(int n) {
  if (n != kHandOver) return;
  AllowFreeze = 0;
  StoreFromIOC = kNone;
  StoreFIOCX = StoreFIOCY = 0;
}

bool FreezeItemBtn::pointerOver() const {
  double px = 0, py = 0;
  pointerAt(px, py);
  return sprite != kNoSprite && rt().containsPoint(*this, px, py);
}

void FreezeItemBtn::onBeginStep() {
  const LvlMGMT* l = lvl();
  const bool shown = !l || l->FreezeCharge == 0;
  // While an offer is frozen the button has no picture, so nothing can point at it.
  sprite = shown ? shop_btn_art::freezeButton() : kNoSprite;
  // The sprite must be set before this test, because pointerOver() fails without a picture.
  const bool over = shown && pointerOver();
  imageIndex = over ? 1 : 0;
  IOCDnd* drag = rt().first<IOCDnd>();
  // Written on each frame of a drag, so the offer turns solid again as soon as it leaves the
  // button.
  if (drag) drag->alpha = over ? 0.5 : 1;
  if (awaitHandOver_) {
    // Cleared before the attempt, so a late hand-over gets one frame. If none has come by then,
    // tryFreeze returns without a popup.
    awaitHandOver_ = false;
    if (shown) tryFreeze();
  }
  // Remembered from the start of the frame because the drag object may be gone by the time
  // onEndStep judges the release.
  dragAtStart_ = drag != nullptr;
}

void FreezeItemBtn::onStep() { alpha = fadeAlpha(); }

// The release is judged after every update of the frame, once a released drag has handed
// its offer over.
void FreezeItemBtn::onEndStep() {
  const LvlMGMT* l = lvl();
  if ((l && l->FreezeCharge != 0) || B_PressRelease != 1 || !pointerOver()) return;
  if (AllowFreeze == 1) {
    tryFreeze();
  } else if (dragAtStart_) {
    // The drag ended over the button but has not handed over yet: next frame decides.
    awaitHandOver_ = true;
  } else {
    // Neither a hand-over nor a drag: the player simply clicked the button. The message gets a
    // larger plate than the default.
    ShopErr& popup = raiseRefusal(6);
    popup.PlateXScale = 1.51;
    popup.PlateYScale = 1.25;
  }
}

void FreezeItemBtn::tryFreeze() {
  // Each failed check returns silently. The cell is looked up by id because it may have been
  // destroyed since the hand-over, and a cell that is already frozen or still has living ice is
  // left alone.
  if (AllowFreeze != 1) return;
  Entity* e = rt().find(StoreFromIOC);
  auto* cell = e ? e->as<ItemOfferCell>() : nullptr;
  if (!cell || cell->OfferFrozen != 0 || rt().find(cell->BoundIcecube)) return;
  if (iceAt(StoreFIOCX, StoreFIOCY)) return;
  // Consumed: the same hand-over never freezes twice.
  AllowFreeze = 0;
  freezeOfferCell(*cell, true);
}

void FreezeItemBtn::onDraw() {
  if (sprite == kNoSprite) return;
  drawSelf();
}

void FreezeItemBtn::reflect(FieldVisitor& v) {
  v.field("AllowFreeze", AllowFreeze);
  v.field("StoreFromIOC", StoreFromIOC);
  v.field("StoreFIOCX", StoreFIOCX);
  v.field("StoreFIOCY", StoreFIOCY);
}

// ---- ice ----

void FrozenItem::onCreate() {
  sprite = shop_btn_art::ice();
  imageSpeed = 0;
  Part_ColFireworks(*this, PartAmt(20), kCyan);
  // One frame of delay lets freezeOfferCell set CreateSound on the new ice before kSettle reads
  // it.
  setTimer(kSettle, 1);
  setTimer(kFrost, static_cast<int>(rt().cosmeticRng().irandomRange(10, 15)));
}

void FrozenItem::onTimer(int n) {
  switch (n) {
    case kSettle:
      if (CreateSound == 1) {
        rt().audio().play(freezeSound(), 1, false, 0.75);
        setFreezeCharge(1);
      }
      break;
    // A puff at a random point of the ice, which then sets its own next turn 10 to 15 frames
    // ahead. The amount may come out as 0, so some turns show nothing.
    case kFrost: {
      Rng& look = rt().cosmeticRng();
      const Box b = rt().bbox(*this);
      const double px = b.left + look.irandomRange(0, static_cast<std::int64_t>(b.right - b.left));
      const double py = b.top + look.irandomRange(0, static_cast<std::int64_t>(b.bottom - b.top));
      Part_FrozenItem(px, py, PartAmt(static_cast<double>(look.irandomRange(0, 3))));
      setTimer(kFrost, static_cast<int>(look.irandomRange(10, 15)));
      break;
    }
    default:
      break;
  }
}

void FrozenItem::onDestroy() {
  Part_ColFireworks(*this, PartAmt(20), kCyan);
  // KillSound is 0 unless unfreezeOfferCell sets it, so ice removed in another way leaves
  // FreezeCharge untouched.
  if (KillSound == 1) {
    rt().audio().play(freezeSound(), 1, false, 0.75);
    setFreezeCharge(0);
  }
}

void FrozenItem::reflect(FieldVisitor& v) {
  v.field("CreateSound", CreateSound);
  v.field("KillSound", KillSound);
}

void freezeOfferCell(ItemOfferCell& cell, bool byPlayer) {
  cell.OfferFrozen = 1;
  cell.imageSpeed = 0;
  if (Entity* old = rt().find(cell.BoundIcecube)) {
    // Replaced ice must go quietly, or its onDestroy would reset FreezeCharge while the offer is
    // still frozen.
    old->as<FrozenItem>()->KillSound = 0;
    old->destroy();
  }
  // One less than the cell's depth puts the ice in front of it. It stands on the cell's home,
  // which is where iceAt() looks for it.
  auto* ice = rt().createAtDepth<FrozenItem>(cell.IOCX, cell.IOCY, cell.depth() - 1);
  ice->CreateSound = byPlayer ? 1 : 0;
  cell.BoundIcecube = ice->id();
  if (byPlayer) seams::Save_AutoSave(true);
}

void unfreezeOfferCell(ItemOfferCell& cell) {
  cell.OfferFrozen = 0;
  cell.imageSpeed = 1;
  if (Entity* ice = rt().find(cell.BoundIcecube)) {
    // Must be set before destroy(), since onDestroy reads it to play the sound and clear
    // FreezeCharge.
    ice->as<FrozenItem>()->KillSound = 1;
    ice->destroy();
  }
  cell.BoundIcecube = kNone;
}

// ---- extra slots ----

void ExpandInvBtn::onCreate() {
  sprite = shop_btn_art::slotButton();
  imageSpeed = 0;
  imageIndex = kIdle;
  alpha = 0;
}

void ExpandInvBtn::onStep() {
  alpha = fadeAlpha();
  const LvlMGMT* l = lvl();
  if (!l) return;
  if (l->FactoryLevel >= 3) {
    imageIndex = kSoldOut;
    return;
  }
  imageIndex = fullyShown(*this) && choosing() && CursTar == id() ? kHover : kIdle;
  if (!releasedOn(*this)) return;
  // Money is checked before the fade: too little brings the refusal at once, while a purchase also
  // needs the button fully shown and the shop choosing.
  if (Money >= l->BuySlotCost) {
    if (fullyShown(*this) && choosing()) buySlot();
  } else {
    refuse();  // at any opacity
  }
}

void ExpandInvBtn::buySlot() {
  LvlMGMT* l = lvl();
  ItemMGMT* im = itemMgmt();
  if (!l || !im) return;
  Part_Fireworks(*this, PartAmt(25));
  rt().audio().play(dnd_snd::money(), 1, false);
  seams::ZaruEmote("IdleHappy", 10, false);
  l->FactoryLevel = std::min(3.0, l->FactoryLevel + 1);
  l->ValidSlots = std::min(7.0, l->ValidSlots + 1);
  // Uses the level just raised: levels 1, 2 and 3 open slots 5, 6 and 7.
  const auto slot = static_cast<std::size_t>(4 + l->FactoryLevel);
  im->SlotState[slot] = 1;
  const double sx = im->ItemX[slot], sy = im->ItemY[slot];
  for (Entity* lock : rt().all(LockedSlot::classInfo()))
    if (approxEq(lock->x, sx) && approxEq(lock->y, sy)) lock->destroy();
  // A short-lived empty object on the new slot, there to give the fireworks a place to burst from.
  auto* burst = rt().create<BlankObj>(sx, sy, "Prompts");
  burst->setTimer(BlankObj::kGone, 1);
  Part_Fireworks(*burst, PartAmt(20));
  const double cost = l->BuySlotCost;
  // The third purchase is the last. The cafe button takes this one's place and depth, and the
  // payment and save below still run after destroy().
  if (l->FactoryLevel >= 3) {
    if (Entity* door = createNamedAtDepth(named::GoToCafeBtn, x, y, depth()))
      setFieldNamed(*door, named::GoToCafeBtn_InitialUnlock, 1);
    destroy();
  }
  if (!godMode()) Money -= cost;
  seams::Save_AutoSave(true);
}

void ExpandInvBtn::refuse() {
  seams::ZaruEmote("IdleSad", 8, false);
  raiseRefusal(4);
}

void ExpandInvBtn::onDraw() {
  drawSelf();
  Gfx& g = labelPen(alpha);
  if (static_cast<int>(imageIndex) == kSoldOut) {
    g.setFont(LocalEqualFont(4));
    g.text(x, y - 30, Text("soldout"));
  } else {
    g.setFont(LocalEqualFont(4));
    g.textExt(x, y - 43, Text("btn_gainslot"), 27, 100);
    const LvlMGMT* l = lvl();
    const double cost = l ? l->BuySlotCost : 0;
    const std::string price = FormatNumber(cost) + " ";
    g.setFont(LocalEqualFont(6));
    // The same comparison as in onStep, so a red price means that a click will be refused.
    g.setColour(Money >= cost ? kWhite : kPriceShort);
    g.text(x - 8, y + 120, price);
    const double w = g.textWidth(price);
    // The price is centred on x - 8, so half its width reaches its right edge and 10 more leaves a
    // gap: a width of 60 puts the coin at x + 32.
    g.spriteExt(shop_btn_art::smallCoin(), 0, x - 8 + w / 2 + 10, y + 120, 1, 1, 0, kWhite, alpha);
  }
  g.setHAlign(HAlign::Left);
  g.setVAlign(VAlign::Top);
  // The price may have left the pen red.
  g.setColour(kWhite);
  g.setAlpha(1);
}

}  // namespace glorp
