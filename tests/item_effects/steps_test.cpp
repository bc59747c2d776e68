// The effect routines and the steps effects share, on the real board.
#include <algorithm>
#include <set>

#include "board/pop.h"
#include "core/effect_dispatch.h"
#include "effects_fixture.h"
#include "item_effects/effect_steps.h"
#include "item_effects/install_seams.h"
#include "items/item_engine.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "platform/rng.h"

namespace glorp::test {

GLORP_REGISTER(FixtureEnchant)

namespace {

struct Steps : EffectBoard {
  SetAsideEffectRows aside;  // the rows here stand in for the game's own
  ItemParent* item = nullptr;
  void SetUp() override {
    boot(filled(3));
    auto* im = rt().first<ItemMGMT>();
    ASSERT_NE(im, nullptr);
    item = PlaceItem(*im, 0, 1);  // a base kind
    ASSERT_NE(item, nullptr);
  }
  void TearDown() override {
    for (auto [level, kind] : {std::pair{1, 0}, {2, 68}, {1, 2}, {1, 3}}) RemoveEffectRow(level, kind);
    EffectBoard::TearDown();
  }
};

TEST_F(Steps, EachRoutineRunsOnlyTheRowsOfItsOwnLevel) {
  std::vector<std::string> ran;
  ASSERT_EQ(AddEffectRows({{1, 0, [&](ItemParent&) { ran.push_back("base 0"); }},
                           {2, 68, [&](ItemParent&) { ran.push_back("upgraded 68"); }},
                           {1, 1, [&](ItemParent&) { ran.push_back("food 1"); }},   // a food: no place
                           {2, 0, [&](ItemParent&) { ran.push_back("wrong 0"); }},  // base kind upgraded
                           {1, 0, [&](ItemParent&) { ran.push_back("twice 0"); }}}),
            2);
  struct Case {
    bool upgraded;
    int kind;
    std::vector<std::string> expect;
  };
  const Case cases[] = {
      {false, 0, {"base 0"}}, {true, 68, {"upgraded 68"}}, {true, 0, {}}, {false, 68, {}}, {false, 1, {}},
      {false, 2, {}},  // a kind with a place but no row yet
  };
  InstallItemEffectsSeams();
  for (const Case& c : cases) {
    ran.clear();
    RunItemEffect(*item, c.kind, c.upgraded);  // through the item engine's seam
    EXPECT_EQ(ran, c.expect) << "kind " << c.kind << (c.upgraded ? " upgraded" : "");
  }
}

// Every kind with a place in a routine has its row, and nothing else does.
TEST(EffectRowsOfTheGame, FillEveryPlaceOfBothRoutines) {
  InstallItemEffectsSeams();
  std::vector<std::string> wrong;
  for (int level : {1, 2})
    for (int kind = 0; kind <= 183; ++kind)
      if (HasEffectEntry(level, kind) != HasEffectRow(level, kind))
        wrong.push_back(std::to_string(level) + ":" + std::to_string(kind));
  EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
}

TEST_F(Steps, AFiringItemRunsItsRowBeforeItsFiringIsCounted) {
  std::vector<double> seen;  // the item's count of earlier firings, as its effect saw it
  AddEffectRows({{1, 0, [&](ItemParent& self) {
                    seen.push_back(self.RndFireNum);
                    PopPeg(rt().first<ParPeg>(), "", 0);
                  }}});
  InstallItemEffectsSeams();
  PushItemToken(*item, 1, 1);
  PushItemToken(*item, 2, 1);
  h->step(5);
  EXPECT_EQ(seen, (std::vector<double>{0, 1}));
  EXPECT_EQ(item->RndFireNum, 2);
  EXPECT_EQ(l().PegsHit, 2) << "both firings popped";
  // No ball in play: the token is used up and the row does not run.
  GameMode = 0;
  PushItemToken(*item, 1, 1);
  h->step(2);
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(Steps, AReplayRunsAsTheReplayingItemOneLevelDeep) {
  std::vector<std::pair<int, Id>> ran;  // (kind, the item it ran as)
  AddEffectRows({{1, 2,
                  [&](ItemParent& self) {
                    ran.push_back({2, self.id()});
                    EXPECT_FALSE(ReplayItemEffect(self, 3)) << "a replay inside a replay is refused";
                  }},
                 {1, 3, [&](ItemParent& self) {
                    ran.push_back({3, self.id()});
                  }}});
  EXPECT_TRUE(ReplayItemEffect(*item, 2));
  EXPECT_FALSE(ReplayItemEffect(*item, 43)) << "the replaying kinds are never replayed";
  EXPECT_TRUE(ReplayItemEffect(*item, 3));
  const std::vector<std::pair<int, Id>> expect = {{2, item->id()}, {3, item->id()}};
  EXPECT_EQ(ran, expect);
}

TEST_F(Steps, PegChoicesOnSmallBoards) {
  // All pegs dead: the shuffle finds none, the tries keep their 21st draw.
  std::vector<ParPeg*> pegs;
  for (Entity* e : rt().all(ParPeg::classInfo())) pegs.push_back(static_cast<ParPeg*>(e));
  ASSERT_EQ(pegs.size(), 21u);
  for (ParPeg* p : pegs) p->PegDead = true;
  Rng script(0);
  ASSERT_TRUE(script.restoreState(rt().rng().saveState()));
  std::int64_t last = -1;
  for (int i = 0; i < 21; ++i) last = script.irandomRange(0, 20);
  EXPECT_EQ(RandomLivePegByTries(), pegs[static_cast<std::size_t>(last)]);
  EXPECT_EQ(rt().rng().saveState(), script.saveState()) << "exactly 21 draws";
  EXPECT_EQ(RandomLivePegByShuffle(), nullptr);
  EXPECT_EQ(LowestLivePeg(), nullptr);
  EXPECT_EQ(HighestLivePeg(), nullptr);
  EXPECT_EQ(LowestLivePegByCells(), nullptr);

  // One live peg: every choice finds it; the tries stop at their first live draw.
  pegs[7]->PegDead = false;
  EXPECT_EQ(RandomLivePegByShuffle(), pegs[7]);
  EXPECT_EQ(ShuffledLivePegs(5).size(), 1u);
  EXPECT_EQ(LowestLivePeg(), pegs[7]);
  EXPECT_EQ(HighestLivePeg(), pegs[7]);
  EXPECT_EQ(LowestLivePegByCells(), pegs[7]);
  for (ParPeg* p : pegs) p->PegDead = false;
  ASSERT_TRUE(script.restoreState(rt().rng().saveState()));
  const std::int64_t first = script.irandomRange(0, 20);
  EXPECT_EQ(RandomLivePegByTries(), pegs[static_cast<std::size_t>(first)]);
  EXPECT_EQ(rt().rng().saveState(), script.saveState()) << "one draw when it is live";

  // Ties in value: creation order for the lowest, the lower cell for the cell scan. A peg
  // replaced on cell 1 comes last in creation order but first among the cells.
  ParPeg* onFirstCell = pegOn(1);
  SpawnPeg(1, onFirstCell, 3);
  ParPeg* fresh = pegOn(1);
  ASSERT_NE(fresh, onFirstCell);
  EXPECT_NE(LowestLivePeg(), fresh);
  EXPECT_EQ(LowestLivePeg(), rt().first<ParPeg>());
  EXPECT_EQ(HighestLivePeg(), rt().first<ParPeg>());
  EXPECT_EQ(LowestLivePegByCells(), fresh);
  // A strictly lower value wins wherever it stands.
  pegOn(9)->PegNum = 2;
  EXPECT_EQ(LowestLivePeg(), pegOn(9));
  EXPECT_EQ(LowestLivePegByCells(), pegOn(9));

  // The board-clear flag stops the guarded shuffle only.
  l().BoardClearUncon = 1;
  EXPECT_EQ(RandomLivePegByShuffle(), nullptr);
  EXPECT_TRUE(ShuffledLivePegs(3).empty());
  EXPECT_NE(RandomLivePegByShuffle(false), nullptr);
  EXPECT_EQ(ShuffledLivePegs(3, false).size(), 3u);
  l().BoardClearUncon = 0;
  // A filter narrows the list.
  ParPeg* low = RandomLivePegByShuffle(true, [](const ParPeg& p) { return p.PegNum == 2; });
  EXPECT_EQ(low, pegOn(9));
}

TEST_F(Steps, EveryLivePegVisitsASnapshotOnce) {
  pegOn(4)->PegDead = true;
  std::set<Id> visited;
  int visits = 0;
  ForEveryLivePeg([&](ParPeg& p) {
    ++visits;
    visited.insert(p.id());
    // Doubling replaces the peg by a new entity, which must not be visited in turn.
    DoublePeg(&p);
  });
  EXPECT_EQ(visits, 20);
  EXPECT_EQ(visited.size(), 20u);
  EXPECT_EQ(l().CounterPegsDub, 20);
}

TEST_F(Steps, PointsRules) {
  struct Fraction {
    double p, value, expect;
  };
  const Fraction fractions[] = {
      {0.5, 1, 1},        // raised to 1
      {0.5, 3, 2},        // 1.5 to even
      {0.5, 5, 2},        // 2.5 to even
      {0.25, 10, 2},      // 2.5 to even
      {1.1, 8, 9},        // 8.8
      {0.5, 3e9, 1.5e9},  // at the cut-off and above: unrounded
      {0.3, 3.5e9, 1.05e9},
  };
  for (const Fraction& f : fractions)
    EXPECT_DOUBLE_EQ(FractionOfPeg(f.p, f.value), f.expect) << f.p << " of " << f.value;

  // Multiplying: the added amount follows the score at that moment.
  l().PotentialNum = 0;
  MultiplyScore(*item, 1.2, false, false);
  EXPECT_EQ(l().PotentialNum, 0);
  l().PotentialNum = 1000;
  MultiplyScore(*item, 1.2, true, true);
  EXPECT_EQ(l().PotentialNum, 1200);
  MultiplyScore(*item, 0.5, false, false);
  EXPECT_EQ(l().PotentialNum, 600);

  // Per-firing amounts scale with the firings before this one.
  l().PotentialNum = 0;
  item->RndFireNum = 0;
  AddPerFiring(*item, 3, item->id());
  EXPECT_EQ(l().PotentialNum, 3);
  item->RndFireNum = 4;
  AddPerFiring(*item, 3, item->id());
  EXPECT_EQ(l().PotentialNum, 18);
}

TEST_F(Steps, HalvingCountRaisesTheHalvingEventsWithoutAPeg) {
  for (int i = 0; i < 10; ++i) HalvingCount();
  EXPECT_EQ(l().CounterPegsHaf, 10);
  const std::map<std::string, int> expect = {{"PegHalved", 10}, {"PegHalve2", 5}, {"PegHalve3", 3},
                                             {"PegHalve4", 2},  {"PegHalve5", 2}, {"PegHalve10", 1}};
  for (auto& [name, n] : expect) EXPECT_EQ(raised[name], n) << name;
  for (Entity* e : rt().all(ParPeg::classInfo())) EXPECT_EQ(static_cast<ParPeg*>(e)->MyPegID, 3);
}

TEST_F(Steps, TheCellScanReachesEveryCellAndHandsBackTheOneItFound) {
  // The board is all 4s; one lower peg on the first, a middle and the last cell.
  for (int n : {1, 11, 21}) {
    SCOPED_TRACE(n);
    ParPeg* p = pegOn(n);
    ASSERT_NE(p, nullptr);
    const double was = p->PegNum;
    p->PegNum = 2;
    int cell = 0;
    EXPECT_EQ(LowestLivePegByCells(0, &cell), p);
    EXPECT_EQ(cell, n);
    p->PegNum = was;
  }
}

TEST_F(Steps, APegKilledByAnEarlierVisitIsPassedOver) {
  // The first visit pops the snapshot's last peg at 1, as a blast among the visits would.
  std::vector<Entity*> pegs = rt().all(ParPeg::classInfo());
  ASSERT_EQ(pegs.size(), 21u);
  auto* last = static_cast<ParPeg*>(pegs.back());
  last->PegNum = 1;
  std::vector<Id> visited;
  ForEveryLivePeg([&](ParPeg& p) {
    visited.push_back(p.id());
    if (visited.size() == 1) PopPeg(last, "", 0);
  });
  ASSERT_TRUE(last->PegDead);
  EXPECT_EQ(visited.size(), 20u);
  EXPECT_EQ(std::count(visited.begin(), visited.end(), last->id()), 0);
}

}  // namespace
}  // namespace glorp::test
