/*
 * Resets the run's globals and seed, then sets up the live run controller, or a replacement when
 * there is none, before asking for the room.
 */
#include "shell/classic_run.h"

#include "core/game.h"
#include "modes/seed.h"
#include "core/lives_money.h"
#include "core/lvl_mgmt.h"
#include "core/shared.h"
#include "persistence/autosave.h"
#include "persistence/records.h"
#include "platform/rng.h"
#include "platform/world.h"
#include "shell/title.h"

namespace glorp {

void StartClassicRunFromModes() {
  if (FileExists(kAutoSaveKey)) FileDelete(kAutoSaveKey);
  StopTitleMusic();
  TutSeq = -1;
  Prestige = 0;
  SeedRunAfresh();
  LvlMGMT* l = lvl();
  if (!l) l = &ReplaceRunController();
  l->GameType = 0;
  l->ChallengeMode = -1;
  l->SVID = 0;
  l->UseInitDoor = true;
  // Stays false until the opening door has shut, when FactoryDoor's kRunStart timer sets it.
  l->GameStarted = false;
  l->setTimer(LvlMGMT::kRunStart, 2);
  GameFade(1, 0.05);
  rt().gotoRoom("Roo_Main");
}

}  // namespace glorp
