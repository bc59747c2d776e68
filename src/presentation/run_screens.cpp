/*
 * Runs two pieces of the end of a run: a camera entity that eases the view upwards, and a win
 * panel that fades in while it holds RGReady at 0.
 */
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

// ---- end of run ----

void GameOverMGMT::onCreate() { rt().createAtDepth<GameOverCam>(960, 540, depth() - 1); }

void GameOverCam::onStep() {
  View& v = rt().view();
  // Each step covers a twentieth of the distance left, so the move slows as it nears -200: from 0
  // it goes to -10, then -19.5.
  v.y += (-200 - v.y) / 20;
}

void GameWinDraw::onCreate() {
  if (LvlMGMT* l = lvl()) l->RGReady = 0;
}

void GameWinDraw::onStep() {
  FadeIn = std::min(1.0, FadeIn + 0.02);
  // Written again on every step, so a 1 set elsewhere in between does not last.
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

GLORP_REGISTER(GameOverMGMT)
GLORP_REGISTER(GameOverCam)
GLORP_REGISTER(GameWinMGMT)
GLORP_REGISTER(GameWinDraw)

}  // namespace glorp
