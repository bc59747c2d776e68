/*
 * Checks how a round's goal comes out of the board's worth, the shops passed, the round number and
 * the prestige level. The first tests call the factor and table functions directly; the later ones
 * boot a board, write the inputs into the run record and let an RGCalc entity publish the result
 * to both Goal and the RoundGoal table.
 */
#include <gtest/gtest.h>

#include "core/shared.h"
#include "modes/prestige.h"
#include "modes/supervisors.h"
#include "run/flow_fixture.h"
#include "run/round_goals.h"
#include "run/run_start.h"

namespace glorp {
namespace {

using test::FlowFixture;

TEST(GoalFactor, DividesBelowNineShopsThenMultiplies) {
  struct Case {
    double shops, round, expected;
  } cases[] = {
      {0, 5, 23 / 4.25},  {1, 5, 23 / 3.0},    {8, 30, 23 / 1.1},  {9, 30, 23},
      {10, 30, 23 * 1.1}, {16, 70, 23 * 1.95}, {17, 70, 23 * 2.0}, {3, 81, 23 * 2.6},
  };
  auto mult = makeRoundGoalMult();
  for (const Case& c : cases)
    EXPECT_NEAR(goalFactorGoal(23, c.shops, c.round, mult[static_cast<int>(c.round)]), c.expected, 1e-9)
        << c.shops << " shops, round " << c.round;
}

TEST(GoalTables, RoundOneAndTheTutorial) {
  auto normal = makeRoundGoals(81, false);
  ASSERT_EQ(normal.size(), 81u);
  EXPECT_EQ(normal[1], 8);
  EXPECT_EQ(normal[2], -1);
  EXPECT_EQ(normal[80], -1);
  auto tut = makeRoundGoals(81, true);
  EXPECT_EQ(std::vector<double>(tut.begin() + 1, tut.begin() + 7),
            (std::vector<double>{4, 45, 100, 200, 420, 0}));
  auto mult = makeRoundGoalMult();
  EXPECT_EQ(mult.size(), 1500u);
  // Past round 80 the multiplier is 2 * 1.3^(round - 80): round 82 gives 2 * 1.69 = 3.38, and
  // round 100 has the exponent 20.
  EXPECT_NEAR(mult[82], 3.38, 1e-9);
  EXPECT_NEAR(mult[100], 2 * std::pow(1.3, 20), 1e-6);
}

struct RGCalcFx : FlowFixture {
  // Computes the goal of `round` over the board model `grid` and returns it.
  double goalFor(const std::array<int, 21>& grid, double round, double shops, double preset) {
    for (int n = 1; n <= 21; ++n) L().Grid[n] = grid[n - 1];
    CurrentRnd = round;
    L().ShopsHit = shops;
    // A round beyond the table needs it grown first; the new cells get -1, which marks a goal not
    // yet set.
    if (L().RoundGoal.size() <= round) L().RoundGoal.resize(static_cast<std::size_t>(round) + 1, -1);
    L().RoundGoal[static_cast<std::size_t>(round)] = preset;
    L().RGReady = 0;
    rt().createAtDepth<RGCalc>(0, 0, 100);
    // Creating RGCalc computes nothing yet. The goal appears during the next step, when RGReady
    // turns 1 and the entity removes itself.
    EXPECT_EQ(L().RGReady, 0);
    h->step();
    EXPECT_EQ(L().RGReady, 1);
    EXPECT_FALSE(rt().exists<RGCalc>());
    EXPECT_EQ(Goal, L().RoundGoal[static_cast<std::size_t>(round)]);
    return Goal;
  }
};

TEST_F(RGCalcFx, GoalFromTheBoardAndTheShopsPassed) {
  enter(test::boardOf(1));
  waitBoard();
  auto board = test::boardOf(1);
  board[13] = 2;  // worth 23: twenty pegs of 1 and one of 2
  auto empty = board;
  empty.fill(-1);
  // With no shop passed, 23 / 4.25 = 5.41 rounds to 5. At round 81 the preset 7 is replaced by 23
  // * 2.6 = 59.8, rounded to 60.
  struct Case {
    const char* what;
    std::array<int, 21> grid;
    double round, shops, preset, expected;
  } cases[] = {
      {"no shop passed", board, 2, 0, -1, 5},
      {"a goal already set stays", board, 3, 0, 40, 40},
      {"nine shops", board, 30, 9, -1, 23},
      {"past round 80 the board always decides", board, 81, 3, 7, std::round(23 * 2.6)},
      {"an empty board still asks for a point", empty, 4, 0, -1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(goalFor(c.grid, c.round, c.shops, c.preset), c.expected);
  }
}

TEST_F(RGCalcFx, TheImmortalSupervisorRaisesGoalsWithThePrestigeLevel) {
  enter(test::boardOf(1));
  waitBoard();
  const auto board = test::boardOf(1);
  // Each prestige level adds 0.6 of the preset: level 2 turns 40 into 40 * 2.2 = 88. At level 5
  // the factor is 4, so 0.625 gives 2.5, which becomes 2, and 0.875 gives 3.5, which becomes 4.
  struct Case {
    bool sv10;
    double prestige, preset, expected;
  } cases[] = {
      {true, 0, 40, 40},  {true, 1, 40, 64},   {true, 2, 40, 88},
      {true, 1, 7, 11},   // 11.2 rounds down
      {true, 3, 9, 25},   // 25.2
      {true, 5, 0.625, 2}, {true, 5, 0.875, 4},  // halves go to the even neighbour
      {false, 2, 40, 40},  // the level means nothing without the supervisor
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sv10 << " level " << c.prestige << " goal " << c.preset);
    // The previous case's supervisor has to go first, or the last row would still see its goal
    // raised.
    destroyAll<SV10Manager>();
    destroyAll<PrestigeIndic>();
    h->step();
    if (c.sv10) rt().create<SV10Manager>(0, 0, "GAME");
    Prestige = c.prestige;
    EXPECT_EQ(goalFor(board, 2, 0, c.preset), c.expected);
  }
}

}  // namespace
}  // namespace glorp
