#include "support/bare_board.h"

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

}  // namespace glorp::test
