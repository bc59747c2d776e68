// Leaving a board room while a shot is still going: the player skips the tutorial, launches
// while the skip fades out, and plays on in the run that follows. The shot must stay
// behind with its room.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "board/ball.h"
#include "board/launcher.h"
#include "board/peg.h"
#include "run/abort_button.h"
#include "core/lvl_mgmt.h"
#include "run/lvl_prep.h"
#include "shell/front_fixture.h"
#include "core/game.h"
#include "meta/tutorial.h"
#include "run/zone_door.h"
#include "shell/title.h"
#include "support/harness.h"
#include "support/tutorial_player.h"

namespace glorp {
namespace {

using test::Harness;

// Aims with the right button held and launches with a long left press, below the launcher.
void launch(Harness& h) { h.aimAndLaunch(945, 900); }

// From the title into the tutorial's board, through the play button, and the skip pressed:
// its fade is stretched so that each moment of the shot falls inside it.
void skipWithTheFadeHeld(Harness& h) {
  test::clickOn(h, *h.first("PlayBtn"));
  ASSERT_TRUE(h.stepUntilRoom("Roo_Tutorial", 200));
  ASSERT_TRUE(h.stepUntil([&] { return test::tutorialSkipReady(h); }, 300));
  test::clickOn(h, *h.first("SkipTutBtn"));
  SkipTutBtn* skip = h.first<SkipTutBtn>();
  ASSERT_EQ(skip->SkipTutMode, 1);
  skip->setTimer(SkipTutBtn::kSkip, 2000);
  ASSERT_TRUE(h.stepUntil([] {
    const GlorpLauncher* g = rt().first<GlorpLauncher>();
    return g && g->fullSize() && !g->timerRunning(0);
  }, 120));
}

struct Moment {
  const char* name;
  std::function<void(Harness&)> reach;  // from a ball just launched
};

TEST(LeaveInMidShot, NothingOfTheShotFollowsToTheTitleAndTheNextShotFlies) {
  const Moment moments[] = {
      {"ball in flight", [](Harness& h) { h.step(3); }},
      {"last ball gone, settlement waiting",
       [](Harness& h) {
         ASSERT_TRUE(h.stepUntil([] { return !rt().exists<ParGlorp>(); }, 1200));
         ASSERT_TRUE(rt().exists<LvlPrep>());
       }},
      {"abort button offered",
       [](Harness& h) {
         ASSERT_TRUE(h.stepUntil([] { return rt().exists<AbortRndBtn>(); }, 40));
         ASSERT_TRUE(rt().exists<ParGlorp>());
       }},
      {"shot ended by force, settlement waiting",
       [](Harness& h) {
         ASSERT_TRUE(h.stepUntil(
             [] {
               auto* b = rt().first<AbortRndBtn>();
               return b && b->alpha >= 1;
             },
             40));
         test::clickOn(h, *h.first("AbortRndBtn"));
         ASSERT_EQ(lvl()->ForceEndRound, 1);
         ASSERT_TRUE(rt().exists<LvlPrep>());
       }},
  };
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.name);
    Harness h;
    test::stepToTitle(h);
    skipWithTheFadeHeld(h);
    lvl()->RoundTimeLimit = 4;
    launch(h);
    ASSERT_EQ(GameMode, 1);
    m.reach(h);
    ASSERT_EQ(GameMode, 1) << "the shot has not settled yet";

    // The fade ends now: the lesson's end takes the board away.
    h.first<SkipTutBtn>()->setTimer(SkipTutBtn::kSkip, 1);
    ASSERT_TRUE(h.stepUntilRoom("Roo_Main", 5));
    EXPECT_EQ(GameMode, 0);
    EXPECT_EQ(TargetGlorp, kNoneTarget);
    EXPECT_EQ(PrepDelay, 0);
    EXPECT_EQ(lvl()->ForceEndRound, 0);
    EXPECT_EQ(lvl()->PotentialNum, 0);
    EXPECT_FALSE(lvl()->timerRunning(5)) << "the shot's half-second events";
    // Long past the time a shot is offered the way out.
    h.step(300);
    EXPECT_EQ(h.count("AbortRndBtn"), 0);
    EXPECT_EQ(lvl()->RoundTimeReal, 0);

    ASSERT_TRUE(h.stepUntil([] { return rt().exists<FactoryDoorInput>(); }, 300));
    h.mouseOn(*h.first("FactoryDoorInput"));
    h.step();
    h.click();
    ASSERT_TRUE(h.stepUntil(
        [] {
          const GlorpLauncher* g = rt().first<GlorpLauncher>();
          return g && g->fullSize() && g->visible && !g->timerRunning(0) && !rt().exists<FactoryDoor>() &&
                 !rt().exists<FakePegPar>() && Goal > 0 && lvl()->GameFader == 0;
        },
        400));
    h.step(20);
    EXPECT_EQ(lvl()->AllowPause, 1);
    launch(h);
    EXPECT_EQ(GameMode, 1);
    EXPECT_EQ(h.count("ParGlorp"), 1);
    EXPECT_NE(TargetGlorp, kNoneTarget);
  }
}

}  // namespace
}  // namespace glorp
