// The last round of a classic run played through: its boss comes from the last zone's draw,
// stays through a missed shot and a save and quit, comes back on continue, and goes with
// the shot that wins the run.
#include <gtest/gtest.h>

#include <string>

#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "perks/event_banner.h"
#include "perks/event_mgmt.h"
#include "perks/final_bosses.h"
#include "persistence/records.h"
#include "shop/owned_fixture.h"
#include "support/title_player.h"

namespace glorp::test {
namespace {

struct FinalRound : OwnedBoard {
  // The banner has risen and its manager is gone, so it takes the click.
  bool bannerUp() {
    const EventPrompt* b = rt().first<EventPrompt>();
    return b && !b->timerRunning(EventPrompt::kRockets) && !rt().exists<EventMGMT>();
  }
  void clickBanner() {
    ASSERT_TRUE(h->stepUntil([&] { return bannerUp(); }, 900)) << "no banner took the click";
    releaseOn(*h, *rt().first<EventPrompt>());
    h->step(5);
  }
  // One shot against the goal given for every round.
  void shootAgainst(double goal) {
    ASSERT_TRUE(h->stepUntil(readyToShoot, 900));
    Lives = 5;
    Goal = goal;
    lvl()->RoundGoal.assign(lvl()->RoundGoal.size(), goal);
    h->aimAndLaunch(900, 800);
    ASSERT_TRUE(h->stepUntil([] { return GameMode == 0; }, 5000));
  }
};

TEST_F(FinalRound, TheBossOutlivesAMissAndAContinueAndGoesWithTheWinningShot) {
  // The run carried on into the last zone.
  CurrentRnd = 76;
  Zone = 4;
  int shots = 0;
  ASSERT_TRUE(playWinningShotsUntil(*h, [] { return CurrentRnd == 79 && readyToShoot(); }, shots,
                                    {.throughShops = true}));
  ASSERT_TRUE(playWinningShotsUntil(
      *h, [&] { return CurrentRnd == 80 && bannerUp(); }, shots, {.stopAtBanner = true, .throughShops = true}));
  const EventPrompt& b = *rt().first<EventPrompt>();
  ASSERT_EQ(b.EvPromptType, 2);
  const int id = static_cast<int>(b.EvRoundType);
  ASSERT_TRUE(id == 8 || id == 10) << id;
  const std::string boss = id == 8 ? "FBoss_Apocalypse" : "FBoss_Zaru";
  EXPECT_EQ(b.StoreFBossNum, id == 8 ? 1 : 3);
  ASSERT_NO_FATAL_FAILURE(clickBanner());
  EXPECT_EQ(h->count(boss), 1);

  ASSERT_NO_FATAL_FAILURE(shootAgainst(1e15));
  ASSERT_TRUE(h->stepUntil(readyToShoot, 900));
  EXPECT_EQ(CurrentRnd, 80);
  EXPECT_EQ(h->count(boss), 1) << "a miss leaves the boss in place";
  h->step(10);
  const Json rec = (*LoadDataFromFile(kAutoSaveKey))[0];
  EXPECT_EQ(rec.at("A_EventType"), eventName(EventTable::Boss, id));
  EXPECT_EQ(rec.at("A_ScreenInitiated"), 1);

  ASSERT_NO_FATAL_FAILURE(saveAndQuitToTitle(*h));
  EXPECT_EQ(h->count("Par_FBoss"), 0);
  ASSERT_NO_FATAL_FAILURE(continueFromTitle(*h));
  ASSERT_TRUE(h->stepUntil([&] { return bannerUp(); }, 900));
  EXPECT_EQ(rt().first<EventPrompt>()->EvPromptType, 2);
  EXPECT_EQ(rt().first<EventPrompt>()->EvRoundType, id);
  EXPECT_EQ(h->count("Par_FBoss"), 0) << "the boss waits for the click again";
  ASSERT_NO_FATAL_FAILURE(clickBanner());
  EXPECT_EQ(h->count(boss), 1);
  EXPECT_EQ(h->count("Par_FBoss"), 1);
  EXPECT_EQ(lvl()->ZaruOverride, id == 10 ? 1 : 0);
  EXPECT_EQ(Zone, 4);

  ASSERT_NO_FATAL_FAILURE(shootAgainst(1));
  ASSERT_TRUE(h->stepUntil([] { return lvl()->GameWin == 1; }, 3000));
  EXPECT_EQ(h->count("Par_FBoss"), 0);
  EXPECT_EQ(Zone, 5);
  EXPECT_EQ(lvl()->ZaruOverride, 0);
}

}  // namespace
}  // namespace glorp::test
