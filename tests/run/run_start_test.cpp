#include "run/run_start.h"

#include <gtest/gtest.h>

#include "board/launcher.h"
#include "board/restock.h"
#include "platform/audio.h"
#include "presentation/run_screens.h"
#include "presentation/run_sounds.h"
#include "run/flow_fixture.h"

namespace glorp {
namespace {

using test::FlowFixture;

TEST_F(FlowFixture, AStraightStartLaysTheFirstBoardAFrameLater) {
  enter(test::boardOf(-1));
  EXPECT_EQ(Goal, 8);
  EXPECT_EQ(Lives, MaxLives);
  EXPECT_EQ(MaxLives, DefLives);
  L().UseInitDoor = false;
  L().setTimer(2, 1);
  h->step();
  EXPECT_TRUE(L().GameStarted);
  EXPECT_TRUE(L().timerRunning(3));
  EXPECT_EQ(L().Grid[1], -1);
  h->step();
  EXPECT_EQ(L().Grid, firstBoard(false));
  EXPECT_EQ(L().Grid[14], 2);
  ASSERT_NE(rt().first<GlorpLauncher>(), nullptr);
  EXPECT_TRUE(rt().first<GlorpLauncher>()->timerRunning(0));  // held while the pegs fall
  h->step(3);
  EXPECT_GT(rt().count<FakePegPar>(), 0);
}

TEST_F(FlowFixture, TheFirstBoardIsOnlyLaidInABoardRoom) {
  enter(test::boardOf(-1), "Roo_TitleMenu");
  L().setTimer(3, 1);
  h->step(2);
  EXPECT_EQ(L().Grid, std::vector<double>(22, -1));
}

// Which zone themes play, per set and zone, and at what gain (-1: not playing).
std::vector<double> zoneMusic() {
  Audio& a = rt().audio();
  std::vector<double> out;
  for (int set = 0; set < run_snd::kZoneThemeSets; ++set)
    for (int zone = 1; zone <= 4; ++zone) {
      SoundId s = run_snd::zoneTheme(set, zone);
      out.push_back(a.isPlaying(s) ? a.gain(s) : -1);
    }
  return out;
}

TEST_F(FlowFixture, BoardRoomsPlayTheirMusicAndStopItOnTheWayOut) {
  enter(test::boardOf(-1));
  const std::vector<double> set0 = {1, 0, 0, 0, -1, -1, -1, -1}, set1 = {-1, -1, -1, -1, 1, 0, 0, 0};
  const std::vector<double> started = zoneMusic();
  EXPECT_TRUE(started == set0 || started == set1) << ::testing::PrintToString(started);
  EXPECT_FALSE(rt().audio().isPlaying(run_snd::tutorialTheme()));

  PickBackground(3, false);  // the moon zone
  std::vector<double> moon = zoneMusic();
  const int base = started == set0 ? 0 : 4;
  EXPECT_EQ(moon[base + 0], 0);
  EXPECT_EQ(moon[base + 2], 1);

  rt().gotoRoom("Roo_Tutorial");
  h->step(2);
  EXPECT_EQ(zoneMusic(), std::vector<double>(8, -1));
  EXPECT_TRUE(rt().audio().isPlaying(run_snd::tutorialTheme()));

  rt().gotoRoom("Roo_TitleMenu");
  h->step(2);
  EXPECT_FALSE(rt().audio().isPlaying(run_snd::tutorialTheme()));
}

TEST(FirstBoard, TutorialLeavesFiveCellsEmpty) {
  auto g = firstBoard(true);
  for (int n = 1; n <= 21; ++n) {
    bool empty = n == 5 || n == 7 || n == 12 || n == 16 || n == 20;
    EXPECT_EQ(g[n], empty ? -1 : 1) << n;
  }
}

}  // namespace
}  // namespace glorp
