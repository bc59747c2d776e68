/*
 * Sells and feeds the cafe's foods through the mouth, and holds the speech bubble and the reroll
 * charges owed to the shop. A carried food released over the mouth is paid for, taken off its
 * plate and split in two: a FakeFoodItem that crumbles in view, and the real item, hidden off
 * screen. The crumbling ends by counting the meal; the end of the chew then queues the real item's
 * token and gives input back. SayAtMouth() puts an answer in a bubble that fades by itself or on a
 * release. Charges gather in a PickleRatHelper until the wipe's end pays them to the shop's reroll
 * button.
 */
#include "cafe/cafe_mouth.h"

#include <algorithm>
#include <cmath>

#include "cafe/cafe.h"
#include "cafe/cafe_art.h"
#include "core/debug.h"
#include "core/game.h"
#include "core/input_flags.h"
#include "core/item_parent.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/seams.h"
#include "fx/board_cues.h"
#include "fx/particles_fx.h"
#include "items/item_art.h"
#include "items/item_mgmt.h"
#include "platform/audio.h"
#include "platform/gfx.h"
#include "platform/rng.h"
#include "platform/world.h"
#include "shop/offer_drag.h"
#include "shop/offer_drag_art.h"
#include "shop/shop_buttons.h"
#include "shop/shop_err.h"

namespace glorp {

GLORP_REGISTER(CafeMouth)
GLORP_REGISTER(CafeMouthArrow)
GLORP_REGISTER(FakeFoodItem)
GLORP_REGISTER(CafeDialogue)
GLORP_REGISTER(PickleRatHelper)

namespace {

constexpr int kEatFrames = 30;
// Bursts come about 1, 7, 13, 19 and 25 frames after the drop, so the last one falls inside the 30
// frame chew and the meal is counted before the food's token is queued.
constexpr int kBursts = 5, kBurstEvery = 6;
constexpr int kOrange = 4235519;
constexpr int kBubbleLife = 120;
constexpr double kBubbleWrap = 300;
// At full height the words' middle lies 60 px under the top of the bubble's white face;
// an answer taller than that room (less a margin) grows the face upwards.
constexpr double kFaceAboveWords = 60, kWordsMargin = 10;
// Rows of the bubble's picture: the top with its corners, then a straight stretch of the
// face that takes the growth; the rest is the bottom with its corners and the tail.
constexpr double kBubbleTopRows = 60, kBubbleStretchRows = 40;
constexpr double kPi = 3.14159265358979323846;

ItemMGMT* manager() { return rt().first<ItemMGMT>(); }

double pointerX() {
  const CursorRecord* c = rt().first<CursorRecord>();
  return c ? c->x : 0;
}
double pointerY() {
  const CursorRecord* c = rt().first<CursorRecord>();
  return c ? c->y : 0;
}

// Fireworks at a point, from a carrier that goes a frame later.
class BubbleBurst : public Entity {
  GLORP_ENTITY(BubbleBurst, Entity)
 public:
  // The particles are started from this entity in onCreate, so it outlives that call by one frame
  // and draws nothing itself.
  enum Timer : int { kGone = 0 };
  void onCreate() override {
    Part_ColFireworks(*this, PartAmt(20), kOrange);
    setTimer(kGone, 1);
  }
  void onTimer(int n) override {
    if (n == kGone) destroy();
  }
  void onDraw() override {}
};
GLORP_REGISTER(BubbleBurst)

}  // namespace

// ---- the mouth ----

void CafeMouth::onCreate() {
  sprite = cafe_art::mouth();
  imageSpeed = 0;
  imageIndex = kIdle;
}

bool CafeMouth::under(const IOCDnd& drag) const { return rt().containsPoint(*this, drag.x, drag.y); }

// Chooses between eating and waiting. State 2 is set by drop() and cleared by the chew timer;
// otherwise the state is worked out anew each time, 1 while a food is carried and 0 when not.
void CafeMouth::onBeginStep() {
  if (CafeMouthState == 2) {
    imageIndex = kEating;
    // This branch runs on each begin step of the meal; the check starts the chew once instead of
    // pushing its end back forever.
    if (!timerRunning(kChew)) {
      TogglePlayerInput(0);
      setTimer(kChew, kEatFrames);
    }
    return;
  }
  IOCDnd* drag = rt().first<IOCDnd>();
  CafeMouthState = drag ? 1 : 0;
  imageIndex = kIdle;
  if (!drag) return;
  const bool over = under(*drag);
  if (over) imageIndex = kHover;
  if (over && B_PressRelease == 1) {
    drop(*drag);
    return;
  }
  if (!rt().exists<CafeMouthArrow>()) rt().createAtDepth<CafeMouthArrow>(x + 166, y, depth() - 1);
}

// Completes a purchase or turns it down. All checks come before the first change, so a drag that
// fails them leaves money, offer and plate as they were. The drag is destroyed last, because its
// price, kind and source cell are read along the way.
void CafeMouth::drop(IOCDnd& drag) {
  ItemMGMT* im = manager();
  CafeMGMT* cafe = rt().first<CafeMGMT>();
  LvlMGMT* l = lvl();
  // validKind() has to pass before the kind is used as an index into the item tables below.
  if (!im || !cafe || !l || !im->validKind(drag.IOCId)) {
    drag.destroy();
    return;
  }
  // Exact money is enough: with a price of 3, holding 3 buys the food and leaves 0, while holding
  // 2 is refused. In god mode the check still applies but nothing is taken.
  if (Money < drag.HeldPrice) {
    refuse(drag);
    return;
  }
  if (!godMode()) Money -= drag.HeldPrice;
  rt().audio().play(dnd_snd::money(), 1, false);
  Part_Fireworks(drag, PartAmt(25));
  auto* cell = rt().find<ItemOfferCellCafe>(drag.FromIOC);
  // If the source cell is gone the slot is -1, for which offerField() returns null, so no offer is
  // cleared.
  const int slot = cell ? static_cast<int>(cell->ItemSlotNum) : -1;
  if (double* f = cafe->offerField(slot)) *f = -1;
  // From here the next begin step takes the eating branch, which turns input off and starts the
  // chew.
  CafeMouthState = 2;
  EatenItem = drag.IOCId;
  l->ItemsPicked += 1;
  const auto k = static_cast<std::size_t>(drag.IOCId);
  auto* fake = rt().createAtDepth<FakeFoodItem>(x, y, depth() - 1);
  fake->sprite = ItemSprite(im->ItemObj[k], im->ItemTier[k], im->ItemAugment[k]);
  // The food itself waits off screen for its token.
  if (const ClassInfo* cls = ClassInfo::byName(im->ItemObj[k])) {
    Entity* food = rt().createAtDepth(*cls, -500, 0, rt().layerDepth("Boundaries"));
    food->sprite = kNoSprite;
    food->visible = false;
    if (auto* item = food->as<ItemParent>()) {
      // The crumbs take the real item's colours. The first burst is a frame away, so setting them
      // after creation is early enough.
      fake->PartCol1 = item->CrumbFxCol1;
      fake->PartCol2 = item->CrumbFxCol2;
    }
    EatenItemInst = food->id();
  }
  cafe->RecentlyBoughtSlot = slot;
  if (cell) cell->destroy();
  drag.destroy();
}

// The cell and its offer are not touched, so the food can be tried again. With the drag gone, the
// next begin step returns the mouth to state 0.
void CafeMouth::refuse(IOCDnd& drag) {
  seams::ZaruEmote("IdleSad", 8, false);
  RaiseShopErr(4, pointerX(), pointerY(), ShopErrLayer::UnderCursor);
  rt().audio().play(dnd_snd::tooExpensive(), 2, false);
  drag.destroy();
}

// Ends the meal. The food is looked up by id, so one that has gone in the meantime is skipped
// while the mouth still resets and input still returns.
void CafeMouth::onTimer(int n) {
  if (n != kChew) return;
  if (auto* food = rt().find<ItemParent>(EatenItemInst)) {
    // Taken before the push: the fire timer is started just for a queue that was empty, so a queue
    // already holding tokens keeps its own timing.
    const bool idle = food->ItemQueue.empty();
    food->ItemQueue.push_back(1);
    if (idle) food->setTimer(ItemParent::kFire, 1);
  }
  TogglePlayerInput(1);
  EatenItem = -1;
  EatenItemInst = kNone;
  CafeMouthState = 0;
  imageIndex = kIdle;
}

void CafeMouth::reflect(FieldVisitor& v) {
  v.field("CafeMouthState", CafeMouthState);
  v.field("EatenItem", EatenItem);
  // The id passes through a double for the visitor and is written back, so a visitor that changes
  // the value reaches the member.
  double inst = EatenItemInst;
  v.field("EatenItemInst", inst);
  EatenItemInst = static_cast<Id>(inst);
}

// ---- the hint arrow ----

void CafeMouthArrow::onCreate() {
  sprite = cafe_art::arrow();
  alpha = 0;
  RestX = x;
}

void CafeMouthArrow::onStep() {
  Frames += 1;
  alpha = std::min(1.0, alpha + 0.1);
  // The rise above still runs while fading, so the first frame takes alpha from 1 to 0.8 and later
  // ones lose 0.1 net: about nine frames until it goes.
  if (!rt().exists<IOCDnd>()) alpha = std::max(0.0, alpha - 0.2);
  // Sways between 0 and 1 px right of RestX, once every 20 frames. Working from RestX rather than
  // the current x keeps the arrow from drifting.
  x = RestX + (1 + std::sin(kPi * Frames / 10)) / 2;
  if (alpha <= 0.00001) destroy();
}

void CafeMouthArrow::reflect(FieldVisitor& v) {
  v.field("RestX", RestX);
  v.field("Frames", Frames);
}

// ---- the food crumbling on the mouth ----

void FakeFoodItem::onCreate() {
  imageSpeed = 0;
  setTimer(kBurst, 1);
}

void FakeFoodItem::onTimer(int n) {
  if (n != kBurst) return;
  EatAnimFrame += 1;
  Part_Crumbs(*this, PartAmt(12), PartCol1, PartCol2);
  static const std::vector<double> pitches = {0.8, 0.9, 1.0, 1.1, 1.2};
  rt().audio().play(dnd_snd::eating(), 1, false, 0.6, rt().cosmeticRng().choose(pitches));
  // The fifth burst is the last; it counts the meal after the crumbs and sound have played.
  if (EatAnimFrame >= kBursts) {
    destroy();
    CountFoodEaten();
    return;
  }
  setTimer(kBurst, kBurstEvery);
}

void FakeFoodItem::reflect(FieldVisitor& v) {
  double c1 = PartCol1, c2 = PartCol2;
  v.field("PartCol1", c1);
  v.field("PartCol2", c2);
  PartCol1 = static_cast<int>(c1);
  PartCol2 = static_cast<int>(c2);
  v.field("EatAnimFrame", EatAnimFrame);
}

// ---- the speech bubble ----

void CafeDialogue::onCreate() {
  sprite = cafe_art::bubble();
  // Time runs from creation, so the ten frames of growing in are part of the 120.
  setTimer(kLife, kBubbleLife);
  rt().createAtDepth<BubbleBurst>(x - 100, y, depth());
  rt().createAtDepth<BubbleBurst>(x + 100, y, depth());
}

void CafeDialogue::onStep() {
  // A release anywhere dismisses the bubble. FadeOut is not cleared again here, and the fade
  // starts from whatever opacity was reached while the height stays as it is.
  if (B_PressRelease == 1) FadeOut = true;
  if (!FadeOut) {
    Opacity = std::min(1.0, Opacity + 0.1);
    HeightScale = std::min(1.0, HeightScale + 0.1);
    return;
  }
  Opacity = std::max(0.0, Opacity - 0.1);
  if (Opacity <= 0.00001) destroy();
}

void CafeDialogue::onTimer(int n) {
  if (n == kLife) FadeOut = true;
}

// Returns how many pixels the face must grow for the wrapped text. It has room for 2 * 60 - 2 * 10
// = 100 px, so a 90 px text gives 0 and a 160 px text gives 60. Font and wrap width must match
// those in onDraw(), or the measure won't fit the words drawn.
double CafeDialogue::growth() const {
  Gfx& g = rt().gfx();
  const int font = g.font();
  g.setFont(LocalEqualFont(6));
  const double words = g.richTextHeight(CafeDialogueStr, kBubbleWrap);
  // Measuring needs the bubble's font set on the shared Gfx, so the caller's font is put back.
  g.setFont(font);
  return std::max(0.0, words + 2 * kWordsMargin - 2 * kFaceAboveWords);
}

void CafeDialogue::onDraw() {
  if (Opacity <= 0) return;
  Gfx& g = rt().gfx();
  const double halfMouth = g.spriteWidth(cafe_art::mouth()) / 2;
  const double grow = growth();
  const double left = x - halfMouth - 50, bottom = y + 20;
  if (grow <= 0) {
    g.spriteExt(sprite, 0, left, bottom, 1, HeightScale, 0, kWhite, Opacity);
  } else {
    // The tail stays on the mouth; the face's straight stretch takes the extra height.
    const double lowRows = cafe_art::kBubbleH - kBubbleTopRows - kBubbleStretchRows;
    // With grow = 60 at full height, the 40 px stretch becomes 100 px, drawn at a vertical scale
    // of 2.5. With 92 px below and 60 px above, the bubble is 252 px high, and its corners and
    // tail keep their shape.
    const double stretch = (kBubbleStretchRows + grow) * HeightScale;
    const double lowTop = bottom - lowRows * HeightScale, stretchTop = lowTop - stretch;
    g.spritePartExt(sprite, 0, 0, kBubbleTopRows + kBubbleStretchRows, cafe_art::kBubbleW, lowRows, left, lowTop, 1,
                    HeightScale, kWhite, Opacity);
    g.spritePartExt(sprite, 0, 0, kBubbleTopRows, cafe_art::kBubbleW, kBubbleStretchRows, left, stretchTop, 1,
                    stretch / kBubbleStretchRows, kWhite, Opacity);
    g.spritePartExt(sprite, 0, 0, 0, cafe_art::kBubbleW, kBubbleTopRows, left, stretchTop - kBubbleTopRows * HeightScale,
                    1, HeightScale, kWhite, Opacity);
  }
  g.setFont(LocalEqualFont(6));
  g.setColour(kBlack);
  g.setAlpha(Opacity);
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Middle);
  // The words keep to the middle of the grown face.
  g.richText(x + cafe_art::kBubbleTextDx, y - (cafe_art::kBubbleH + grow / 2) * HeightScale + 90, CafeDialogueStr,
             kBubbleWrap);
  g.setAlpha(1);
  g.setColour(kWhite);
  g.setHAlign(HAlign::Left);
  g.setVAlign(VAlign::Top);
}

void CafeDialogue::reflect(FieldVisitor& v) {
  v.field("CafeDialogueStr", CafeDialogueStr);
  v.field("Opacity", Opacity);
  v.field("HeightScale", HeightScale);
  v.field("FadeOut", FadeOut);
}

// Returns null when there is no mouth, so callers must check before using the bubble. The text is
// set after onCreate(), which works because it is measured when drawn.
CafeDialogue* SayAtMouth(const std::string& line) {
  const CafeMouth* m = rt().first<CafeMouth>();
  if (!m) return nullptr;
  auto* d = rt().createAtDepth<CafeDialogue>(m->x, m->y, m->depth() - 1);
  d->CafeDialogueStr = line;
  return d;
}

// ---- the pickle rats ----

void PickleRatHelper::reflect(FieldVisitor& v) { v.field("PickleRatCharges", PickleRatCharges); }

// The helper is made on the first charge and later charges add to it, so several foods are paid
// out as one sum.
void AddPickleRatCharges(double charges) {
  auto* h = rt().first<PickleRatHelper>();
  if (!h) h = rt().create<PickleRatHelper>(0, 0, "GAME");
  h->PickleRatCharges += charges;
}

void PayPickleRatCharges() {
  auto* h = rt().first<PickleRatHelper>();
  if (!h) return;
  // The shop's done button waits for the wipe, so its reroll button is there to take them.
  if (auto* reroll = rt().first<RerollBtn>()) {
    reroll->RerollLimit += h->PickleRatCharges;
    // The item manager keeps a copy of the limit, which has to follow the button's new value.
    if (ItemMGMT* im = manager()) im->RerollInfoGlorpMart = reroll->RerollLimit;
  }
  // Removing the helper keeps a later wipe from paying the same charges again.
  h->destroy();
}

}  // namespace glorp
