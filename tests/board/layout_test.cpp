/*
 * Checks how the 21 cells are laid out on a five by five lattice and how they keep pegs in step
 * with the model. A layout leaves out four spots; the cells take the others, and in the main room
 * they register themselves with the run controller. From then on each cell creates its own peg
 * from Grid in its update, so tests change the model or remove pegs and then step.
 */
#include <map>
#include <set>

#include "board/board_fixture.h"
#include "board/ladder.h"

namespace glorp::test {
namespace {

// The spots each layout leaves out, (column, row), as the layout table lists them.
const std::map<int, std::set<std::pair<int, int>>> kLeftOut = {
    {1, {{1, 1}, {5, 1}, {1, 5}, {5, 5}}}, {2, {{3, 1}, {1, 3}, {5, 3}, {3, 5}}},
    {3, {{1, 1}, {3, 1}, {5, 1}, {3, 2}}}, {4, {{2, 1}, {3, 1}, {4, 1}, {3, 2}}},
    {5, {{2, 1}, {4, 1}, {2, 2}, {4, 2}}}, {6, {{1, 1}, {2, 1}, {4, 1}, {5, 1}}},
    {7, {{2, 1}, {4, 1}, {1, 2}, {5, 2}}}, {8, {{3, 1}, {3, 2}, {3, 4}, {3, 5}}},
};

TEST(LayoutTable, EveryLayoutUsesTheOther21SpotsInReadingOrder) {
  for (const auto& [layout, out] : kLeftOut) {
    auto spots = layoutSpots(layout);
    std::vector<std::pair<int, int>> expected;
    // Rows form the outer loop, so cells are numbered left to right and then down. Layout 1 leaves
    // out the corners, which makes (2,1) cell 1 and (1,2) cell 4.
    for (int r = 1; r <= 5; ++r)
      for (int c = 1; c <= 5; ++c)
        if (!out.count({c, r})) expected.push_back({c, r});
    ASSERT_EQ(expected.size(), 21u);
    for (int n = 1; n <= 21; ++n) {
      EXPECT_EQ(spots[n].column, expected[n - 1].first) << "layout " << layout << " cell " << n;
      EXPECT_EQ(spots[n].row, expected[n - 1].second) << "layout " << layout << " cell " << n;
    }
  }
}

using LayoutRoom = BoardFixture;

TEST_F(LayoutRoom, MainRoomPlacesAndRegistersEveryCell) {
  boot(filledGrid(-1));
  LvlMGMT& l = lvlm();
  EXPECT_EQ(l.GridX[0], -1);
  EXPECT_EQ(l.GridY[0], -1);
  std::set<double> xs, ys;
  for (int n = 1; n <= 21; ++n) {
    GridCell* c = cellOf(n);
    ASSERT_NE(c, nullptr) << "cell " << n << " is not registered";
    EXPECT_EQ(c->GridVal, n);
    // Column 1 is at 725 and each further column adds 110, so column 3 is at 945; rows work the
    // same way from 546.
    EXPECT_EQ(c->x, 725 + 110 * (c->CellCoordX - 1));
    EXPECT_EQ(c->y, 546 + 110 * (c->CellCoordY - 1));
    EXPECT_EQ(l.GridX[n], c->x);
    EXPECT_EQ(l.GridY[n], c->y);
    xs.insert(c->x);
    ys.insert(c->y);
  }
  // Each layout still has a cell in every column and every row, so all five positions must turn up
  // on both axes.
  EXPECT_EQ(xs.size(), 5u);
  EXPECT_EQ(ys.size(), 5u);
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(l.RealGridX[i], kLatticeX[i - 1]);
    EXPECT_EQ(l.RealGridY[i], kLatticeY[i - 1]);
  }
  EXPECT_EQ(h->count("ParPeg"), 0) << "an empty model gets no pegs";
}

TEST_F(LayoutRoom, MainRoomDrawsTheFirstSevenLayoutsEvenly) {
  boot(filledGrid(-1));
  std::map<int, int> seen;
  // 1400 draws over seven layouts give 200 each on average. The tolerance of 70 is more than five
  // standard deviations (about 13), so an even draw stays well inside it.
  const int draws = 1400;
  for (int i = 0; i < draws; ++i) {
    auto* lay = rt().create<Layout>(0, 0, "GAME");
    lay->setUp();
    ++seen[static_cast<int>(lay->GridLayout)];
    lay->destroy();
  }
  EXPECT_EQ(seen.size(), 7u);
  for (const auto& [layout, n] : seen) {
    EXPECT_GE(layout, 1);
    EXPECT_LE(layout, 7);
    EXPECT_NEAR(n, draws / 7, 70) << "layout " << layout;
  }
}

TEST_F(LayoutRoom, TutorialAlwaysUsesLayoutOneAndLeavesTheRegistryAlone) {
  boot(filledGrid(-1), "Roo_Main");
  // The ids are copied before the room change, to show that the tutorial's own cells do not
  // overwrite them.
  std::vector<Id> mainCells(lvlm().GridInst.begin(), lvlm().GridInst.end());
  h->world().gotoRoom("Roo_Tutorial");
  h->step(2);
  ASSERT_EQ(h->room(), "Roo_Tutorial");
  EXPECT_EQ(std::vector<Id>(lvlm().GridInst.begin(), lvlm().GridInst.end()), mainCells);
  auto spots = layoutSpots(1);
  int matched = 0;
  for (Entity* e : h->all("GridCell")) {
    auto* c = static_cast<GridCell*>(e);
    int n = static_cast<int>(c->GridVal);
    EXPECT_EQ(c->CellCoordX, spots[n].column);
    EXPECT_EQ(c->CellCoordY, spots[n].row);
    // The registry still has the old ids, which no longer lead to an entity, so code running in
    // the tutorial can't reach cells through GridInst.
    EXPECT_EQ(rt().find(lvlm().GridInst[n]), nullptr) << "the main room's cells are gone";
    ++matched;
  }
  // Without this count the loop above would also pass with no cells at all.
  EXPECT_EQ(matched, 21);
}

TEST_F(LayoutRoom, CellsKeepExactlyOnePegPerOccupiedCell) {
  auto grid = filledGrid(3);
  grid[4] = -1;  // cell 5 empty in the model
  boot(grid);
  settleBoard();
  EXPECT_EQ(h->count("ParPeg"), 20);
  EXPECT_EQ(pegOn(5), nullptr);
  ParPeg* p = pegOn(1);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->MyPegID, 3);
  EXPECT_EQ(p->PegNum, 4);
  EXPECT_TRUE(p->visible);

  // A peg that goes is put back in the cell's next update, shown at once.
  p->destroy();
  h->step();
  ParPeg* again = pegOn(1);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->MyPegID, 3);
  h->step();
  EXPECT_TRUE(again->visible);
  EXPECT_EQ(h->count("ParPeg"), 20);

  // A dead cell refuses every new peg until settlement.
  GridCell* c = cellOf(2);
  // Set before the peg is destroyed, as the cell would otherwise refill itself in its next update.
  c->TempDead = true;
  pegOn(2)->destroy();
  h->step(3);
  EXPECT_EQ(pegOn(2), nullptr);
  EXPECT_EQ(h->count("ParPeg"), 19);
}

TEST_F(LayoutRoom, RefreshRebuildsFromTheModelAndCountAllPegsSumsIt) {
  auto grid = filledGrid(1);
  grid[20] = 2;
  boot(grid);
  settleBoard();
  // A peg counts for its own value plus that of all rungs below it, which is twice its value less
  // 1 here. Twenty pegs of rung 1 give 20 and the one of rung 2 gives 2 + 1, so 23.
  EXPECT_EQ(CountAllPegs(), 23);
  lvlm().Grid[3] = 30;
  // Cell 3 loses its 1, leaving 22 for the others, and adds the sum for rung 30.
  EXPECT_EQ(CountAllPegs(), 22 + 2 * 536870912.0 - 1);
  std::vector<double> model = lvlm().Grid;
  std::set<Id> before;
  // Ids are noted so that the pegs standing afterwards can be shown to be new ones, not survivors.
  for (Entity* e : h->all("ParPeg")) before.insert(e->id());
  rt().createAtDepth<SafetyGridRefresh>(0, 0, 100);
  // The refresh does its work while being created and is gone again before any step. The board
  // then has no pegs until the cells update.
  EXPECT_EQ(h->count("SafetyGridRefresh"), 0);
  EXPECT_EQ(h->count("ParPeg"), 0);
  h->step();
  EXPECT_EQ(lvlm().Grid, model);
  EXPECT_EQ(h->count("ParPeg"), 21);
  for (Entity* e : h->all("ParPeg")) EXPECT_FALSE(before.count(e->id()));
  EXPECT_EQ(pegOn(3)->MyPegID, 30);
  for (auto& g : lvlm().Grid) g = -1;
  EXPECT_EQ(CountAllPegs(), 0);
}

}  // namespace
}  // namespace glorp::test
