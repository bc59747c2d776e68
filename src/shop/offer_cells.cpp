/*
 * Runs the offers on display in the shop and the black market. Timers started at creation take the
 * description, reveal the cell and keep looking for an owned item of the same kind. Once revealed,
 * a cell reacts to the pointer, and a press held on it hands over to the pick-up functions, which
 * start an IOCDnd drag. ItemMGMT supplies the catalogue and ChosenSlot, and a shop cell writes its
 * frozen state back there when it is destroyed.
 */
#include "shop/offer_cells.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/game.h"
#include "core/input_flags.h"
#include "core/localisation.h"
#include "core/text_helpers.h"
#include "fx/board_cues.h"
#include "fx/flash_fx.h"
#include "fx/particles_fx.h"
#include "items/item_art.h"
#include "items/item_cues.h"
#include "items/item_mgmt.h"
#include "platform/audio.h"
#include "platform/gfx.h"
#include "platform/rng.h"
#include "platform/world.h"
#include "shop/black_market.h"
#include "shop/item_drag.h"
#include "shop/offer_drag.h"
#include "shop/shop_art.h"
#include "shop/shop_buttons.h"
#include "shop/shop_err.h"

namespace glorp {

GLORP_REGISTER(ItemOfferCell)
GLORP_REGISTER(ItemOfferCellBM)

namespace {

constexpr int kPickUpFrame = 3;  // the third held frame picks the offer up
constexpr int kMergeCheckEvery = 8;
constexpr double kPriceBelow = 70;

// The black market's and the cafe's cells are twins with rules of their own: the market's
// runs here with its few differences, the cafe's on its own.
bool shopCell(const ItemOfferCell& c) { return c.cls().is(ItemOfferCell::classInfo()); }
bool marketCell(const ItemOfferCell& c) { return c.cls().is(ItemOfferCellBM::classInfo()); }
// For a derived cell of another class the create, timer, step and destroy handlers here do
// nothing, and onDraw only draws the plain sprite.
bool handledHere(const ItemOfferCell& c) { return shopCell(c) || marketCell(c); }

// The offer being carried out of the market, or -1.
double marketChosenSlot() {
  const BlackMarketMGMT* bm = rt().first<BlackMarketMGMT>();
  return bm ? bm->BMChosenSlot : -1;
}

ItemMGMT* manager() { return rt().first<ItemMGMT>(); }

// Cells 1, 2, 3 and 5 wait 25, 29, 33 and 37 frames, so they appear one after another, 4 frames
// apart. Any other number waits 25.
int revealDelay(double cell) {
  if (cell == 1) return 25;
  if (cell == 2) return 29;
  if (cell == 3) return 33;
  if (cell == 5) return 37;
  return 25;
}

double catalogueOf(const std::vector<double>& rows, double kind, double fallback) {
  // The range is tested before the cast, since a kind of -1 would turn into a huge index. An empty
  // cell so gets the fallback, which here means price 0 and tier 0.
  if (kind < 0 || kind >= static_cast<double>(rows.size())) return fallback;
  return rows[static_cast<std::size_t>(kind)];
}

// A point of the cell's box, for frost.
void pointInBox(const Entity& e, double& px, double& py) {
  const Box b = rt().bbox(e);
  Rng& r = rt().cosmeticRng();
  px = r.randomRange(b.left, b.right);
  py = r.randomRange(b.top, b.bottom);
}

}  // namespace

void ItemOfferCell::reflect(FieldVisitor& v) {
  v.field("ItemSlotNum", ItemSlotNum);
  v.field("OfferHeldItem", OfferHeldItem);
  v.field("IOCReveal", IOCReveal);
  v.field("IOCPrice", IOCPrice);
  v.field("OfferFrozen", OfferFrozen);
  v.field("HovItem", HovItem);
  v.field("MyDesc", MyDesc);
  v.field("IOCX", IOCX);
  v.field("IOCY", IOCY);
  v.field("framesPressed", framesPressed);
  v.field("revealed", revealed);
}

double ItemCellBought(double slot) {
  for (Entity* e : rt().all(ItemOfferCell::classInfo()))
    if (e->cls().is(ItemOfferCell::classInfo()) && e->as<ItemOfferCell>()->ItemSlotNum == slot)
      return -1;
  return 1;
}

bool ItemOfferCell::describe(Tooltip& out) const {
  const ItemMGMT* im = rt().first<ItemMGMT>();
  if (!im || alpha < 1) return false;
  // This fills the whole tooltip, so it must run before the cell's own text replaces the
  // catalogue's.
  describeItemKind(*im, OfferHeldItem, out);
  out.text = MyDesc;
  return true;
}

void ItemOfferCell::onCreate() {
  if (!handledHere(*this)) return;
  alpha = 0;
  // The waits give the creator time to set OfferHeldItem, IOCReveal and the rest, which the timers
  // read.
  setTimer(kChooseReveal, 1);
  setTimer(kTakeDesc, 1);
  setTimer(kMergeCheck, 1);
}

int ItemOfferCell::framesToReveal() const { return timerRunning(kReveal) ? timer(kReveal) : -1; }

void ItemOfferCell::onTimer(int n) {
  if (!handledHere(*this)) return;
  const bool market = marketCell(*this);
  ItemMGMT* im = manager();
  switch (n) {
    case kChooseReveal:
      if (IOCReveal == 1)
        setTimer(kStagger, 1);
      else
        setTimer(kReveal, 1);
      break;
    case kStagger:
      setTimer(kReveal, revealDelay(ItemSlotNum));
      break;
    // From here on the cell can be hovered, priced and picked up. The price is held within 0 to
    // 1000, so a catalogue price of 1200 shows as 1000; pickUpOfferCell() clamps in the same way,
    // so the shown price is the one charged.
    case kReveal: {
      revealed = true;
      alpha = 1;
      // Nothing is paid in the market: its offers show no price.
      if (im && !market) IOCPrice = std::clamp(catalogueOf(im->ItemPrice, OfferHeldItem, 0), 0.0, 1000.0);
      if (OfferFrozen == 0) {
        rt().audio().play(item_snd::spawn(), 2, false);
      } else {
        double px = x, py = y;
        pointInBox(*this, px, py);
        Part_FrozenItem(px, py, PartAmt(12));
      }
      const double tier = im ? catalogueOf(im->ItemTier, OfferHeldItem, 0) : 0;
      if (tier == 1 || tier == 2) {
        // The border lies one depth behind the cell. Its id is kept because the drag moves and
        // hides it and onDestroy() removes it.
        auto* b = rt().createAtDepth<glorp::RareBord>(x, y, depth() + 1);
        b->sprite = tier == 2 ? shop_art::ultraRareBorder() : shop_art::rareBorder();
        RareBord = b->id();
      }
      if (tier == 1) Part_ColFireworks(*this, PartAmt(20), rgb(255, 204, 0));
      if (tier == 2) {
        Part_StreamerCol(x, y, PartAmt(15), PartAmt(3), rgb(0, 255, 255), 15, 50);
        // Two such offers revealed close together play the sound once.
        if (!rt().audio().isPlaying(shop_art::ultraRareFound()))
          rt().audio().play(shop_art::ultraRareFound(), 3, false, 0.8);
      }
      if (im && (im->isCorrupted(OfferHeldItem) || im->isEvil(OfferHeldItem))) {
        auto* plate = rt().createAtDepth<ItemBacker>(x, y, depth() + 1);
        plate->showPlate(im->isEvil(OfferHeldItem) ? ItemBacker::Evil : ItemBacker::Corrupted);
        MyIOCBacker = plate->id();
      }
      break;
    }
    case kTakeDesc:
      if (im && im->validKind(OfferHeldItem)) MyDesc = im->ItemDesc[static_cast<std::size_t>(OfferHeldItem)];
      break;
    case kRefreeze:
      freezeOfferCell(*this, false);
      break;
    case kMergeCheck: {
      // The timer is set again first, so the early exits below do not end the checks.
      setTimer(kMergeCheck, kMergeCheckEvery);
      if (!im || (market ? marketChosenSlot() : im->ChosenSlot) == ItemSlotNum) break;
      int lastSlot = -1;
      // The scan runs to the end, so the highest matching slot wins: copies in 2 and 5 give 5, and
      // the hint points there.
      for (int s = 1; s <= kItemSlots && s < static_cast<int>(im->Item.size()); ++s)
        if (im->Item[static_cast<std::size_t>(s)] == OfferHeldItem && im->validKind(OfferHeldItem)) lastSlot = s;
      if (lastSlot == -1) break;
      // A single sparkle, whatever the particle level.
      Part_PotUpgr(*this, 32, 1);
      const GAME* g = rt().first<GAME>();
      // The hint waits for the shown price: before the reveal there is none. The market's
      // offers are free, so money plays no part there.
      if (revealed && (market || Money >= IOCPrice) && g && g->U_ShopTutShown == 0 && !rt().exists<ShopMergeTut>())
        MyShopTut = CreateMergeHint(*this, im->ItemInst[static_cast<std::size_t>(lastSlot)]).id();
      break;
    }
    default:
      break;
  }
}

void ItemOfferCell::onStep() {
  if (!handledHere(*this)) return;
  imageSpeed = OfferFrozen != 0 ? 0 : 1;
  // Cleared every step and set again below, so a hover never outlasts its frame.
  HovItem = 0;
  const bool blocked = inputBlocked();
  const bool over = CursTar == id();
  if (revealed && !blocked && over) {
    HovItem = 1;
    if (CursorRecord* c = rt().first<CursorRecord>()) c->CursState = 1;
    if (!pointerWasIn && !rt().exists<IOCDnd>()) rt().audio().play(uiHoverSound(), 1, false);
  }
  // Set before the early return, so that leaving the cell clears it and the next entry sounds
  // again.
  pointerWasIn = revealed && over && !blocked;

  if (!over || blocked) return;
  // A press carrying another cell's offer, or an owned item, across this one neither picks
  // this one up nor thaws it: one thing rides on the pointer at a time.
  const IOCDnd* carried = rt().first<IOCDnd>();
  const bool ownedCarried = ownedItemCarried();
  // The cell's own drag does not count as foreign, so the press that started it goes on counting.
  if (B_PressDown == 0 || ownedCarried || (carried && carried->FromIOC != id())) {
    framesPressed = 0;
    return;
  }
  framesPressed += 1;
  const ItemMGMT* im = manager();
  // This stays true on every further held frame, so the pick-up is called repeatedly. The pick-up
  // functions must therefore bear repeated calls, and they check for an existing IOCDnd.
  if (framesPressed >= kPickUpFrame && revealed && im && im->AllowChoose == 1) {
    if (marketCell(*this))
      pickUpMarketOffer(*this);
    else
      pickUpOfferCell(*this);
  }
}

void ItemOfferCell::onDraw() {
  if (!handledHere(*this)) {
    drawSelf();
    return;
  }
  if (sprite == kNoSprite) return;
  Gfx& g = rt().gfx();
  // The silhouette grows out of nothing over the last 20 frames before the reveal.
  if (const int t = framesToReveal(); t >= 0 && !revealed) {
    // With 20 frames left the scale is 0, with 10 it is 0.5 and with 1 it is 0.95. The opacity
    // follows it but stops at 0.75.
    const double s = 1 - 0.05 * t;
    if (s > 0) g.spriteExt(sprite, 0, x, y, s * xscale, s * yscale, 0, kBlack, std::min(0.75, s));
  }
  if (HovItem == 1 && !rt().exists<IOCDnd>()) {
    const int tint = Money < IOCPrice ? rgb(255, 0, 0) : rgb(255, 255, 0);
    g.spriteExt(shop_art::hoverRing(), std::floor(JitterFrame), x, y, 1, 1, 0, tint, alpha);
  }
  g.spriteExt(sprite, imageIndex, x, y, xscale, yscale, angle, blend, alpha);
  // Before the reveal IOCPrice is still 0 and would be drawn as free.
  if (!revealed || marketCell(*this)) return;
  g.setFont(LocalEqualFont(6));
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Middle);
  const double py = y + kPriceBelow;
  if (IOCPrice == 0) {
    OutlineText(x, py, kBlack, rgb(255, 255, 0), Text("free"));
  } else {
    const std::string price = std::to_string(static_cast<long long>(IOCPrice));
    g.setColour(Money >= IOCPrice ? kWhite : rgb(255, 102, 102));
    g.setAlpha(alpha);
    g.text(x, py, price);
    // Half the text, a gap of 10 and half the coin: a price 40 wide and a coin 30 wide put the
    // coin's centre 45 right of the cell's.
    const double coinX = x + g.textWidth(price) / 2 + 10 + g.spriteWidth(shop_art::coin()) / 2;
    g.spriteExt(shop_art::coin(), 0, coinX, py, 1, 1, 0, kWhite, alpha);
  }
  // The drawing state is shared, so colour, opacity and alignment are put back for whatever draws
  // next.
  g.setColour(kWhite);
  g.setAlpha(1);
  g.setHAlign(HAlign::Left);
  g.setVAlign(VAlign::Top);
}

void ItemOfferCell::onDestroy() {
  if (!handledHere(*this)) return;
  for (Id part : {RareBord, MyIOCBacker, MyShopTut})
    if (Entity* e = rt().find(part)) e->destroy();
  // Market offers are not kept frozen, so they must not write into the shop's table.
  if (marketCell(*this)) return;
  ItemMGMT* im = manager();
  if (!im || ItemSlotNum < 1 || ItemSlotNum >= static_cast<double>(im->FrozenItem.size())) return;
  const auto n = static_cast<std::size_t>(ItemSlotNum);
  // A frozen offer leaves its kind and whole animation frame behind, frame 2.7 as 2. Any other
  // leaves -1, and that includes a bought one, because the pick-up thaws it first.
  im->FrozenItem[n] = OfferFrozen != 0 ? OfferHeldItem : -1;
  if (n < im->FrozenItemImgID.size()) im->FrozenItemImgID[n] = OfferFrozen != 0 ? std::floor(imageIndex) : 0;
}

}  // namespace glorp
