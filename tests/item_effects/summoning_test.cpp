// What SummonEntity makes for each kind, what it counts and which events it raises.
#include <set>
#include <string>
#include <vector>

#include "core/lvl_mgmt.h"
#include "platform/world.h"
#include "summon_fixture.h"

namespace glorp::test {
namespace {

using Summoning = SummonBoard;

// Three variants run in turn on one board: ball in play, no ball, and board-clear flag set. Kind 2
// is left out of the table because it makes two or three quills at random; it has its own test
// below.
TEST_F(Summoning, EveryKindMakesItsSummonsAndCountsEachOnceOnlyWhenItsConditionHolds) {
  struct Case {
    int kind;
    const char* cls;  // exact class made ("" for nothing)
    int made;         // with a ball and live pegs
    int madeNoBall;   // with no ball in play
    int madeCleared;  // with the board-clear flag set
  };
  const Case table[] = {
      {1, "Smn_Quill", 1, 1, 1},
      {3, "Smn_Tack", 1, 1, 0},
      {4, "Smn_Sword", 1, 1, 0},
      {5, "Smn_ClayBall", 2, 2, 2},
      {6, "Smn_ClayPrism", 2, 2, 2},
      {7, "Smn_MeatOrb", 1, 0, 1},
      {8, "Smn_DiseaseOrb", 1, 0, 1},
      {9, "Smn_Straw", 1, 1, 1},
      {10, "Smn_Straw", 1, 1, 1},
      {11, "Smn_EggMissile", 1, 0, 1},
      {12, "Smn_OstrichEggMissile", 1, 0, 1},
      {15, "Smn_BeachBall", 1, 1, 1},
      {16, "Smn_MegaBeachBall", 1, 1, 1},
      {19, "Smn_Eggsac", 1, 1, 1},
      {13, "", 0, 0, 0},
      {14, "", 0, 0, 0},
      {17, "", 0, 0, 0},
      {18, "", 0, 0, 0},
      {0, "", 0, 0, 0},
      {20, "", 0, 0, 0},
      {-3, "", 0, 0, 0},
  };
  ready(filledGrid(3));
  for (int variant = 0; variant < 3; ++variant) {
    if (variant == 1) {
      // The step lets the ball's removal take effect. GameMode is then put back to 1, so the
      // missing ball is what separates this variant from the first.
      ball->destroy();
      h->step();
      GameMode = 1;  // the waiter has not settled yet: items may still fire
    }
    if (variant == 2) {
      // The previous variant destroyed the ball, so a new one is parked; otherwise this variant
      // would test two conditions at once.
      parkBall();
      lvlm().BoardClearUncon = 1;
    }
    for (const Case& c : table) {
      const int want = variant == 0 ? c.made : variant == 1 ? c.madeNoBall : c.madeCleared;
      const ClassInfo* cls = c.cls[0] ? ClassInfo::byName(c.cls) : nullptr;
      // Kinds 9 and 10 both make Smn_Straw, so instances are told apart by id: whatever was there
      // before the call is not counted as made by it.
      std::vector<Id> before;
      if (cls)
        for (Entity* e : rt().all(*cls)) before.push_back(e->id());
      const double counted = lvlm().CounterSummons;
      SummonEntity(c.kind, nullptr);
      int made = 0;
      if (cls)
        for (Entity* e : rt().all(*cls))
          if (e->cls().is(*cls) && std::find(before.begin(), before.end(), e->id()) == before.end()) ++made;
      EXPECT_EQ(made, want) << "kind " << c.kind << " variant " << variant;
      // CounterSummons is a running total, so the rise is compared. For kinds that make nothing
      // there is no class to look up, and this check alone shows that nothing was counted.
      EXPECT_EQ(lvlm().CounterSummons - counted, want) << "kind " << c.kind << " variant " << variant;
      for (Entity* e : rt().all(ParSmn::classInfo())) e->destroy();
      for (Entity* e : rt().all(ParProjectile::classInfo())) e->destroy();
    }
  }
}

TEST_F(Summoning, CyclicCountersRaiseTheirEventsInOrderAndAHundredStrawsLeaveTwelveAtFour) {
  ready(filledGrid(3));
  for (int i = 0; i < 5; ++i) SummonEntity(9, nullptr);
  EXPECT_EQ(events.count("5Summoned"), 1);
  events.names.clear();
  // Zeroing drops what the five straws above left in the cycles, so the sums below are exact.
  lvlm().Summon5 = lvlm().Summon12 = lvlm().Summon20 = 0;
  // The peridot gem's hundred straws in one frame.
  for (int i = 0; i < 100; ++i) {
    SummonEntity(9, nullptr);
    // The index starts at 0, so 59 is the 60th straw, and 60 is the lowest common multiple of 5,
    // 12 and 20: the first time all three cycles close on one summon.
    if (i == 59) {
      // The 60th raises all three, in the order 5, 12, 20.
      std::vector<std::string> tail(events.names.end() - 3, events.names.end());
      EXPECT_EQ(tail, (std::vector<std::string>{"5Summoned", "12Summoned", "20Summoned"}));
    }
  }
  EXPECT_EQ(events.count("5Summoned"), 20);
  EXPECT_EQ(events.count("12Summoned"), 8);
  EXPECT_EQ(events.count("20Summoned"), 5);
  // 100 is 8 times 12 plus 4, so eight events were raised and the counter stands at 4; 100 divides
  // evenly by 5, which leaves Summon5 at 0.
  EXPECT_EQ(lvlm().Summon12, 4);
  EXPECT_EQ(lvlm().Summon5, 0);
}

TEST_F(Summoning, HitMarkersNeverCountAsSummons) {
  ready(filledGrid(5));
  SummonEntity(3, nullptr);
  SummonEntity(4, nullptr);
  // Taken after both summons were counted, so a later change could only come from the hits.
  const double counted = lvlm().CounterSummons, s5 = lvlm().Summon5;
  ASSERT_TRUE(h->stepUntil([&] { return h->count("Smn_TackHit") + h->count("Smn_SwordHit") == 2; }, 60));
  EXPECT_EQ(lvlm().CounterSummons, counted);
  EXPECT_EQ(lvlm().Summon5, s5);
  EXPECT_EQ(h->count("ParSmn"), 0) << "the tack and the sword went when they struck";
  EXPECT_EQ(h->count("ParProjectile"), 2);
}

TEST_F(Summoning, TwoOrThreeQuillsOfOneRequestNeverShareAColumn) {
  ready(filledGrid(3));
  int thirds = 0;
  for (int i = 0; i < 200; ++i) {
    SummonEntity(2, nullptr);
    std::set<double> xs;
    auto quills = rt().all(Smn_Quill::classInfo());
    // A set keeps one entry per distinct column, so it is as large as the list only when no two
    // quills share an x.
    for (Entity* q : quills) xs.insert(q->x);
    ASSERT_GE(quills.size(), 2u);
    ASSERT_LE(quills.size(), 3u);
    EXPECT_EQ(xs.size(), quills.size());
    thirds += quills.size() == 3;
    // Without this the next request's quills would be counted together with these and break the
    // limit of three.
    for (Entity* q : quills) q->destroy();
  }
  // Odds of 1 in 11 over 200 requests: some, but far from all.
  EXPECT_GT(thirds, 3);
  EXPECT_LT(thirds, 50);
}

// Quills and eggs share the board's five columns out: each column gets its share, whatever
// the layout (the quills take their columns from cells 9 to 13, which differ by layout).
TEST_F(Summoning, QuillsAndEggsDropOnEachOfTheBoardsFiveColumns) {
  const auto xsOf = [](int kind) {
    std::set<double> xs;
    for (int i = 0; i < 100; ++i) {
      SummonEntity(kind, nullptr);
      for (Entity* e : rt().all(ParSmn::classInfo())) {
        xs.insert(e->x);
        e->destroy();
      }
    }
    return xs;
  };
  std::set<std::vector<double>> layouts;
  for (std::uint64_t seed = 1; seed <= 80 && layouts.size() < 7; ++seed) {
    boot(filledGrid(3), "Roo_Main", 8, seed);
    settleBoard();
    std::vector<double> spots;
    for (int n = 1; n <= 21; ++n) spots.insert(spots.end(), {lvlm().GridX[n], lvlm().GridY[n]});
    if (!layouts.insert(spots).second) continue;
    std::set<double> columns;
    for (int c = 1; c <= 5; ++c) columns.insert(lvlm().RealGridX[c]);
    ASSERT_EQ(columns.size(), 5u);
    SCOPED_TRACE("seed " + std::to_string(seed));
    EXPECT_EQ(xsOf(1), columns) << "quills";
    if (layouts.size() == 1) {
      parkBall();  // eggs need a ball in play
      EXPECT_EQ(xsOf(11), columns) << "eggs";
      EXPECT_EQ(xsOf(12), columns) << "ostrich eggs";
    }
  }
  EXPECT_EQ(layouts.size(), 7u) << "every layout of the main board met";
}

}  // namespace
}  // namespace glorp::test
