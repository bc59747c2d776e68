// The buttons under the warehouse's preview: buy with stars, switch on and off, how a
// mystery skin is won, and the item preview's base/upgraded flip; and the lock over a skin
// not owned.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/game.h"
#include "core/localisation.h"
#include "core/names.h"
#include "core/number_format.h"
#include "core/seams.h"
#include "core/text_helpers.h"
#include "fx/board_cues.h"
#include "fx/particles_fx.h"
#include "meta/achievements.h"
#include "meta/warehouse.h"
#include "meta/warehouse_art.h"
#include "meta/warehouse_catalogue.h"
#include "meta/warehouse_place.h"
#include "modes/sv_select.h"
#include "modes/sv_select_art.h"
#include "platform/gfx.h"
#include "platform/input.h"
#include "platform/world.h"
#include "shop/offer_drag_art.h"
#include "shop/shop_err.h"

namespace glorp {

// Builds and runs the row of controls under the preview. UpdateWarehouseExtraButtons makes the set
// that fits the shown skin: a lock plus a buy or info button when it is not owned, a switch when
// it is, and the look flip for item skins in both cases. Buying marks the skin as owned, clears
// the old set, asks the same function for the owned one and then destroys the buy button. The
// buttons find the shown skin through the warehouse's mode and page, and WH_GuiButtonToggle gates
// their clicks. The walkthrough's step number hides some buttons and is moved on by buying and
// switching on.
GLORP_REGISTER(BuyCosmeticBtn)
GLORP_REGISTER(ToggleCosmeticBtn)
GLORP_REGISTER(UnlockCosmeticInfoBtn)
GLORP_REGISTER(ItemSkinPrevUpgrToggleBtn)
GLORP_REGISTER(CosmeticLockedIcon)

namespace {

constexpr int kInk = rgb(22, 14, 38);
constexpr int kShortRed = 153;

// Mode 0 reads the ball page; every other mode reads the item page.
int shownPage(const WarehouseMGMT& m, int mode) { return mode == 0 ? m.ballPage() : m.itemPage(); }

// A step of -1 means no walkthrough is running. A missing manager also counts as none, so callers
// need no null check of their own.
bool tutorialAtAll() {
  const WarehouseMGMT* m = warehouseMGMT();
  return m && m->WH_Tutorial_Sequence != -1;
}

// A CursorRecord, when one exists, takes precedence over the raw mouse position.
void pointer(double& x, double& y) {
  if (const CursorRecord* c = rt().first<CursorRecord>()) {
    x = c->x;
    y = c->y;
    return;
  }
  x = rt().input().mouseX();
  y = rt().input().mouseY();
}

// Walks inactive objects too, so a deactivated button does not survive the rebuild and end up
// beside its replacement.
template <class T>
void removeAll() {
  for (Entity* e : rt().allIncludingInactive(T::classInfo()))
    if (e->alive()) e->destroy();
}

// The font of a price: smaller as it grows longer.
int costFont(double cost) { return cost < 100 ? 6 : cost < 1000 ? 3 : 4; }

}  // namespace

// Category 0 is ball skins and 1 is item skins. With removeFirst false the caller must have
// cleared the old set itself, or two sets will overlap.
void UpdateWarehouseExtraButtons(bool removeFirst, int category, bool owned) {
  if (removeFirst) {
    removeAll<CosmeticLockedIcon>();
    removeAll<BuyCosmeticBtn>();
    removeAll<UnlockCosmeticInfoBtn>();
    removeAll<ToggleCosmeticBtn>();
    removeAll<ItemSkinPrevUpgrToggleBtn>();
  }
  const WarehouseMGMT* m = warehouseMGMT();
  if (!m) return;
  double px, py;
  wh::panelPos(px, py);
  World& w = rt();
  const double by = py + wh_place::kButtonsDy;
  const int page = shownPage(*m, category);
  // A negative page turns into a huge index here, so the size checks below send it to the info
  // button with empty instructions instead of reading out of bounds.
  const auto k = static_cast<std::size_t>(page);
  if (!owned) {
    auto* lock = category == 0 ? w.create<CosmeticLockedIcon>(px + wh_place::kBallLockDx, py + wh_place::kBallLockDy,
                                                               "Buttons_Top")
                               : w.create<CosmeticLockedIcon>(px + wh_place::kItemLockDx, py + wh_place::kItemLockDy,
                                                              "Buttons_Top");
    lock->Category = category;
    lock->sprite = category == 0 ? wh_spr::lockBall() : wh_spr::lockItem();
  }
  // Made before the owned check returns, because the flip is offered for owned and unowned item
  // skins alike.
  if (category == 1) w.create<ItemSkinPrevUpgrToggleBtn>(px + wh_place::kToggleDx, by, "Buttons_Top");
  if (owned) {
    w.create<ToggleCosmeticBtn>(px, by, "Buttons");
    return;
  }
  const std::vector<double>& buyable = category == 0 ? m->GlorpSkinStarsUnlockable : m->ItemSkinStarsUnlockable;
  const std::vector<double>& costs = category == 0 ? m->GlorpSkinUnlockCost : m->ItemSkinUnlockCost;
  const std::vector<std::string>& how = category == 0 ? m->GlorpSkinUnlockInstructions : m->ItemSkinUnlockInstructions;
  // Item skins share the row with the flip button, so their buy or info button sits 40 to the
  // left.
  const double bx = category == 1 ? px - 40 : px;
  if (k < buyable.size() && buyable[k] != 0) {
    auto* b = w.create<BuyCosmeticBtn>(bx, by, "Buttons_Top");
    // The price is copied once, at creation. The button must be rebuilt when the shown page
    // changes, or it would charge the old price for the new skin.
    b->CosmeticUnlockCost = k < costs.size() ? costs[k] : 0;
  } else {
    auto* b = w.create<UnlockCosmeticInfoBtn>(bx, by, "Buttons_Top");
    b->CosmeticUnlockInstructions = k < how.size() ? how[k] : "";
  }
}

// ---------------------------------------------------------------- buy

void BuyCosmeticBtn::onCreate() {
  sprite = sv_spr::buyButton();
  imageSpeed = 0;
  WH_GuiButtonToggle = 1;
  hideInTutorial();
}

// In the walkthrough it shows only at the step that buys, and only once the walkthrough
// has brought it back.
void BuyCosmeticBtn::hideInTutorial() {
  const WarehouseMGMT* m = warehouseMGMT();
  // This only hides. A button hidden at another step stays hidden at step 10 until other code sets
  // both visible and WH_GuiButtonToggle again.
  if (m && m->WH_Tutorial_Sequence != -1 && m->WH_Tutorial_Sequence != 10) {
    visible = false;
    WH_GuiButtonToggle = 0;
  }
}

// Hiding is repeated each step because the walkthrough's step can change after creation. Frames
// are 0 idle, 1 hovered and 2 too expensive. Having exactly the price is enough, and a click
// without enough stars raises the message at the pointer and buys nothing.
void BuyCosmeticBtn::onStep() {
  hideInTutorial();
  const bool enabled = WH_GuiButtonToggle == 1;
  const bool over = wh::hovered(*this) && enabled;
  const bool release = B_PressRelease == 1 && over;
  if (Stars >= CosmeticUnlockCost) {
    imageIndex = over ? 1 : 0;
    if (release) buy();
    return;
  }
  imageIndex = 2;
  if (!release) return;
  double x0, y0;
  pointer(x0, y0);
  RaiseShopErr(9, x0, y0, ShopErrLayer::UnderCursor);
  wh::play(dnd_snd::tooExpensive(), 1, 1);
}

// Runs on release from onStep. The skin is the one shown now, read from mode and page, while the
// price is the one stored at creation.
void BuyCosmeticBtn::buy() {
  WarehouseMGMT* m = warehouseMGMT();
  if (!m) return;
  const int mode = warehouseMode();
  const int page = shownPage(*m, mode);
  // Owned, and saved at once; the achievement check sees it.
  wh_cat::own(mode, page);
  CheckForSkinsAchievement(mode);
  // The button's own place is the fallback for the streamers when no preview exists.
  double sx = x, sy = y;
  if (mode == 0) {
    createNamed(named::ZaruExplodeFX, x, y - 90, "Prompts");
    if (const Entity* p = rt().first<WH_GlorpSkinPreview>()) sx = p->x, sy = p->y;
  } else if (const auto* p = rt().first<WH_ItemSkinPreview>()) {
    createNamed(named::ZaruExplodeFX, p->leftBoxX, p->baseY + 8, "Prompts");
    createNamed(named::ZaruExplodeFX, p->rightBoxX, p->baseY + 8, "Prompts");
    sx = p->x;
    sy = p->y;
  }
  wh::play(sv_snd::fireworks(), 0.5, 0.6);
  wh::play(sv_snd::unlock(), 0.7, 1);
  // The first row of colours is for ball skins, the second for item skins. Pass i of the loop
  // pairs colour i with stream row i.
  const int colours[2][3] = {{16711935, 65535, 10092288}, {16741658, 9719295, 52479}};
  const double streams[3][3] = {{3, 50, 40}, {3, 25, 80}, {5, 15, 120}};
  for (int i = 0; i < 3; ++i)
    Part_StreamerCol(sx, sy, PartAmt(8), PartAmt(streams[i][0]), colours[mode == 0 ? 0 : 1][i], streams[i][1],
                     streams[i][2]);
  // The owned set takes the place of this one.
  removeAll<CosmeticLockedIcon>();
  // BuyCosmeticBtn is not cleared along with the others, since this object is still running and
  // its fields are read below.
  removeAll<UnlockCosmeticInfoBtn>();
  removeAll<ToggleCosmeticBtn>();
  removeAll<ItemSkinPrevUpgrToggleBtn>();
  // False keeps the call from removing this button in the middle of its own method.
  UpdateWarehouseExtraButtons(false, mode, true);
  // The new switch appears where the player has just clicked. While this timer runs it ignores
  // presses, so a quick second click does not flip the new skin.
  for (Entity* e : rt().all(ToggleCosmeticBtn::classInfo()))
    e->setTimer(ToggleCosmeticBtn::kSettle, kNewButtonSettleFrames);
  // Subtracted before the save call, so that a save of the star count has the reduced one.
  Stars -= CosmeticUnlockCost;
  seams::SaveData("Progression2");
  if (mode == 0 && m->WH_Tutorial_Sequence == 10) WarehouseTutorialAdvance();
  destroy();
}

void BuyCosmeticBtn::onDraw() {
  if (!visible) return;
  drawSelf();
  const int colour = Stars < CosmeticUnlockCost ? kShortRed : kInk;
  Gfx& g = rt().gfx();
  g.setAlpha(1);
  g.setColour(colour);
  const std::string label = Text("unlock_supervisor_button") + " ";
  const std::string price = FormatNumber(CosmeticUnlockCost);
  g.setFont(LocalEqualFont(6));
  const double labelW = g.textWidth(label);
  g.setFont(LocalEqualFont(costFont(CosmeticUnlockCost)));
  const double priceW = g.textWidth(price);
  constexpr double kStarW = 34;
  // Label, star and price are laid out as one centred line and shrunk together when too wide. With
  // a total of 200 and room for 150, k is 0.75 and the line starts 75 left of x.
  const double total = labelW + kStarW + priceW;
  const double room = rt().bbox(*this).width() - 40;
  const double k = total > room ? room / total : 1;
  const double faceY = y - 5;
  double at = x - total * k / 2;
  g.setHAlign(HAlign::Left);
  g.setVAlign(VAlign::Middle);
  g.setFont(LocalEqualFont(6));
  g.textTransformed(at, faceY, label, k, k, 0);
  at += labelW * k;
  // The star grows with the whole part of JitterFrame: 2.4 gives 1.12.
  const double wob = 1 + 0.06 * std::floor(JitterFrame);
  g.spriteExt(sv_spr::star(), 0, at + kStarW * k / 2, faceY, 0.75 * k * wob, 0.75 * k * wob, 0, 0xFFFFFF, 1);
  at += kStarW * k;
  g.setFont(LocalEqualFont(costFont(CosmeticUnlockCost)));
  g.setColour(colour);
  g.textTransformed(at, faceY, price, k, k, 0);
  g.setVAlign(VAlign::Top);
}

void BuyCosmeticBtn::reflect(FieldVisitor& v) {
  v.field("CosmeticUnlockCost", CosmeticUnlockCost);
  v.field("WH_GuiButtonToggle", WH_GuiButtonToggle);
  v.field("visible", visible);
}

// ---------------------------------------------------------------- switch

void ToggleCosmeticBtn::onCreate() {
  sprite = wh_spr::toggleBtn();
  imageSpeed = 0;
}

// Asked afresh on each call, so tint and caption follow the catalogue and no copy can go stale.
bool ToggleCosmeticBtn::on() const {
  const WarehouseMGMT* m = warehouseMGMT();
  const int mode = warehouseMode();
  return m && wh_cat::toggled(mode, shownPage(*m, mode));
}

// Acts on press, where the other buttons act on release. The state from before the flip picks the
// sound, and the returned new state decides whether step 11 of the walkthrough is done, so
// switching off does not advance it.
void ToggleCosmeticBtn::onStep() {
  WarehouseMGMT* m = warehouseMGMT();
  if (!m || !warehouseGUI()) return;
  const int mode = warehouseMode();
  const int page = shownPage(*m, mode);
  const bool state = on();
  const bool over = wh::hovered(*this) && WH_GuiButtonToggle == 1;
  blend = state ? (over ? 10066431 : 255) : (over ? 10092492 : 65280);
  imageIndex = over && B_PressDown == 1 ? 1 : 0;
  if (!over || B_Press != 1 || timerRunning(kSettle)) return;
  // The switch saves as it changes.
  const bool nowOn = wh_cat::toggle(mode, page);
  double ix = x, iy = y;
  if (mode == 0) {
    if (const Entity* p = rt().first<WH_GlorpSkinPreview>()) ix = p->x, iy = p->y;
  } else if (const auto* p = rt().first<WH_ItemSkinPreview>()) {
    ix = p->rightBoxX;
    iy = p->baseY + 8;
  }
  Part_Impact(PartAmt(30), ix, iy);
  wh::play(state ? wh_snd::switchOff() : wh_snd::switchOn(), 1, 1);
  if (mode == 0 && nowOn && m->WH_Tutorial_Sequence == 11) WarehouseTutorialAdvance();
}

void ToggleCosmeticBtn::onDraw() {
  if (!visible) return;
  drawSelf();
  // The caption drops 4 with the pressed frame so that it moves with the button's face.
  const double sink = imageIndex >= 1 ? 4 : 0;
  wh::outlined(x, y - 6 + sink, on() ? "X" : Text("Warehouse_Cosmetic_ToggleButton_On"), 6, kWhite, kInk,
               rt().bbox(*this).width() - 40);
}

void ToggleCosmeticBtn::reflect(FieldVisitor& v) { v.field("WH_GuiButtonToggle", WH_GuiButtonToggle); }

// ---------------------------------------------------------------- how a mystery is won

void UnlockCosmeticInfoBtn::onCreate() {
  sprite = wh_spr::infoBtn();
  imageSpeed = 0;
  WH_GuiButtonToggle = 1;
  if (tutorialAtAll()) {
    visible = false;
    WH_GuiButtonToggle = 0;
  }
}

// Hidden throughout the walkthrough, with no exempt step as the buy button has. The message opens
// at the preview, or 180 left of it for item skins.
void UnlockCosmeticInfoBtn::onStep() {
  if (tutorialAtAll()) {
    visible = false;
    WH_GuiButtonToggle = 0;
  }
  const bool over = wh::hovered(*this) && WH_GuiButtonToggle == 1;
  imageIndex = over ? 1 : 0;
  if (!over || B_PressRelease != 1) return;
  wh::play(wh_snd::unlockInfo(), 0.8, 1);
  double px = x, py = y;
  if (warehouseMode() == 0) {
    if (const Entity* p = rt().first<WH_GlorpSkinPreview>()) px = p->x, py = p->y;
  } else if (const Entity* p = rt().first<WH_ItemSkinPreview>()) {
    px = p->x - 180;
    py = p->y;
  }
  // The message comes back by reference, so its colour is set after it is raised.
  ShopErr& e = RaiseShopErr(13, px, py, ShopErrLayer::AboveGame);
  e.ShopErrColor = 16777139;
}

void UnlockCosmeticInfoBtn::onDraw() {
  if (visible) drawSelf();
}

void UnlockCosmeticInfoBtn::reflect(FieldVisitor& v) {
  v.field("CosmeticUnlockInstructions", CosmeticUnlockInstructions);
  v.field("WH_GuiButtonToggle", WH_GuiButtonToggle);
  v.field("visible", visible);
}

// ---------------------------------------------------------------- base/upgraded flip

void ItemSkinPrevUpgrToggleBtn::onCreate() {
  sprite = wh_spr::upgrToggle();
  imageSpeed = 0;
  WH_GuiButtonToggle = 1;
  if (tutorialAtAll()) {
    visible = false;
    WH_GuiButtonToggle = 0;
  }
}

// The preview owns the base/upgraded state, and without a preview nothing happens. The lock timer
// both shows the pressed frame and blocks clicks until it runs out.
void ItemSkinPrevUpgrToggleBtn::onStep() {
  if (tutorialAtAll()) {
    visible = false;
    WH_GuiButtonToggle = 0;
  }
  auto* prev = rt().first<WH_ItemSkinPreview>();
  if (!prev) return;
  const bool locked = timerRunning(kLock);
  const int look = prev->ItemSkinPrevUpgraded ? 2 : 0;
  // Base look gives 0, or 1 while locked; upgraded gives 2, or 3 while locked.
  imageIndex = look + (locked ? 1 : 0);
  if (locked || WH_GuiButtonToggle != 1 || !wh::hovered(*this) || B_PressRelease != 1) return;
  setTimer(kLock, kLockFrames);
  wh::play(wh_snd::previewToggle(), 0.7, prev->ItemSkinPrevUpgraded ? 0.6 : 1);
  prev->ItemSkinPrevUpgraded = !prev->ItemSkinPrevUpgraded;
  // Worked out again after the flip so this step already draws the new look: from base, frame 0
  // becomes 3.
  imageIndex = (prev->ItemSkinPrevUpgraded ? 2 : 0) + 1;
}

void ItemSkinPrevUpgrToggleBtn::onDraw() {
  if (visible) drawSelf();
}

void ItemSkinPrevUpgrToggleBtn::reflect(FieldVisitor& v) {
  v.field("WH_GuiButtonToggle", WH_GuiButtonToggle);
  v.field("visible", visible);
}

// ---------------------------------------------------------------- lock

void CosmeticLockedIcon::onCreate() {
  // A default only; UpdateWarehouseExtraButtons sets the picture for the category right after
  // creation.
  sprite = wh_spr::lockBall();
  imageSpeed = 0;
}

void CosmeticLockedIcon::onDraw() { drawSelf(); }

void CosmeticLockedIcon::reflect(FieldVisitor& v) { v.field("Category", Category); }

}  // namespace glorp
