/*
 * Switches the music and the room first, then, given a level manager, lifts the pause, resets the
 * run globals and replaces the run controller last.
 */
#include "console/title_return.h"

#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "core/shared.h"
#include "modes/seed.h"
#include "platform/audio.h"
#include "platform/world.h"
#include "presentation/end_buttons.h"
#include "shell/settings.h"
#include "shell/title_art.h"

namespace glorp {

void ReturnToTitle() {
  Audio& a = rt().audio();
  if (SoundId hidden = Audio::find(snd::kHiddenSong); hidden != kNoSound && a.isPlaying(hidden)) a.stop(hidden);
  if (SoundId theme = Audio::find(snd::kTitleTheme); theme != kNoSound) {
    if (a.isPlaying(theme)) a.stop(theme);
    a.play(theme, 1, true, 1);
  }
  rt().gotoRoom("Roo_TitleMenu");

  LvlMGMT* l = lvl();
  // Without a level manager the theme and the room still change, but pause and run stay untouched.
  if (!l) return;
  l->PauseMenu = false;
  PauseGame = false;
  rt().activateAll();
  GameFade(1, 0.05);
  destroyAll<PMDraw>();

  // Read before ResetRunGlobals and written back after it, so the reset cannot change it.
  const double prestige = Prestige;
  ResetRunGlobals();
  Prestige = prestige;
  SeedRunAfresh();
  if (l->RoundGoal.size() > 1) Goal = l->RoundGoal[1];
  l->TotalNum = l->PotentialNum = l->AllPoints = 0;
  l->GameOver = false;
  l->GameWin = false;

  // Also takes every bonus coin, and starts the fresh controller a frame on, uncovered.
  ReplaceRunController(nullptr);
}

}  // namespace glorp
