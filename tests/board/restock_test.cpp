/*
 * Checks how the board's empty cells are refilled: which pool a round draws from, which cells get
 * a peg, how the pegs fall and what their landing starts. After the pool table test, each test
 * boots a board, lets it settle, writes the level's restock fields by hand and calls
 * RestockPegs(true). The level's Grid holds the new ids at once, while the fallers appear over the
 * next frames and become real pegs only when they land.
 */
#include "board/restock.h"

#include <algorithm>
#include <cmath>

#include "board/board_fixture.h"
#include "board/merge.h"

namespace glorp::test {
namespace {

struct Restock : BoardFixture {
  int fallers() { return h->count("FakePeg_Restock"); }
  int pegsOfId(double id) {
    int n = 0;
    for (Entity* e : h->all("ParPeg"))
      if (static_cast<ParPeg*>(e)->MyPegID == id) ++n;
    return n;
  }
  // A board of distinct ids from 2 up, with the listed cells empty and the listed cells
  // holding id 1 (the first pool's peg).
  static std::array<int, 21> board(std::initializer_list<int> empty, std::initializer_list<int> ones) {
    // Cells count from 1 and the array from 0, so cell 4 is g[3] and starts with id 5. The ones
    // are written last, so a cell named in both lists holds id 1.
    std::array<int, 21> g{};
    for (int n = 1; n <= 21; ++n) g[n - 1] = n + 1;
    for (int n : empty) g[n - 1] = -1;
    for (int n : ones) g[n - 1] = 1;
    return g;
  }
};

TEST_F(Restock, PoolOfTheRoundJustWonGivesItsFloorPeg) {
  boot(filledGrid(2));
  settleBoard();
  LvlMGMT& l = lvlm();
  ASSERT_TRUE(l.hasRestockPools());
  // Rounds on both sides of a step: round / 5 + 1 in whole numbers gives 1 for round 4, 2 for
  // rounds 5 and 9, and 30 for round 149. From round 150 on the expected id stays 31.
  const std::pair<int, int> table[] = {{1, 1},    {4, 1},    {5, 2},    {9, 2},    {10, 3},   {149, 30},
                                       {150, 31}, {154, 31}, {155, 31}, {174, 31}, {175, 31}, {900, 31}};
  for (auto [round, id] : table) {
    // Pool 36 is the fallback when none of the 35 ranges takes the round; otherwise the first
    // match wins.
    int pool = 36;
    for (int i = 1; i <= 35; ++i)
      if (RestockPool(l.RDS1[i], l.RDS2[i], round, i) != -1) {
        pool = i;
        break;
      }
    ASSERT_EQ(l.RestockDS[pool].size(), 1u) << round;
    EXPECT_EQ(l.RestockDS[pool][0], id) << "round " << round;
  }
  EXPECT_EQ(RestockPool(5, 9, 4, 2), -1);
  EXPECT_EQ(RestockPool(5, 9, 10, 2), -1);
}

TEST_F(Restock, EvenOutPutsBackTheLastCellOnlyOnTheLastRestockBeforeAShop) {
  struct Case {
    const char* why;
    std::initializer_list<int> ones;
    double pending, shopInterval;
    std::vector<int> filled, leftEmpty;
  };
  // Pegs of the pool's id are counted over the whole board: two standing plus three empty cells
  // makes five, so cell 17 stays empty and four remain. One standing plus three makes four, so all
  // three cells are filled.
  const Case cases[] = {
      {"odd total on the last restock", {6, 12}, 0, 1, {4, 9}, {17}},
      {"even total", {6}, 0, 1, {4, 9, 17}, {}},
      {"restocks still pending", {6, 12}, 1, 1, {4, 9, 17}, {}},
      {"a shop is not next", {6, 12}, 0, 2, {4, 9, 17}, {}},
  };
  for (const Case& c : cases) {
    boot(board({4, 9, 17}, c.ones));
    settleBoard();
    LvlMGMT& l = lvlm();
    l.RestockPool = 1;
    l.BonusRestocks = c.pending;
    l.ShopInterval = c.shopInterval;
    RestockPegs(true);
    for (int n : c.filled) EXPECT_EQ(l.Grid[n], 1) << c.why << ": cell " << n;
    for (int n : c.leftEmpty) EXPECT_EQ(l.Grid[n], -1) << c.why << ": cell " << n;
    h->step(3);
    EXPECT_EQ(fallers(), static_cast<int>(c.filled.size())) << c.why;
    settleBoard();
    EXPECT_EQ(pegsOfId(1), static_cast<int>(c.ones.size() + c.filled.size())) << c.why;
    for (int n : c.leftEmpty) EXPECT_EQ(pegOn(n), nullptr) << c.why;
  }
}

TEST_F(Restock, FallersDropAtTheirSpeedAndTheTopRungsFallUnseen) {
  struct Case {
    int pool;
    double speedFactor;
    bool drawn;
  };
  const Case cases[] = {{1, 1, true}, {5, 2, true}, {32, 1, false}};
  for (const Case& c : cases) {
    boot(board({3, 8}, {}));
    settleBoard();
    LvlMGMT& l = lvlm();
    l.RestockPool = c.pool;
    l.BonusRestockSpd = c.speedFactor;
    // No shop is next, so the evening-out rule cannot leave a cell empty and both cells get a
    // faller.
    l.ShopInterval = 5;
    RestockPegs(true);
    h->step(3);
    auto all = h->all("FakePeg_Restock");
    ASSERT_EQ(all.size(), 2u) << c.pool;
    for (Entity* e : all) {
      auto* f = static_cast<FakePeg_Restock*>(e);
      EXPECT_LT(f->y, 0);
      // Whole frames at the base speed: 23..27, shortened by the batch's factor.
      double frames = (f->TarY - f->ystart) / f->FallSpd * c.speedFactor;
      // A fall of 24 base frames takes 12 at factor 2, and 12 * 2 gives 24 again; the tolerance
      // only absorbs rounding.
      EXPECT_NEAR(frames, std::round(frames), 1e-9);
      EXPECT_GE(frames, 23);
      EXPECT_LE(frames, 27);
      bool numberDrawn = false;
      for (const DrawRecord* d : h->drawsNamed("spr_PegNumber"))
        if (std::fabs(d->y - f->y) < 1e-6 && std::fabs(d->x - f->x) < 1e-6) numberDrawn = true;
      EXPECT_EQ(numberDrawn, c.drawn) << "pool " << c.pool;
    }
    settleBoard();
    EXPECT_EQ(pegOn(3)->MyPegID, l.RestockDS[c.pool][0]);
  }
}

TEST_F(Restock, TheLastLandingOrANothingToFillRestockStartsTheMergePass) {
  for (bool full : {false, true}) {
    boot(full ? board({}, {}) : board({5, 11}, {}), "Roo_Main", 8, 7, true);
    settleBoard();
    h->step(30);
    auto* m = h->first<MergeMGMT>();
    ASSERT_NE(m, nullptr);
    // Read before the restock, because the test recognises the merge pass by this value changing.
    double method = m->MergeMethod;
    lvlm().RestockPool = 3;
    lvlm().ShopInterval = 5;
    RestockPegs(true);
    h->step(3);
    if (full) {
      EXPECT_EQ(fallers(), 0);
    }
    // The limit of 40 keeps a faller that never lands from hanging the test.
    for (int i = 0; i < 40 && h->count("FakePegPar") > 0; ++i) h->step();
    h->step(2);
    EXPECT_NE(m->MergeMethod, method) << (full ? "nothing to fill" : "after the fall");
  }
}

}  // namespace
}  // namespace glorp::test
