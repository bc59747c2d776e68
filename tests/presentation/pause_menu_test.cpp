// The pause menu's main page over a run, opened with the pause key as a player opens it: the
// box beside the panel stands where it belongs and above the HUD, which stays active.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/game.h"
#include "core/shared.h"
#include "platform/input.h"
#include "presentation/pause_menu.h"
#include "shell/settings.h"
#include "platform/world.h"
#include "support/harness.h"
#include "support/player_moves.h"

namespace glorp::test {
namespace {

// Where in the last frame's draws the first record of that sprite or text is, -1 for none;
// `plain` passes over a text's outline copies.
long drawIndex(const Harness& h, const std::string& name, bool plain = false) {
  const std::vector<DrawRecord>& d = h.draws();
  for (std::size_t i = 0; i < d.size(); ++i)
    if (d[i].name == name && !(plain && d[i].outline)) return static_cast<long>(i);
  return -1;
}

std::unique_ptr<Harness> pausedRun(int width, int challenge) {
  auto h = std::make_unique<Harness>(
      HarnessOptions{.room = "Roo_Main", .seed = 7, .displayWidth = width, .bootFirst = true, .challenge = challenge});
  EXPECT_TRUE(h->stepUntilRoom("Roo_Main", 60));
  // The zone door opens and the board falls in first: the menu opens between shots.
  EXPECT_TRUE(h->stepUntil([] { return lvl() && lvl()->AllowPause != 0 && GameMode == 0 && rt().frame() > 300; }, 900));
  h->tapKey(27);
  EXPECT_TRUE(h->stepUntil([] { return lvl() && lvl()->PauseMenu != 0; }, 10));
  h->step(3);
  return h;
}

TEST(PauseMainPage, TheChallengeBoxAndItsTextsStandAboveTheRoundBoxOnEveryShape) {
  for (int width : {1920, 1440, 2560}) {
    SCOPED_TRACE(width);
    std::unique_ptr<Harness> h = pausedRun(width, 2);
    if (HasFailure()) return;
    const View& v = rt().view();
    const long roundBox = drawIndex(*h, "spr_RoundInfoBox");
    ASSERT_GE(roundBox, 0) << "the HUD draws under the menu";
    const std::string name = lvl()->ChallengeName.get<std::string>();
    for (const std::string& part : {std::string("spr_PauseMenuSeed_UP"), Text("pausemenu_challenge"), name}) {
      SCOPED_TRACE(part);
      ASSERT_GT(drawIndex(*h, part), roundBox) << "drawn over the round box";
      const DrawRecord& d = h->draws()[static_cast<std::size_t>(drawIndex(*h, part, true))];
      EXPECT_TRUE(d.gui);
      // The same place beside the panel as the world's (1415, y) on every aspect ratio.
      EXPECT_EQ(d.x + v.x, 1415);
    }
    const DrawRecord& box = h->draws()[static_cast<std::size_t>(drawIndex(*h, "spr_PauseMenuSeed_UP"))];
    EXPECT_EQ(box.y + v.y, 305);
    EXPECT_EQ(h->drawsNamed("spr_PauseMenuSeed_UP").size(), 1u) << "once, not in the world pass as well";
    EXPECT_TRUE(h->drawsNamed("spr_PauseMenuSeed").empty());
  }
}

// Closing the menu puts the run controller back at the board's depth: left at the menu's
// picture depth, its challenge box went under the HUD's round box for the rest of the run.
TEST(PauseMainPage, ClosingPutsTheChallengeBoxBackOverTheRoundBox) {
  std::unique_ptr<Harness> h = pausedRun(1920, 2);
  if (HasFailure()) return;
  h->tapKey(27);
  ASSERT_EQ(lvl()->PauseMenu, 0);
  h->step();
  EXPECT_DOUBLE_EQ(lvl()->depth(), World::layerDepthOf("GAME"));
  const long roundBox = drawIndex(*h, "spr_RoundInfoBox");
  ASSERT_GE(roundBox, 0);
  EXPECT_GT(drawIndex(*h, "spr_ChallengeBox"), roundBox);
}

TEST(PauseMainPage, AClassicRunsSeedBoxKeepsItsPlaceInTheWorld) {
  std::unique_ptr<Harness> h = pausedRun(1920, -1);
  if (HasFailure()) return;
  const std::vector<const DrawRecord*> box = h->drawsNamed("spr_PauseMenuSeed");
  ASSERT_EQ(box.size(), 1u);
  EXPECT_FALSE(box[0]->gui);
  EXPECT_EQ(box[0]->x, 1354);
  EXPECT_EQ(box[0]->y, 275);
  EXPECT_TRUE(h->drawsNamed("spr_PauseMenuSeed_UP").empty());
  EXPECT_FALSE(h->drawsNamed(OriginSeed).empty());
}

// The pause key pressed as the menu's restart takes effect: a menu opened then went with the
// old room and left the fresh run paused with no menu, which the pause button could not undo.
TEST(PauseMainPage, APauseKeyAsTheRestartActsLeavesTheFreshRunPausedOnlyUnderItsMenu) {
  for (int wait : {9, 10}) {
    SCOPED_TRACE(wait);
    std::unique_ptr<Harness> h = pausedRun(1920, -1);
    if (HasFailure()) return;
    const Id first = lvl()->id();
    h->mouseOn(*h->first("RestartGameBtn"));
    h->step();
    h->click();
    h->step(wait);
    h->tapKey(vk::Escape);
    h->step(30);
    ASSERT_NE(lvl()->id(), first) << "the restart went ahead";
    EXPECT_EQ(lvl()->PauseMenu != 0, rt().exists<PMDraw>());
    EXPECT_EQ(PauseGame != 0, rt().exists<PMDraw>());
    if (Entity* back = h->first("BTGBtn")) {
      pressOnThrough(*h, *back, {});
      h->step(10);  // the back button acts 10 frames after its press
    }
    ASSERT_FALSE(rt().exists<PMDraw>());
    h->step(300);  // the fresh board falls in
    Entity* pause = h->first("PauseBtn");
    ASSERT_NE(pause, nullptr);
    pressOnThrough(*h, *pause, {});
    EXPECT_TRUE(rt().exists<PMDraw>()) << "the pause button opens the menu";
  }
}

}  // namespace
}  // namespace glorp::test
