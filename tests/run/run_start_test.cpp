#include <gtest/gtest.h>

#include "board/launcher.h"
#include "board/restock.h"
#include "run/flow_fixture.h"
#include "run/run_start.h"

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

TEST(FirstBoard, TutorialLeavesFiveCellsEmpty) {
  auto g = firstBoard(true);
  for (int n = 1; n <= 21; ++n) {
    bool empty = n == 5 || n == 7 || n == 12 || n == 16 || n == 20;
    EXPECT_EQ(g[n], empty ? -1 : 1) << n;
  }
}

}  // namespace
}  // namespace glorp
