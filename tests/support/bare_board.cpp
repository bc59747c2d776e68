/*
 * Takes a harness from boot to a board at rest in stages, each building on the one before and
 * giving up within a bounded number of frames.
 */
#include "support/bare_board.h"

#include "board/restock.h"
#include "items/item_mgmt.h"
#include "core/lvl_mgmt.h"
#include "platform/world.h"

namespace glorp::test {

bool bootPastSplash(Harness& h) {
  for (int i = 0; i < 10 && h.room() == "Roo_PreInit"; ++i) h.step();
  if (!lvl()) return false;
  lvl()->GameFader = 0;
  return true;
}

bool enterBareBoard(Harness& h) {
  h.world().gotoRoom("Roo_Main");
  if (!h.stepUntil([] { return rt().first<ItemMGMT>() && rt().roomStarted(); }, 10)) return false;
  for (Entity* title : h.all("TitleMGMT")) title->destroy();
  return true;
}

bool bootSettledBoard(std::unique_ptr<Harness>& h, const HarnessOptions& opts) {
  // Assignment alone would construct the new harness before destroying the old one, leaving two
  // alive at once.
  h.reset();
  h = std::make_unique<Harness>(opts);
  if (!bootPastSplash(*h) || !enterBareBoard(*h)) return false;
  h->stepUntil([] { return !rt().exists<FakePegPar>(); }, 300);
  h->step(6);
  return true;
}

}  // namespace glorp::test
