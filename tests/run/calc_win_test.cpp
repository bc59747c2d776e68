/*
 * Plays CalcWinRound on a real board by setting the round, goal, lives and pending score by hand,
 * then reading back the flags, timers and entities it leaves. Score over goal decides the path: a
 * reached goal moves the run on with restocks, a miss either keeps the round or, with no life
 * left, ends the run. The cases of a loop share one board, so flags and timers are put back
 * between them.
 */
#include "run/calc_win.h"

#include <gtest/gtest.h>

#include "persistence/autosave.h"
#include "persistence/records.h"
#include "presentation/game_over.h"
#include "presentation/run_screens.h"
#include "run/flow_fixture.h"

namespace glorp {
namespace {

using test::FlowFixture;

struct CalcWinFx : FlowFixture {
  void SetUp() override {
    enter(test::boardOf(1));
    waitBoard();
    h->step(40);
  }
  // With no host on the board this gives an empty name, so a comparison fails instead of reading
  // through null.
  std::string hostEmote() {
    auto* host = rt().first<Zaru>();
    return host ? host->ZaruEmoteName : "";
  }
};

// Restocks are the whole goals in the score: 29 against 10 gives 2, and the other 9 are not
// carried into TotalNum. However many goals are met, the round moves on by one.
TEST_F(CalcWinFx, EachWholeGoalIsOneRestockAndTheRestIsDropped) {
  struct Case {
    double goal, score, restocks, round;
    const char* emote;
  } cases[] = {
      {8, 7, 0, 1, "IdleSad"},     {8, 8, 1, 2, "IdleHappy"}, {10, 29, 2, 2, "HeadSwivel"},
      {4, 16, 4, 2, "HeadSwivel"}, {2, 11, 5, 2, "Scream"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    CurrentRnd = 1;
    Lives = 3;
    L().RoundGoal[1] = Goal = c.goal;
    L().BonusRestocks = 0;
    L().PotentialNum = c.score;
    L().AllowPause = 1;  // the ball died below the goal; late points may still reach it
    CalcWinRound();
    EXPECT_EQ(L().BonusRestocks, c.restocks);
    EXPECT_EQ(CurrentRnd, c.round);
    EXPECT_EQ(L().TotalNum, 0);
    EXPECT_EQ(hostEmote(), c.emote);
    EXPECT_EQ(L().InRestockSeq, c.restocks > 0 ? 1 : 0);
    EXPECT_EQ(L().RGReady, c.restocks > 0 ? 0 : 1);
    EXPECT_EQ(L().AllowPause, c.restocks > 0 ? 0 : 1);
    L().cancelTimer(1);  // keep the restocks from playing between cases
    // With its timer cancelled the sequence won't finish by itself, so its flags are reset by
    // hand.
    L().InRestockSeq = 0;
    L().RGReady = 1;
  }
}

// From two restocks on, the cycles are one less than the count, capped at 4: 3 gives 2, while 5
// and 900 both give 4.
TEST(EmoteByRestocks, FollowsTheCount) {
  struct Case {
    double restocks;
    std::string_view emote;
    double cycles;
  } cases[] = {{0, "IdleSad", 10},   {1, "IdleHappy", 10}, {2, "HeadSwivel", 1}, {3, "HeadSwivel", 2},
               {4, "HeadSwivel", 3}, {5, "Scream", 4},     {900, "Scream", 4}};
  for (const Case& c : cases) {
    EmoteAsk a = emoteForRestocks(c.restocks);
    EXPECT_EQ(a.emote, c.emote) << c.restocks;
    EXPECT_EQ(a.cycles, c.cycles) << c.restocks;
  }
}

TEST_F(CalcWinFx, AMissWithNoLifeLeftEndsTheRunAndDropsTheAutosave) {
  Lives = 2;
  // Saved while lives remain, so that the file's absence later proves the losing call removed it.
  Save_AutoSave(true);
  ASSERT_TRUE(FileExists(kAutoSaveKey));
  Lives = 0;
  L().PotentialNum = 3;
  CalcWinRound();
  EXPECT_EQ(L().GameOver, 1);
  EXPECT_FALSE(FileExists(kAutoSaveKey));
  EXPECT_EQ(hostEmote(), "IdleSad");  // the count's emote replaces the scream
  h->step(2);
  EXPECT_TRUE(rt().exists<GameOverMGMT>());
}

TEST_F(CalcWinFx, AMissWithLivesLeftSavesWarnsOnTheLastLifeAndFreesThePause) {
  Lives = 1;
  L().AllowPause = 0;  // the ball died over the goal, a negative peg took it back
  L().PotentialNum = 3;
  CalcWinRound();
  EXPECT_EQ(L().AllowPause, 1);
  EXPECT_TRUE(FileExists(kAutoSaveKey));
  EXPECT_TRUE(rt().exists<LastShotIndic>());
  EXPECT_EQ(hostEmote(), "Angry");
  // A survived miss replays the same round against the same goal.
  EXPECT_EQ(CurrentRnd, 1);
  EXPECT_EQ(Goal, 8);
}

// The last round is won by reaching its goal, not only by passing it: one point short on
// the last life ends the run instead.
TEST_F(CalcWinFx, TheLastRoundIsWonOnItsGoalExactly) {
  struct Case {
    double score;
    int won, over;
  } cases[] = {{9, 0, 1}, {10, 1, 0}, {11, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    // The last round is the one before WinRound.
    CurrentRnd = L().WinRound - 1;
    Lives = 0;
    L().RoundGoal[static_cast<std::size_t>(CurrentRnd)] = Goal = 10;
    L().TotalNum = 0;
    L().PrepGameWin = L().GameOver = 0;
    L().PotentialNum = c.score;
    CalcWinRound();
    EXPECT_EQ(L().PrepGameWin, c.won);
    EXPECT_EQ(L().GameOver, c.over);
    // An ending begun by one case must not play out during the next.
    L().cancelTimer(LvlMGMT::kGameOver);
    L().cancelTimer(1);
    L().InRestockSeq = 0;
    L().RGReady = 1;
  }
}

TEST_F(CalcWinFx, EndlessPlayKeepsTheGoalsFourRoundsAhead) {
  // 81 entries end at index 80. Winning round 77 leads to 78, so the limit becomes 78 + 4 = 82,
  // and the old 100s from 78 on give way to -1.
  L().RoundGoal.assign(81, 100);
  CurrentRnd = 77;
  Lives = 3;
  Goal = 100;
  L().PotentialNum = 100;
  CalcWinRound();
  EXPECT_EQ(L().RoundLimit, 82);
  EXPECT_EQ(CurrentRnd, 78);
  ASSERT_GE(L().RoundGoal.size(), 81u);
  EXPECT_EQ(L().RoundGoal[78], -1);
  EXPECT_EQ(L().RoundGoal[80], -1);
  EXPECT_EQ(L().RoundGoalMult[80], 2);
  EXPECT_NEAR(L().RoundGoalMult[81], 2.6, 1e-9);
}

}  // namespace
}  // namespace glorp
