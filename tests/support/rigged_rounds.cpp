/*
 * Prepares a run by writing to the live game's state and then stepping frames.
 */
#include "support/rigged_rounds.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "console/room_jump.h"
#include "core/game.h"
#include "core/round_codes.h"
#include "persistence/autosave.h"
#include "persistence/records.h"
#include "shop/unique_items.h"

namespace glorp::test {

void enterBoardAfterBoot(Harness& h) {
  jumpToRoomAfterBoot("Roo_Main");
  ASSERT_TRUE(h.stepUntil([&] { return h.room() == "Roo_Main" && FileExists(kAutoSaveKey); }, 600));
}

void rigNextRounds(Harness& h, double code, bool key) {
  std::vector<double>* tl = timelineCodes();
  ASSERT_NE(tl, nullptr);
  // From round 3 this writes entries 4 to 8; a timeline of 7 entries ends it at 6, so nothing past
  // the end is touched.
  for (double r = CurrentRnd + 1; r < CurrentRnd + 6 && r < static_cast<double>(tl->size()); ++r)
    (*tl)[static_cast<std::size_t>(r)] = code;
  if (key) RestoreUniqueItem(kUniqueSuspiciousKey);
  h.step(2);
}

}  // namespace glorp::test
