/*
 * Feeds AddNumber values, kinds and sources and checks what follows: the amount added to the
 * shot's score, the run total, the events raised, the sound, the fireworks and the floating
 * number. The fixture puts a ball in play and collects event names in a list that the tests count.
 * Expected counts build up over the calls within a test, so the order of those calls matters.
 */
#include "run/scoring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "core/shared.h"
#include "fx/floating_number.h"
#include "items/game_events.h"
#include "platform/audio.h"
#include "platform/gfx.h"
#include "platform/particles.h"
#include "support/harness.h"

namespace glorp {
namespace {

using test::Harness;

// A ball in play against a goal of 10, with every game event raised written down.
struct Scoring : ::testing::Test {
  Harness h;
  LvlMGMT* l = nullptr;
  // The event handler is a lambda without captures, so it reaches the running test's list through
  // this static pointer, which SetUp aims at the new fixture's own list.
  static std::vector<std::string>* events;
  std::vector<std::string> raised;

  void SetUp() override {
    h.step(3);
    l = lvl();
    // A failure here skips the test body, so the tests can use l without checking it.
    ASSERT_NE(l, nullptr);
    GameMode = 1;
    Goal = 10;
    TutSeq = -1;
    events = &raised;
    setGameEvFamily(GameEvFamily::Items, [](std::string_view n) { events->emplace_back(n); });
  }
  void TearDown() override {
    // The handler writes into this fixture's list, so it has to be removed before the fixture is
    // destroyed, or a later event would write through a dangling pointer.
    setGameEvFamily(GameEvFamily::Items, nullptr);
    GameMode = 0;
  }
  int count(std::string_view name) const {
    return static_cast<int>(std::count(raised.begin(), raised.end(), name));
  }
  std::vector<FlyingNumberTxt*> numbers() {
    std::vector<FlyingNumberTxt*> out;
    for (Entity* e : h.all("FlyingNumberTxt")) out.push_back(static_cast<FlyingNumberTxt*>(e));
    return out;
  }
};
std::vector<std::string>* Scoring::events = nullptr;

TEST_F(Scoring, KindsAndRoundingDecideTheAmount) {
  const double cut = 1000000000;
  struct Case {
    double value;
    const char* kind;
    double potential, total;
    double added;
  };
  // Confetti multiplies by 1.25 and Ichor_Pure by 2.25 before rounding, Eggsac adds nothing, and
  // the other kinds here, the unknown one included, leave the value as it is.
  const Case cases[] = {
      {7, "Glorp", 0, 0, 7},
      {7, "Explosion", 0, 0, 7},
      {7, "Shock", 0, 0, 7},
      {7, "Summon", 0, 0, 7},
      {7, "Snot", 0, 0, 7},
      {7, "", 0, 0, 7},
      {7, "Unheard-of", 0, 0, 7},
      {4, "Confetti", 0, 0, 5},
      {8, "Confetti", 0, 0, 10},
      {2, "Confetti", 0, 0, 2},    // 2.5 to even
      {6, "Confetti", 0, 0, 8},    // 7.5 to even
      {3, "Ichor_Pure", 0, 0, 7},  // 6.75
      {64, "Eggsac", 0, 0, 0},
      {0.4, "", 0, 0, 0},
      {0.6, "", cut - 1, 0, 1},  // still below the cut-off: rounded
      {0.6, "", 0, cut - 1, 1},  // the carried total counts toward it
      {0.6, "", cut, 0, 0.6},    // at the cut-off: kept as it is
      {1.5e9, "Confetti", 0, 0, 1.875e9},
  };
  for (const Case& c : cases) {
    // Both scores are set afresh for each case, and only the difference is compared. Doubles near
    // a billion lie about 1.2e-7 apart, hence the tolerance.
    l->PotentialNum = c.potential;
    l->TotalNum = c.total;
    AddNumber(c.value, kNone, c.kind);
    EXPECT_NEAR(l->PotentialNum - c.potential, c.added, 1e-6) << c.value << " " << c.kind;
  }
}

TEST_F(Scoring, GainsAndLossesRaiseTheirEventsAndKeepTheScoreAtZeroOrMore) {
  l->PotentialNum = 2;
  l->AllPoints = 100;
  // 2 - 5 would be -3; the score stops at 0.
  AddNumber(-5, kNone, "");
  EXPECT_EQ(l->PotentialNum, 0);
  EXPECT_EQ(l->AllPoints, 100);  // losses never reach the run total
  EXPECT_EQ(count("LosePoints"), 1);
  const auto& rec = h.world().audio().records();
  EXPECT_TRUE(std::any_of(rec.begin(), rec.end(), [](const AudioRecord& r) {
    return r.kind == AudioRecord::Kind::Play && r.sound == "snd_LosePoints";
  }));

  AddNumber(3, kNone, "");
  EXPECT_EQ(l->AllPoints, 103);
  EXPECT_EQ(count("GainPoints"), 1);
  AddNumber(0.2, kNone, "");  // rounds to 0: neither event
  AddNumber(9, kNone, "Eggsac");
  EXPECT_EQ(count("GainPoints"), 1);
  EXPECT_EQ(count("LosePoints"), 1);
}

TEST_F(Scoring, PassGoalOncePerHitAndPassGoalOnceOncePerShot) {
  const double before = h.world().particles().liveCount();
  // A pass compares whole goals before and after the hit. 35 / 10 gives 3 against 0, and the jump
  // over three goals still raises one event.
  AddNumber(35, kNone, "");  // 0 -> 3 whole goals in one hit
  EXPECT_EQ(count("PassGoal"), 1);
  EXPECT_EQ(count("PassGoalOnce"), 1);
  EXPECT_EQ(l->PassGoalOnce, 1);
  EXPECT_GT(h.world().particles().liveCount(), before);  // the fireworks

  AddNumber(2, kNone, "");  // 37: still 3
  EXPECT_EQ(count("PassGoal"), 1);
  // PassGoalOnce is still set from the first pass, so only PassGoal is raised again.
  AddNumber(10, kNone, "");  // 47: 4
  EXPECT_EQ(count("PassGoal"), 2);
  EXPECT_EQ(count("PassGoalOnce"), 1);

  AddNumber(-20, kNone, "");  // back to 2 goals: a loss never passes
  EXPECT_EQ(count("PassGoal"), 2);
}

TEST_F(Scoring, InTheEarlyTutorialAPassShowsNoFireworks) {
  TutSeq = 18;
  const double before = h.world().particles().liveCount();
  AddNumber(12, kNone, "");
  EXPECT_EQ(count("PassGoal"), 1);
  EXPECT_EQ(h.world().particles().liveCount(), before);
  // TutSeq lives outside the fixture and TearDown does not restore it.
  TutSeq = -1;
}

TEST_F(Scoring, WithoutAGoalPointsStillCountButNothingIsPassed) {
  // The event list is not emptied between the two goals, so a pass under either one would show in
  // the count.
  for (double g : {0.0, -1.0}) {
    Goal = g;
    l->PotentialNum = 0;
    AddNumber(50, kNone, "");
    EXPECT_EQ(l->PotentialNum, 50);
    EXPECT_EQ(count("PassGoal"), 0);
  }
}

TEST_F(Scoring, NothingHappensWithoutABallInPlay) {
  GameMode = 0;
  // With a real source a number could be shown, so its absence comes from GameMode alone.
  Entity* src = h.world().create<BlankObj>(500, 500, "GAME");
  AddNumber(20, src->id(), "Glorp");
  EXPECT_EQ(l->PotentialNum, 0);
  EXPECT_TRUE(raised.empty());
  EXPECT_TRUE(numbers().empty());
}

TEST_F(Scoring, TheFloatingNumberRisesFromTheSource) {
  Entity* src = h.world().create<BlankObj>(500, 500, "GAME");
  struct Case {
    double value;
    const char* kind;
    const char* text;
    int colour;
  };
  // The text carries the amount after kind and rounding: 8 Confetti reads +10. A gain that rounds
  // to 0 still shows +0, in the colour of a gain.
  const Case cases[] = {
      {8, "Confetti", "+10", rgb(255, 255, 128)},
      {0.4, "", "+0", rgb(255, 255, 128)},
      {-3, "", "-3", rgb(255, 51, 51)},
  };
  for (const Case& c : cases) {
    // Numbers from the case before are removed, so the one found below belongs to this call.
    for (FlyingNumberTxt* n : numbers()) n->destroy();
    AddNumber(c.value, src->id(), c.kind);
    const auto shown = numbers();
    ASSERT_EQ(shown.size(), 1u) << c.text;
    EXPECT_EQ(shown[0]->FlyNumVal, c.text);
    EXPECT_EQ(shown[0]->blend, c.colour) << c.text;
    EXPECT_EQ(shown[0]->FlyNumType, 1);
    EXPECT_NEAR(shown[0]->y, 490, 8);
    EXPECT_NEAR(shown[0]->x, 500, 8);
  }

  for (FlyingNumberTxt* n : numbers()) n->destroy();
  AddNumber(16, src->id(), "Eggsac");  // nothing to show
  AddNumber(16, kNone, "");            // nowhere to show it
  // The id is taken while the source still exists; AddNumber then has to cope with an id that
  // finds nothing.
  const Id gone = src->id();
  src->destroy();
  AddNumber(16, gone, "");
  EXPECT_TRUE(numbers().empty());
}

}  // namespace
}  // namespace glorp
