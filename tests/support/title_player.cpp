/*
 * Moves between title and run by waiting on conditions with a frame limit, so a screen that never
 * comes fails the test instead of hanging it.
 */
#include "support/title_player.h"

#include <gtest/gtest.h>

#include "core/lvl_mgmt.h"
#include "platform/input.h"
#include "shell/title.h"
#include "support/player_moves.h"

namespace glorp::test {

void stepToTitle(Harness& h) {
  // Already on a built title, this steps no frame at all.
  for (int i = 0; i < 500 && !(h.room() == "Roo_TitleMenu" && h.count("TitleBG") == 1); ++i) h.step();
  ASSERT_EQ(h.count("TitleBG"), 1);
  for (int i = 0; i < 30 && lvl() && lvl()->GameFader != 0; ++i) h.step();
  ASSERT_EQ(lvl()->GameFader, 0);
}

void startClassicRunFromTitle(Harness& h) {
  TitleMGMT* title = h.first<TitleMGMT>();
  ASSERT_NE(title, nullptr) << "no title to start the run from";
  title->GoToWhichRoom = "Roo_Main";
  // Only sets the switch up; the caller has to step the frames that carry it out.
  title->setTimer(TitleMGMT::kSwitchRoom, 1);
}

void saveAndQuitToTitle(Harness& h) {
  h.tapKey(vk::Escape);
  ASSERT_TRUE(h.stepUntil([&] { return h.count("SaveAndQuitBtn") > 0; }, 30)) << "no pause menu";
  h.step(15);
  pressOnThrough(h, *h.first("SaveAndQuitBtn"), {});
  ASSERT_TRUE(h.stepUntilRoom("Roo_TitleMenu", 120));
  stepToTitle(h);
}

void continueFromTitle(Harness& h) {
  Entity* load = h.first("LoadGameBtn");
  ASSERT_NE(load, nullptr) << "no continue on the title";
  pressOnThrough(h, *load, {});
  // The level manager is checked for null before its flag is read, as this runs after each frame
  // of the room change.
  ASSERT_TRUE(h.stepUntil([&] { return h.room() == "Roo_Main" && lvl() && lvl()->GameLoaded; }, 120));
}

}  // namespace glorp::test
