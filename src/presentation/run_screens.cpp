#include "presentation/run_screens.h"

#include <algorithm>
#include <array>

#include "core/game.h"
#include "core/item_mgmt.h"
#include "core/lvl_mgmt.h"
#include "core/number_format.h"
#include "core/text_helpers.h"
#include "platform/audio.h"
#include "platform/gfx.h"
#include "platform/world.h"
#include "presentation/run_sounds.h"

namespace glorp {

namespace {

// A simple face per emote: mouth curve, eye squint and tint.
struct FaceLook {
  const char* name;
  double mouth;  // -1 frown .. 1 smile
  int tint;
};
constexpr std::array<FaceLook, 12> kFaces = {{
    {"IdleNeutral", 0.1, 0x66CC66},
    {"IdleHappy", 0.8, 0x55DD88},
    {"IdleWeird", -0.2, 0x88CC55},
    {"IdleSad", -0.7, 0xAA9966},
    {"IdleGrimace", -0.4, 0x77BB66},
    {"Talk", 0.3, 0x66CC66},
    {"Angry", -0.9, 0x4455DD},
    {"Happy", 1.0, 0x55EE99},
    {"HeadSwivel", 0.5, 0x66DDAA},
    {"Sad", -0.8, 0xBB9966},
    {"Scream", -1.0, 0x6677FF},
    {"Evil", -0.5, 0x993399},
}};

const FaceLook& faceOf(const std::string& emote) {
  for (const FaceLook& f : kFaces)
    if (emote == f.name) return f;
  return kFaces[0];
}

}  // namespace

// ---- host ----

void ZaruHost::onCreate() { setTimer(0, 1); }

void ZaruHost::onTimer(int n) {
  if (n != 0) return;
  Playing = ZaruEmoteName;
  EmoteFramesLeft = std::max(0.0, ZaruCycles) * kEmoteCycleFrames;
}

void ZaruHost::onStep() {
  if (EmoteFramesLeft <= 0) return;
  EmoteFramesLeft -= 1;
  if (EmoteFramesLeft <= 0) Playing = "IdleNeutral";
}

void ZaruHost::onDraw() {
  Gfx& g = rt().gfx();
  const FaceLook& f = faceOf(Playing);
  // Head swivels and screams shake; everything else sits still.
  double wobble = 0;
  if (Playing == "HeadSwivel" || Playing == "Scream")
    wobble = EmoteFramesLeft > 0 ? (static_cast<int>(EmoteFramesLeft) % 8 < 4 ? 4 : -4) : 0;
  g.setAlpha(1);
  g.setColour(f.tint);
  g.circle(x + wobble, y, 70);
  g.setColour(0x202020);
  g.circle(x + wobble - 24, y - 18, 9);
  g.circle(x + wobble + 24, y - 18, 9);
  const double my = y + 30, depthCurve = 18 * f.mouth;
  g.line(x + wobble - 30, my, x + wobble, my + depthCurve, 5);
  g.line(x + wobble, my + depthCurve, x + wobble + 30, my, 5);
}

void ZaruHost::reflect(FieldVisitor& v) {
  v.field("ZaruEmoteName", ZaruEmoteName);
  v.field("ZaruCycles", ZaruCycles);
  v.field("EmoteFramesLeft", EmoteFramesLeft);
  v.field("Playing", Playing);
}

void ZaruEmote(std::string_view emote, double cycles, bool lock) {
  LvlMGMT* l = lvl();
  if ((l && l->ZaruOverride != 0) || TutSeq != -1) return;
  for (Entity* e : rt().all(ZaruHost::classInfo()))
    if (e->alive()) e->destroy();
  auto* host = rt().create<ZaruHost>(kHostX, kHostY, "LevelEnt1");
  host->ZaruEmoteName = std::string(emote);
  host->ZaruCycles = cycles;
  if (lock && l) l->ZaruOverride = 1;
}

// ---- reaction banner ----

int reactWordLevel(double restocks) {
  static constexpr double kFrom[] = {1, 2, 3, 4, 5, 20, 100, 1000, 3000, 7000};
  int level = 1;
  for (int i = 0; i < 10; ++i)
    if (restocks >= kFrom[i]) level = i + 1;
  return level;
}

void ReactTxt::onCreate() { setTimer(0, 1); }

void ReactTxt::onTimer(int n) {
  if (n == 0) {
    LvlMGMT* l = lvl();
    WordLevel = reactWordLevel(l ? l->BonusRestocks : 1);
    if (!timerRunning(1)) setTimer(1, 60);
  } else if (n == 1) {
    destroy();
  }
}

void ReactTxt::onStep() {
  // Fades over the last 25 frames of its timer.
  int left = timer(1);
  alpha = left >= 0 && left < 25 ? left / 25.0 : 1;
}

void ReactTxt::onDraw() {
  static constexpr const char* kWords[] = {"react_1", "react_2", "react_3", "react_4", "react_5",
                                           "react_6", "react_7", "react_8", "react_9", "react_10"};
  Gfx& g = rt().gfx();
  g.setAlpha(alpha);
  g.setFont(3);
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Middle);
  int w = std::clamp(static_cast<int>(WordLevel), 1, 10);
  OutlineText(x, y - 120, 0, 0x66FFFF, Text(kWords[w - 1]));
  OutlineText(x, y - 80, 0, kWhite, "x" + FormatNumber(std::max(1.0, DispLevelUp)));
  g.setAlpha(1);
}

void ReactTxt::reflect(FieldVisitor& v) {
  v.field("DispLevelUp", DispLevelUp);
  v.field("WordLevel", WordLevel);
}

// ---- last-shot warning ----

void LastShotIndic::onCreate() {
  ItemMGMT* im = rt().first<ItemMGMT>();
  if (im && im->InItemSeq != 0) {
    destroy();
    return;
  }
  SlideFrames = 0;
}

void LastShotIndic::onTimer(int n) {
  if (n == 0) destroy();
}

void LastShotIndic::onStep() {
  if (GameMode != 0) {
    destroy();
    return;
  }
  double target = SlideFrames < 60 ? 960 : 2400;
  x += (target - x) / 5;
  SlideFrames += 1;
}

void LastShotIndic::onDraw() {
  Gfx& g = rt().gfx();
  g.setAlpha(0.85);
  g.setColour(0x2020AA);
  g.rect(x - 220, y - 40, x + 220, y + 40);
  g.setAlpha(1);
  g.setFont(3);
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Middle);
  OutlineText(x, y, 0, kWhite, Text("last_shot"));
}

void LastShotIndic::reflect(FieldVisitor& v) { v.field("SlideFrames", SlideFrames); }

// ---- end of run ----

void GameOverMGMT::onCreate() { rt().createAtDepth<GameOverCam>(960, 540, depth() - 1); }

void GameOverCam::onStep() {
  View& v = rt().view();
  v.y += (-200 - v.y) / 20;
}

void GameWinDraw::onCreate() {
  if (LvlMGMT* l = lvl()) l->RGReady = 0;
}

void GameWinDraw::onStep() {
  FadeIn = std::min(1.0, FadeIn + 0.02);
  if (LvlMGMT* l = lvl()) l->RGReady = 0;
}

void GameWinDraw::onDestroy() {
  if (LvlMGMT* l = lvl()) l->RGReady = 1;
}

void GameWinDraw::onDrawGui() {
  Gfx& g = rt().gfx();
  g.setAlpha(FadeIn * 0.8);
  g.setColour(0x201010);
  g.rect(640, 368, 1250, 1052);
  g.setAlpha(FadeIn);
  g.setFont(3);
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Middle);
  OutlineText(945, 600, 0, 0x66FFFF, Text("showstats_win"));
  g.setAlpha(1);
}

GLORP_REGISTER(ZaruMGMT)
GLORP_REGISTER(ZaruHost)
GLORP_REGISTER(ReactTxt)
GLORP_REGISTER(LastShotIndic)
GLORP_REGISTER(GameOverMGMT)
GLORP_REGISTER(GameOverCam)
GLORP_REGISTER(GameWinMGMT)
GLORP_REGISTER(GameWinDraw)

}  // namespace glorp
