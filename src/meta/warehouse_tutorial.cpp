// The first visit's walkthrough: nineteen steps in a bubble over the guide. Click steps
// go on with a press on the bubble; the others wait for the control they teach, which
// raises the step machine's advance event.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/game.h"
#include "core/localisation.h"
#include "core/seams.h"
#include "core/text_helpers.h"
#include "fx/particles_fx.h"
#include "meta/warehouse.h"
#include "meta/warehouse_art.h"
#include "meta/warehouse_catalogue.h"
#include "meta/warehouse_place.h"
#include "modes/sv_select.h"
#include "platform/gfx.h"
#include "platform/input.h"
#include "platform/world.h"

namespace glorp {

GLORP_REGISTER(WH_TutMGMT)
GLORP_REGISTER(WH_TutZoreziror)
GLORP_REGISTER(WH_SkipTutorial)

namespace {

// The ring round the switch is long and flat: it hugs the button's face and keeps below the
// skin's credit line just above the button.
constexpr double kSwitchRingXScale = 1.8, kSwitchRingYScale = 0.48, kSwitchRingDy = -2;

// One row of the walkthrough. An empty hint leaves the bubble with the step's text alone, and
// onDraw() then adds no hint height.
struct Step {
  const char* hint;  // "" for none
  const char* emote;
};

// Indexed by the step number, from 0. The rows with an empty hint are 5, 7, 8, 10 and 11, the same
// steps waitsForAction() names, because a press on the bubble does not move those on. Keep the two
// in agreement when a step is added or moved.
constexpr std::array<Step, WH_TutMGMT::kSteps> kStepTable = {{
    {"tutdir", "squareup"}, {"tutdir", "point"},     {"tutdir", "talk"},   {"tutdir", "rotate"},
    {"tutdir", "dance1"},   {"", "talk"},            {"tutdir", "thumbsup"}, {"", "talk"},
    {"", "rotate"},         {"tutdir_getstars", "dance2"}, {"", "talk"}, {"", "thumbsup"},
    {"tutdir", "talk"},     {"tutdir", "rotate"},    {"tutdir", "dance2"}, {"tutdir", "thumbsup"},
    {"tutdir", "point"},    {"tutdir", "talk"},      {"tutdir", "dance1"},
}};

constexpr double kGuideMidX = 960, kGuideMidY = 560;

// Gives -1 both when there is no warehouse manager and after finish(), which stores -1, so callers
// check the range before they index the step table.
int stepOf() {
  const WarehouseMGMT* m = warehouseMGMT();
  return m ? static_cast<int>(m->WH_Tutorial_Sequence) : -1;
}

// Reaches inactive entities too, so a control can be set before it is activated; ones already
// destroyed are skipped.
template <class T, class F>
void eachOf(F&& f) {
  for (Entity* e : rt().allIncludingInactive(T::classInfo()))
    if (e->alive()) f(*static_cast<T*>(e));
}

void setEnabled(WarehouseGUIModeBtn& b, bool on) { b.WH_GuiButtonToggle = on ? 1 : 0; }

// `show` can only turn visibility on. Passing false leaves it as it was, so disabling the arrows
// does not hide them.
void ballArrows(bool on, bool show) {
  eachOf<WH_Arrow_GlorpSkins>([&](WH_Arrow_GlorpSkins& a) {
    a.WH_GuiButtonToggle = on ? 1 : 0;
    if (show) a.visible = true;
  });
}

void modeButton(bool on) {
  eachOf<WarehouseGUIModeBtn>([&](WarehouseGUIModeBtn& b) { setEnabled(b, on); });
}

// Enabling also reveals the buttons, while disabling leaves them drawn as they were.
void buyButtons(bool on) {
  eachOf<BuyCosmeticBtn>([&](BuyCosmeticBtn& b) {
    b.WH_GuiButtonToggle = on ? 1 : 0;
    if (on) b.visible = true;
  });
}

void starDisplay(bool on) {
  eachOf<StarCounterSV>([&](StarCounterSV& s) { s.WH_GuiButtonToggle = on ? 1 : 0; });
}

void previewBox(bool on) {
  eachOf<WH_GlorpSkinPrevBBox>([&](WH_GlorpSkinPrevBBox& b) { b.WH_GuiButtonToggle = on ? 1 : 0; });
}

void chime(int n) { wh::play(wh_snd::chime(n), n == 2 ? 0.8 : 1, 1); }

// The cursor record's position comes first; the raw mouse position is used only when no record
// exists.
void pointer(double& x, double& y) {
  if (const CursorRecord* c = rt().first<CursorRecord>()) {
    x = c->x;
    y = c->y;
    return;
  }
  x = rt().input().mouseX();
  y = rt().input().mouseY();
}

// Whether stars now cover some ball skin still to own.
bool anyBallSkinAffordable() {
  const WarehouseMGMT* m = warehouseMGMT();
  if (!m) return false;
  // Entry 0 is passed over, and both lists bound the loop because they are read with the same
  // index. A price equal to the balance counts: with 10 stars a skin at 10 is affordable and one
  // at 11 is not.
  for (std::size_t i = 1; i < m->GlorpSkinStarsUnlockable.size() && i < m->GlorpSkinUnlockCost.size(); ++i)
    if (m->GlorpSkinStarsUnlockable[i] != 0 && !wh_cat::owned(0, static_cast<int>(i)) &&
        m->GlorpSkinUnlockCost[i] <= Stars)
      return true;
  return false;
}

}  // namespace

WH_TutMGMT* whTutMGMT() { return rt().first<WH_TutMGMT>(); }

// A control can call this without knowing the current step: nothing happens outside the
// walkthrough, and onUserEvent() ignores the event on click steps.
void WarehouseTutorialAdvance() {
  if (WH_TutMGMT* t = whTutMGMT()) t->onUserEvent(0);
}

bool WH_TutMGMT::waitsForAction(int step) {
  return step == 5 || step == 7 || step == 8 || step == 10 || step == 11;
}

void WH_TutMGMT::onCreate() {
  sprite = kNoSprite;
  BubbleLook = 0;
  WHTutGlorpSkinArrowPressedCount = 0;
}

void WH_TutMGMT::onStep() {
  WarehouseMGMT* m = warehouseMGMT();
  const int step = stepOf();
  if (!m || step < 0 || step >= kSteps) return;
  if (WH_TutZoreziror* z = rt().first<WH_TutZoreziror>()) {
    const std::string emote = kStepTable[static_cast<std::size_t>(step)].emote;
    // Only a change of emote restarts the animation. Resetting imageIndex on each call would hold
    // the figure on its first frame.
    if (z->Emote != emote) {
      z->Emote = emote;
      z->sprite = GetZorezirorAnimationSpr(emote);
      z->imageIndex = 0;
    }
  }
  BubbleLook = 1;
  if (waitsForAction(step)) {
    // With nothing left that ten stars buy, the purchase and its switch are passed by.
    if ((step == 10 && !anyBallSkinAffordable()) || (step == 11 && SkippedPurchase)) {
      // The flag carries the skip over two calls of onStep(): this one moves 10 to 11, and the
      // next finds the flag set and moves 11 to 12. Without it step 11 would wait for a switch on
      // a skin that was never bought.
      SkippedPurchase = true;
      onUserEvent(0);
    }
    // A waiting step leaves before the hit test, so its bubble neither lights up nor takes a
    // press.
    return;
  }
  double px, py;
  pointer(px, py);
  // The box is the one onDraw() last laid out, so the area that takes the press follows the length
  // of the text.
  const bool inside = px >= TapL && px <= TapR && py >= TapT && py <= TapB;
  if (!inside) return;
  BubbleLook = 2;
  if (CursorRecord* c = rt().first<CursorRecord>()) c->CursState = 1;
  if (B_Press == 1) advance();
}

// A click step's action, then the next step.
void WH_TutMGMT::advance() {
  WarehouseMGMT* m = warehouseMGMT();
  if (!m) return;
  const int step = stepOf();
  // Cases that break share the step + 1 at the end. Steps 9 and 18 return instead, since one sets
  // the next step itself and the other ends the walkthrough.
  switch (step) {
    case 3: {
      for (Entity* e : rt().allIncludingInactive(WH_SkipTutorial::classInfo())) e->destroy();
      for (const ClassInfo* c :
           {&BuyCosmeticBtn::classInfo(), &CosmeticLockedIcon::classInfo(), &WarehouseGUI::classInfo(),
            &WarehouseGUIModeBtn::classInfo(), &WarehouseTitleTxt::classInfo(), &WH_Arrow_GlorpSkins::classInfo(),
            &WH_GlorpSkinPreview::classInfo(), &WH_GlorpSkinPrevBBox::classInfo(), &StarCounterSV::classInfo()})
        for (Entity* e : rt().allIncludingInactive(*c))
          if (e->alive()) e->activate();
      // The controls were just activated together, so they are disabled here at once. The player
      // sees the whole panel, but each control waits for its own step to enable it.
      buyButtons(false);
      modeButton(false);
      ballArrows(false, false);
      previewBox(false);
      starDisplay(false);
      if (WH_TutZoreziror* z = rt().first<WH_TutZoreziror>()) {
        // The guide leaves the middle of the screen for its lasting place. onDraw() moves the
        // bubble there from step 4 on, so the two changes belong together.
        z->x = m->ZorezirorAnimX;
        z->y = m->ZorezirorAnimY;
      }
      chime(1);
      break;
    }
    case 4:
    case 6:
      // Steps 5 and 7 wait for a press on a tab, so the mode button has to be enabled on the way
      // into them.
      modeButton(true);
      chime(2);
      break;
    case 9: {
      // The gift comes just before step 10, which checks whether the balance covers a skin. Adding
      // it later would let that step be skipped for lack of stars.
      Stars += 10;
      seams::SaveData("Progression2");
      for (Entity* s : rt().all(StarCounterSV::classInfo())) {
        wh::play(wh_snd::coin(), 1, 1);
        Part_ColFireworks(*s, PartAmt(30), rgb(255, 230, 0));
      }
      // Buying and the arrows are enabled together, so the player can look through the skins
      // before choosing one.
      m->WH_Tutorial_Sequence = 10;
      buyButtons(true);
      ballArrows(true, false);
      return;
    }
    case 18:
      chime(1);
      finish();
      return;
    default:
      chime(2);
      break;
  }
  m->WH_Tutorial_Sequence = step + 1;
}

// The advance event: only the steps that wait for an action take it.
void WH_TutMGMT::onUserEvent(int n) {
  WarehouseMGMT* m = warehouseMGMT();
  const int step = stepOf();
  if (n != 0 || !m || !waitsForAction(step)) return;
  switch (step) {
    case 5:
      chime(2);
      // The tab has been pressed, so it is locked again along with the item tab's own controls.
      // Step 6 can then be read without the player wandering off; its click enables the tabs for
      // step 7.
      modeButton(false);
      eachOf<WH_Arrow_ItemSkins>([](WH_Arrow_ItemSkins& a) { a.WH_GuiButtonToggle = 0; });
      eachOf<ItemSkinPrevUpgrToggleBtn>([](ItemSkinPrevUpgrToggleBtn& b) { b.WH_GuiButtonToggle = 0; });
      buyButtons(false);
      break;
    case 7:
      modeButton(false);
      buyButtons(false);
      chime(2);
      // Only the ball arrows come on here, made visible and set flashing, because step 8 waits for
      // them while the tabs and buying stay locked.
      eachOf<WH_Arrow_GlorpSkins>([](WH_Arrow_GlorpSkins& a) {
        a.WH_GuiButtonToggle = 1;
        a.visible = true;
        a.GlorpSkinsArrow_TutFlash = true;
      });
      break;
    case 8:
      chime(3);
      ballArrows(false, false);
      break;
    case 10:
      ballArrows(false, false);
      break;
    case 11:
      // The switch has done its part, so it and the arrows stay disabled through the closing click
      // steps until finish() enables them.
      eachOf<ToggleCosmeticBtn>([](ToggleCosmeticBtn& b) { b.WH_GuiButtonToggle = 0; });
      ballArrows(false, false);
      break;
    default:
      break;
  }
  m->WH_Tutorial_Sequence = step + 1;
}

// Undoes the locks the steps have set, activates the back button and removes the guide and this
// manager. A control that a new step disables must be enabled here too, or it stays locked after
// the walkthrough.
void WH_TutMGMT::finish() {
  WarehouseMGMT* m = warehouseMGMT();
  if (!m) return;
  // From here stepOf() gives -1, so onStep() and onDraw() have no step left to act on.
  m->WH_Tutorial_Sequence = -1;
  for (Entity* e : rt().allIncludingInactive(WH_BackBtn::classInfo()))
    if (e->alive()) e->activate();
  ballArrows(true, true);
  eachOf<ToggleCosmeticBtn>([](ToggleCosmeticBtn& b) {
    b.WH_GuiButtonToggle = 1;
    b.visible = true;
  });
  buyButtons(true);
  previewBox(true);
  modeButton(true);
  starDisplay(true);
  ZorezirorDialogue("", "idle", -1);
  for (Entity* z : rt().all(WH_TutZoreziror::classInfo())) z->destroy();
  destroy();
}

void WH_TutMGMT::onDraw() {
  const WarehouseMGMT* m = warehouseMGMT();
  const int step = stepOf();
  if (!m || step < 0 || step >= kSteps) return;
  Gfx& g = rt().gfx();
  const Step& s = kStepTable[static_cast<std::size_t>(step)];
  const std::string text = Text("warehouse_tutorial" + std::to_string(step));
  const double wrap = wh::wrapWidth();
  // The font must be set before the heights are measured, because the bubble's size is built from
  // them.
  g.setFont(LocalEqualFont(3));
  double h = g.textHeightExt(text, 42, wrap);
  const std::string hint = *s.hint ? Text(s.hint) : "";
  if (!hint.empty()) h += g.textHeightExt(hint, 42, wrap);
  // Steps 0 to 3 speak from the middle of the screen, the rest from the guide's place.
  double l, bottom;
  if (step <= 3) {
    // The text has 38 of padding on each side, hence the 76. With a wrap of 500 and text 84 high,
    // the left edge is 960 - 288 = 672 and the bottom 560 - 190 = 370, which puts the top at 210
    // and the right edge at 1248.
    l = kGuideMidX - (wrap + 76) / 2;
    bottom = kGuideMidY - 190;
  } else {
    l = m->ZorezirorAnimX - 60 - (is4IsTo3Screen ? 30 : 0);
    bottom = m->ZorezirorAnimY - 190;
  }
  // The bottom edge is fixed, so longer text makes the bubble grow upwards, away from the guide.
  const double t = bottom - h - 76;
  TapL = l;
  TapT = t;
  TapR = l + wrap + 76;
  TapB = t + h + 76;
  // The picture reaches 9 or 10 past the press area on each side, so the outermost rim does not
  // take a press.
  DrawNineSlice(wh_spr::bubble(), BubbleLook == 2 ? 1 : 0, l - 9, t - 9, wrap + 95, h + 95, kWhite, 1);
  g.setAlpha(1);
  g.setColour(kBlack);
  g.setHAlign(HAlign::Left);
  g.setVAlign(VAlign::Top);
  g.textExt(l + 38, t + 38, text, 42, wrap);
  if (!hint.empty()) {
    // The hint is anchored to the lower right corner of the padded area. Its height is already
    // part of h, so it stays below the main text.
    g.setHAlign(HAlign::Right);
    g.setVAlign(VAlign::Bottom);
    // Wrapped as it was measured, so a long hint takes a second line inside the bubble.
    if (step == 9)
      OutlineText_Ext(l + 38 + wrap, t + h + 38, kBlack, JitterFrame == 1 ? rgb(255, 40, 40) : rgb(255, 230, 0), hint,
                      42, wrap);
    else {
      g.setColour(rgb(128, 128, 128));
      g.textExt(l + 38 + wrap, t + h + 38, hint, 42, wrap);
    }
    g.setHAlign(HAlign::Left);
    g.setVAlign(VAlign::Top);
  }
  // Markers on the tab to press, and on the switch to flip.
  const bool flick = JitterFrame == 1;
  // Draws the ring, and on request an arrow above it that drops by 9 and turns yellow while
  // JitterFrame is 1.
  auto mark = [&](double mx, double my, bool arrow) {
    g.spriteExt(wh_spr::redCircle(), 0, mx, my, 1.6, 0.8, 0, kWhite, 1);
    if (arrow)
      g.spriteExt(wh_spr::tutArrow(), 0, mx, my - 120 + (flick ? 9 : 0), 1, 1, 0,
                  flick ? rgb(255, 200, 40) : kWhite, 1);
  };
  // Step 5 marks the item tab and step 7 the ball tab; both positions come from the one mode
  // button.
  if (step == 5 || step == 7) {
    if (const auto* b = rt().first<WarehouseGUIModeBtn>()) mark(step == 5 ? b->ItemTabX : b->BallTabX, b->y, true);
  } else if (step == 11) {
    if (const Entity* b = rt().first<ToggleCosmeticBtn>())
      g.spriteExt(wh_spr::redCircle(), 0, b->x, b->y + kSwitchRingDy, kSwitchRingXScale, kSwitchRingYScale, 0, kWhite,
                  1);
  }
}

void WH_TutMGMT::reflect(FieldVisitor& v) {
  v.field("BubbleLook", BubbleLook);
  v.field("WHTutGlorpSkinArrowPressedCount", WHTutGlorpSkinArrowPressedCount);
  v.field("TapL", TapL);
  v.field("TapT", TapT);
  v.field("TapR", TapR);
  v.field("TapB", TapB);
}

// ---------------------------------------------------------------- the figure and the skip

void WH_TutZoreziror::onCreate() {
  sprite = GetZorezirorAnimationSpr(Emote);
  imageSpeed = 1;
}

void WH_TutZoreziror::onStep() {
  // Once the pointing animation passes frame 1 it is held between frames 2 and 3: 1.2 jumps to 2
  // and 3.4 falls back to 3. The guide keeps pointing instead of starting the gesture again.
  if (Emote == "point" && imageIndex > 1) imageIndex = std::clamp(imageIndex, 2.0, 3.0);
}

void WH_TutZoreziror::onDraw() {
  Gfx& g = rt().gfx();
  g.spriteExt(wh_spr::guideFrame(), std::floor(JitterFrame * 1.5), x + 40, y + 140, kGuideScale, kGuideScale, 0,
              kWhite, 1);
  if (sprite != kNoSprite) g.spriteExt(sprite, imageIndex, x, y, kGuideScale, kGuideScale, 0, kWhite, 1);
}

void WH_TutZoreziror::reflect(FieldVisitor& v) { v.field("Emote", Emote); }

void WH_SkipTutorial::onCreate() {
  sprite = wh_spr::skipBtn();
  imageSpeed = 0;
}

void WH_SkipTutorial::onStep() {
  imageIndex = wh::hovered(*this) ? 1 : 0;
  if (B_Press != 1 || !wh::hovered(*this)) return;
  chime(1);
  // The flag is set before the restart is asked for, so it is already in place when the room goes
  // down.
  if (WarehouseMGMT* m = warehouseMGMT()) m->isRestartingRoom = true;
  rt().restartRoom();
}

void WH_SkipTutorial::onDraw() {
  drawSelf();
  wh::outlined(x, y - 6, Text("skiptut"), 6, kBlack, rgb(255, 240, 160), rt().bbox(*this).width() - 40);
}

}  // namespace glorp
