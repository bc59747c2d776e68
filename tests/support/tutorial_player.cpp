/*
 * Gets past the lesson by polling its state each frame, then clicking.
 */
#include "support/tutorial_player.h"

#include "board/restock.h"
#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "meta/tutorial.h"

namespace glorp::test {

bool tutorialSkipReady(Harness& h) {
  const LvlMGMT* l = lvl();
  const SkipTutBtn* b = h.first<SkipTutBtn>();
  return h.room() == "Roo_Tutorial" && b && b->SkipTutMode == 0 && l && l->GameFader == 0 && GameMode == 0 &&
         !rt().exists<FakePegPar>();
}

bool skipTutorial(Harness& h) {
  if (!h.stepUntil([&] { return tutorialSkipReady(h); }, 400)) return false;
  // The wait just ended on a frame where this button was found, and nothing has stepped since, so
  // the lookup cannot be null.
  h.mouseOn(*h.first<SkipTutBtn>());
  h.step();
  h.click();
  return h.stepUntilRoom("Roo_Main", 40);
}

void markTutorialBeaten() {
  if (GAME* g = game()) g->U_TutorialBeaten = 1;
}

}  // namespace glorp::test
