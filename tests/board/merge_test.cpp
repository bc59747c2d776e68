#include "board/merge.h"

#include <algorithm>
#include <map>
#include <string>

#include "board/board_fixture.h"

namespace glorp::test {
namespace {

struct Merge : BoardFixture {
  MergeMGMT& mgr() { return *h->first<MergeMGMT>(); }
  // Enters the board room with an empty board, so nothing merges until asked.
  void ready() {
    boot(filledGrid(-1), "Roo_Main", 8, 7, true);
    h->step(3);
  }
  // Writes the model directly and then has the pegs rebuilt from it; the three steps let the cells
  // create them before a pass begins.
  void lay(const std::map<int, int>& cells) {
    for (int n = 1; n <= 21; ++n) lvlm().Grid[n] = -1;
    for (auto [n, id] : cells) lvlm().Grid[n] = id;
    SafetyPegRefresh();
    h->step(3);
  }
  void runPass() {
    mgr().setTimer(1, 1);
    h->step(2);
    // Flights are waited for with a limit of 40 steps, so a flight that never lands fails the
    // later checks instead of hanging the test.
    for (int i = 0; i < 40 && h->count("FakePegPar") > 0; ++i) h->step();
    h->step(2);
  }
  std::vector<int> ids() {
    std::vector<int> v;
    for (int n = 1; n <= 21; ++n)
      if (lvlm().Grid[n] >= 1) v.push_back(static_cast<int>(lvlm().Grid[n]));
    std::sort(v.begin(), v.end());
    return v;
  }
};

TEST_F(Merge, PairsFormOutsideInAndLandWhereTheMethodSays) {
  struct Case {
    const char* why;
    double method, round;
    std::map<int, int> board;
    std::map<int, int> exact;  // cells checked exactly (-1 empty)
    std::vector<int> ids;      // every id left on the board
    int flights;
  };
  // Twenty different ids on cells 1 to 20, cell 21 empty: nothing pairs.
  std::map<int, int> twenty;
  std::vector<int> twentyIds;
  for (int n = 1; n <= 20; ++n) {
    twenty[n] = n + 2;
    twentyIds.push_back(n + 2);
  }
  const Case cases[] = {
      {"ascending: the higher cell flies down",
       0,
       1,
       {{2, 3}, {5, 3}, {9, 3}, {14, 3}},
       {{2, 4}, {5, 4}, {9, -1}, {14, -1}},
       {4, 4},
       2},
      {"descending: the lower cell flies up",
       1,
       1,
       {{2, 3}, {5, 3}, {9, 3}, {14, 3}},
       {{14, 4}, {9, 4}, {2, -1}, {5, -1}},
       {4, 4},
       2},
      {"ids from 100 wait for a descending pass", 0, 1, {{3, 104}, {12, 104}}, {}, {104, 104}, 2},
      {"descending merges them", 1, 1, {{3, 104}, {12, 104}}, {{12, 105}, {3, -1}}, {105}, 1},
      {"the top rung stays the top rung", 1, 1, {{3, 111}, {12, 111}}, {{12, 111}, {3, -1}}, {111}, 1},
      {"ids up to 99 merge on an ascending pass", 0, 1, {{3, 99}, {12, 99}}, {{3, 100}, {12, -1}}, {100}, 1},
      {"lower pegs rise to the floor first",
       0,
       23,
       {{1, 3}, {2, 4}, {3, 4}, {4, 5}},
       {{1, 6}, {2, 6}, {3, -1}, {4, -1}},
       {6, 6},
       2},
      {"far into endless the floor stops at the top rung",
       1,
       600,
       {{3, 50}, {12, 111}},
       {{12, 111}, {3, -1}},
       {111},
       1},
      {"the odd middle peg hops to an empty cell",
       0,
       1,
       {{1, 6}, {8, 6}, {20, 6}},
       {{1, 7}, {8, -1}},
       {6, 7},
       2},
      {"one empty cell takes one hop, the first unpaired peg's",
       0,
       1,
       twenty,
       {{1, -1}, {21, 3}},
       twentyIds,
       1},
  };
  for (const Case& c : cases) {
    ready();
    CurrentRnd = c.round;
    lay(c.board);
    mgr().MergeMethod = c.method;
    mgr().setTimer(1, 1);
    h->step();
    EXPECT_EQ(h->count("FakePegPar"), c.flights) << c.why;
    EXPECT_EQ(h->played("snd_PegMerge"), 1) << c.why;
    EXPECT_EQ(mgr().MergeMethod, 1 - c.method) << c.why;
    for (int i = 0; i < 40 && h->count("FakePegPar") > 0; ++i) h->step();
    h->step(2);
    for (auto [n, id] : c.exact) EXPECT_EQ(lvlm().Grid[n], id) << c.why << ": cell " << n;
    EXPECT_EQ(ids(), c.ids) << c.why;
    // The pegs standing match the model.
    for (int n = 1; n <= 21; ++n) {
      ParPeg* p = pegOn(n);
      if (lvlm().Grid[n] >= 1) {
        ASSERT_NE(p, nullptr) << c.why << ": cell " << n;
        EXPECT_EQ(p->MyPegID, lvlm().Grid[n]) << c.why << ": cell " << n;
      } else {
        EXPECT_EQ(p, nullptr) << c.why << ": cell " << n;
      }
    }
  }
}

// The floor rises a rung after every fifth round. A round that carries on to a venue (round
// 5 does) freezes the board, so only the model is read here.
TEST_F(Merge, TheFloorRisesARungAfterEveryFifthRound) {
  struct Case {
    double round;
    std::map<int, int> board, after;
  };
  const Case cases[] = {
      {5, {{1, 1}, {2, 1}, {3, 2}, {4, 2}}, {{1, 2}, {2, -1}, {3, 3}, {4, -1}}},  // still rung 1
      {6, {{1, 1}, {2, 1}, {3, 2}, {4, 2}}, {{1, 3}, {2, 3}, {3, -1}, {4, -1}}},  // the 1s pair with the 2s
      {10, {{1, 2}, {2, 2}, {3, 3}, {4, 3}}, {{1, 3}, {2, -1}, {3, 4}, {4, -1}}},
      {11, {{1, 2}, {2, 2}, {3, 3}, {4, 3}}, {{1, 4}, {2, 4}, {3, -1}, {4, -1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("round " + std::to_string(static_cast<int>(c.round)));
    ready();
    CurrentRnd = c.round;
    lay(c.board);
    mgr().MergeMethod = 0;
    runPass();
    for (auto [n, id] : c.after) EXPECT_EQ(lvlm().Grid[n], id) << "cell " << n;
  }
}

TEST_F(Merge, APassWithNothingToPairStillCarriesTheRoundOn) {
  ready();
  std::map<int, int> distinct;
  // Ids 3 to 23, each used once, fill the board. Nothing can pair, and with no empty cell nothing
  // can hop either.
  for (int n = 1; n <= 21; ++n) distinct[n] = n + 2;
  CurrentRnd = 3;
  lay(distinct);
  lvlm().BonusRestocks = 1;
  double restocks = lvlm().RestockCount;
  mgr().setTimer(1, 1);
  h->step();
  EXPECT_EQ(h->count("FakePegPar"), 0);
  EXPECT_EQ(h->played("snd_PegMerge"), 1);
  h->step(2);
  // Every peg stays and the next restock has been played.
  for (auto [n, id] : distinct) EXPECT_EQ(lvlm().Grid[n], id);
  EXPECT_EQ(lvlm().RestockCount, restocks + 1);
}

TEST_F(Merge, TheFirstBoardMergesAscendingAndTheMethodAlternates) {
  // The opening board: id 1 everywhere but a 2 on cell 14.
  std::array<int, 21> first = filledGrid(1);
  // Index 13 is cell 14, because the array starts at cell 1. That leaves twenty pegs of id 1, or
  // ten pairs.
  first[13] = 2;
  boot(first, "Roo_Main", 8, 7, true);
  settleBoard();
  for (int i = 0; i < 40 && h->count("FakePegPar") > 0; ++i) h->step();
  h->step(2);
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(lvlm().Grid[n], 2) << n;
  // Ten merged pegs and the original 2 make eleven. The unpaired one may have hopped, so it is
  // counted over the whole board and not looked for on cell 14.
  EXPECT_EQ(std::count(lvlm().Grid.begin() + 1, lvlm().Grid.end(), 2.0), 11);
  EXPECT_EQ(mgr().MergeMethod, 1);
  runPass();
  EXPECT_EQ(mgr().MergeMethod, 0);
}

// The lesson's board room keeps its cells out of the registry, yet its merges play out on
// the board as they do in a run: the moving peg leaves its cell and the merged one stands
// where the pair met, matching the model; the odd peg stays where it is.
TEST_F(Merge, TheLessonsBoardShowsEachMergeItsModelMakes) {
  std::array<int, 21> board = filledGrid(-1);
  board[2] = board[13] = 3;  // cells 3 and 14 pair
  board[7] = 5;              // cell 8 stands alone
  boot(board, "Roo_Tutorial", 8, 7, true);
  TutSeq = 20;
  auto standing = [&](int n) {
    std::vector<double> rungs;
    for (Entity* c : h->all("GridCell")) {
      if (static_cast<GridCell*>(c)->GridVal != n) continue;
      for (Entity* p : rt().instancesAt(ParPeg::classInfo(), c->x, c->y))
        rungs.push_back(static_cast<ParPeg*>(p)->MyPegID);
    }
    return rungs;
  };
  // The first board falls in and its own pass (ascending) merges the pair.
  for (int i = 0; i < 80 && !(lvlm().Grid[14] == -1 && h->count("FakePegPar") == 0); ++i) h->step();
  h->step(2);
  TutSeq = -1;
  ASSERT_EQ(lvlm().Grid[3], 4);
  ASSERT_EQ(lvlm().Grid[14], -1);
  EXPECT_EQ(standing(3), std::vector<double>{4});
  EXPECT_TRUE(standing(14).empty()) << "the moving peg stayed behind";
  EXPECT_EQ(standing(8), std::vector<double>{5});
  EXPECT_EQ(lvlm().Grid[8], 5);
}

TEST_F(Merge, UnpairedPegsStayPutInTheTutorial) {
  ready();
  // In the merge cases above, the same three pegs make the middle one hop; with this tutorial step
  // set it has to stay on cell 8. The value is put back once the pass is over.
  TutSeq = 20;
  lay({{1, 6}, {8, 6}, {20, 6}});
  mgr().MergeMethod = 0;
  runPass();
  TutSeq = -1;
  EXPECT_EQ(lvlm().Grid[1], 7);
  EXPECT_EQ(lvlm().Grid[8], 6);
  EXPECT_EQ(lvlm().Grid[20], -1);
}

}  // namespace
}  // namespace glorp::test
