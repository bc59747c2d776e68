/*
 * Checks the peg ladder tables by sampled entries and by rules that hold along the whole ladder,
 * then checks that the run controller holds the same tables next to an empty board. Tables are
 * indexed by peg id from 1 to 111, with entry 0 standing for no peg.
 */
#include "board/ladder.h"

#include <gtest/gtest.h>

#include "core/lvl_mgmt.h"
#include "support/harness.h"

namespace glorp {
namespace {

TEST(Ladder, ValuesDoubleExceptAtTheThousandSteps) {
  const auto v = makeBaseNum();
  ASSERT_EQ(v.size(), 112u);
  struct Case {
    int id;
    double value;
  } cases[] = {{0, -1},       {1, 1},      {2, 2},         {11, 1024},   {30, 536870912}, {31, 1e9},
               {32, 2e9},     {40, 512e9}, {41, 1e12},     {50, 512e12}, {51, 1e15},      {61, 1e18},
               {100, 512e27}, {101, 1e30}, {110, 5.12e32}, {111, 1e33}};
  for (const Case& c : cases) EXPECT_EQ(v[c.id], c.value) << "id " << c.id;
  for (int id = 1; id < 111; ++id) {
    // At these ids the value is rounded to the next power of a thousand instead of doubled: id 30
    // is 536870912 and id 31 is 1e9, not 1073741824. Later steps go from 512 to 1000, as from id
    // 40 (512e9) to id 41 (1e12).
    const bool thousandStep = id == 30 || (id >= 40 && id % 10 == 0);
    if (!thousandStep) {
      EXPECT_EQ(v[id + 1], 2 * v[id]) << "id " << id;
    }
  }
}

TEST(Ladder, SpawnMergeAndLookTables) {
  const auto spawn = makePegSpawn();
  // One entry longer than the other tables: reading at id + 2 gives the rung above id, so id 110
  // needs index 112.
  ASSERT_EQ(spawn.size(), 113u);
  EXPECT_EQ(spawn[0], -1);
  EXPECT_EQ(spawn[1], -1);  // a value-1 peg has no lower rung
  EXPECT_EQ(spawn[2], 1);
  EXPECT_EQ(spawn[111], 110);
  EXPECT_EQ(spawn[112], 111);  // one rung up from 110

  const auto merge = makePegMerge();
  ASSERT_EQ(merge.size(), 112u);
  struct Pair {
    int a, b;
    double result;
  } pairs[] = {{1, 1, 2}, {30, 30, 31}, {110, 110, 111}, {111, 111, 111},
               {5, 6, 0}, {6, 5, 0},    {0, 0, 0},       {0, 7, 0}};
  for (const Pair& p : pairs) EXPECT_EQ(merge[p.a][p.b], p.result) << p.a << "," << p.b;
  // Counting over the full 112 by 112 table catches a stray merge that the sampled pairs would
  // miss.
  int merging = 0;
  for (const auto& row : merge) {
    ASSERT_EQ(row.size(), 112u);
    for (double r : row) merging += r != 0;
  }
  EXPECT_EQ(merging, 111);  // only the diagonal from 1 to 111

  const auto colour = makePegColor();
  ASSERT_EQ(colour.size(), 112u);
  struct Col {
    int id;
    double c;
  } colours[] = {{0, 7566195}, {1, 255}, {5, 10079232}, {31, 16777215},  {57, 102},       {68, 102},
                 {70, 102},    {97, 51}, {100, 51},     {103, 15071743}, {110, 15525375}, {111, 16777215}};
  for (const Col& c : colours) EXPECT_EQ(colour[c.id], c.c) << "id " << c.id;

  const auto obj = makePegObj();
  const auto img = makePegImgId();
  const auto dep = makePegDep();
  EXPECT_EQ(obj[0], "");
  EXPECT_EQ(img[0], -1);
  EXPECT_EQ(dep[0], 0);
  for (int id = 1; id <= 111; ++id) {
    EXPECT_EQ(obj[id], "Peg");
    // Image frames start at 0, so id 1 shows frame 0 and id 111 frame 110.
    EXPECT_EQ(img[id], id - 1);
    EXPECT_EQ(dep[id], 1);
  }
}

TEST(Ladder, RunControllerHoldsTheTablesAndAnEmptyBoard) {
  test::Harness h;
  h.step(3);
  LvlMGMT* l = h.first<LvlMGMT>();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->BaseNum, makeBaseNum());
  EXPECT_EQ(l->PegMerge, makePegMerge());
  EXPECT_EQ(l->PegColor, makePegColor());
  EXPECT_EQ(l->PegSpawn, makePegSpawn());
  // Entry 0 is a filler; the five real columns are 110 pixels apart, from 725 to 1165.
  EXPECT_EQ(l->RealGridX, (std::vector<double>{-1, 725, 835, 945, 1055, 1165}));
  EXPECT_EQ(l->RealGridY, (std::vector<double>{-1, 546, 656, 766, 876, 986}));
  // Coordinates and merge marks start at 0 behind a -1 filler, whereas Grid uses -1 in every
  // entry, because there -1 means an empty cell.
  std::vector<double> cells(22, 0);
  cells[0] = -1;
  EXPECT_EQ(l->GridX, cells);
  EXPECT_EQ(l->GridY, cells);
  EXPECT_EQ(l->GridMerged, cells);
  EXPECT_EQ(l->Grid, std::vector<double>(22, -1));
  EXPECT_EQ(l->GridInst, std::vector<Id>(22, kNone));
}

}  // namespace
}  // namespace glorp
