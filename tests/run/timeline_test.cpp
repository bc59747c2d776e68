#include "run/timeline.h"

#include <cmath>
#include <set>

#include "core/round_codes.h"
#include "flow_fixture.h"
#include "modes/dwarf_rounds.h"

namespace glorp::test {
namespace {

struct Timeline : FlowFixture {
  // Dereferences the manager unchecked, so ready() has to run first.
  TimeLineMGMT& tl() { return *h->first<TimeLineMGMT>(); }
  void ready() {
    enter(boardOf(-1));
    h->step(3);
  }
  // Sorted from left to right, so an index is a place on the strip: with five icons, [2] is the
  // current round.
  std::vector<TimeLineIcon*> icons() {
    std::vector<TimeLineIcon*> v;
    for (Entity* e : h->all("TimeLineIcon")) v.push_back(static_cast<TimeLineIcon*>(e));
    std::sort(v.begin(), v.end(), [](auto* a, auto* b) { return a->x < b->x; });
    return v;
  }
  void rebuildAt(double round) {
    // The round is set before the step, because the rebuild reads it when timer 2 fires.
    CurrentRnd = round;
    tl().setTimer(2, 1);
    h->step();
  }
};

int expectedCode(int r, const std::set<int>& shops, const std::set<int>& specials, const std::set<int>& gifts,
                 const std::set<int>& claws, const std::set<int>& bosses) {
  // The sets passed in share no round, so the order of these checks does not affect the result; a
  // round in none of them is plain, code 0.
  if (shops.count(r)) return 1;
  if (specials.count(r)) return 2;
  if (bosses.count(r)) return 3;
  if (gifts.count(r)) return 5;
  if (claws.count(r)) return 6;
  return 0;
}

TEST_F(Timeline, EveryRoundOfANewRunHasItsCode) {
  ready();
  const std::set<int> shops = {5, 10, 19, 25, 30, 35, 39, 45, 50, 59, 65, 70, 75, 79};
  const std::set<int> specials = {7, 12, 17, 27, 32, 37, 47, 52, 57, 67, 72, 77};
  const std::set<int> gifts = {9, 21, 29, 41, 49, 61, 69};
  const std::set<int> claws = {15, 55};
  const std::set<int> bosses = {20, 40, 60, 80};
  // The table is indexed by the round itself, so reading round 81 takes 82 entries.
  ASSERT_GE(tl().TimeLine.size(), 82u);
  for (int r = 1; r <= 80; ++r)
    EXPECT_EQ(tl().TimeLine[r], expectedCode(r, shops, specials, gifts, claws, bosses)) << "round " << r;
  EXPECT_EQ(tl().TimeLine[81], 4);
  // Codes 1, 6, 7 and 8 count as shops; the claw's 6 is among them, the gift's 5 is not.
  const double isShop[10] = {0, 1, 0, 0, 0, 0, 1, 1, 1, 0};
  for (int code = 0; code < 10; ++code) EXPECT_EQ(timelineIsShop(code), isShop[code]) << code;
}

TEST_F(Timeline, EndlessPlayExtendsByThePattern) {
  for (bool sv11 : {false, true}) {
    // Enters the board again for each pass, so the second does not start from the first one's
    // extended table.
    ready();
    if (sv11) h->world().create<SV11Manager>(0, 0, "GAME");
    // Each won round from 77 on writes four rounds ahead, as the settling does.
    for (int r = 77; r <= 140; ++r) {
      L().RoundLimit = r + 4;
      // The last call, for round 140, reaches round 144, which covers the furthest round checked
      // below, 135.
      ExtendTimeline(r);
    }
    const auto& t = tl().TimeLine;
    EXPECT_EQ(t[77], sv11 ? 0 : 2);
    EXPECT_EQ(t[78], 0);
    EXPECT_EQ(t[79], 1);
    EXPECT_EQ(t[80], 3);
    EXPECT_EQ(t[81], 4);
    std::map<int, int> marked = {{85, 1}, {87, 2}, {89, 5},  {90, 1},  {92, 2},  {95, 6},
                                 {97, 2}, {99, 1}, {100, 3}, {101, 5}, {115, 1}, {135, 6}};
    // The modifier blanks the special events and the later bosses: 100 and 120 become 0, while
    // round 80 keeps its 3.
    if (sv11)
      for (int r : {87, 92, 97, 100, 107, 120}) marked[r] = 0;
    for (auto [r, code] : marked)
      EXPECT_EQ(t[r], code) << "round " << r << (sv11 ? " with the modifier" : "");
    for (int r = 82; r <= 100; ++r)
      if (!marked.count(r)) {
        EXPECT_EQ(t[r], 0) << "round " << r;
      }
    if (!sv11) {
      EXPECT_EQ(t[107], 2);
      EXPECT_EQ(t[120], 3);
    }
  }
}

// One won round writes its own round and the three after it, no more: the strip looks two
// rounds past the next one before the following win writes again.
TEST_F(Timeline, OneExtensionWritesFourRoundsFromTheWonOne) {
  ready();
  auto& t = tl().TimeLine;
  if (t.size() < 90) t.resize(90, 0);
  for (int r = 83; r <= 89; ++r) t[r] = -7;
  ExtendTimeline(84);
  const double written[] = {-7, 0, 1, 0, 2, -7, -7};  // rounds 83 to 89
  for (int r = 83; r <= 89; ++r) EXPECT_EQ(t[r], written[r - 83]) << "round " << r;
}

TEST_F(Timeline, StripShowsUpToFiveIconsAroundTheCurrentRound) {
  ready();
  struct Case {
    double round;
    std::vector<double> xs;
  };
  // The current round stands at x 1208 and its neighbours 39 apart, up to two on each side. Round
  // 1 has none before it; round 2 has one, at 1169.
  const Case cases[] = {
      {1, {1208, 1247, 1286}}, {2, {1169, 1208, 1247, 1286}}, {40, {1130, 1169, 1208, 1247, 1286}}};
  for (const Case& c : cases) {
    rebuildAt(c.round);
    auto v = icons();
    ASSERT_EQ(v.size(), c.xs.size()) << c.round;
    for (std::size_t i = 0; i < v.size(); ++i) {
      EXPECT_DOUBLE_EQ(v[i]->x, c.xs[i]);
      EXPECT_DOUBLE_EQ(v[i]->y, 231);
      // Icons two places away, at 1130 or 1286, give 78 / 39 = image 2.
      EXPECT_EQ(v[i]->imageIndex, std::fabs((v[i]->x - 1208) / 39)) << "distance image";
    }
  }
  // Round 7: the special event in the middle; round 9's gift turns rainbow a frame later.
  rebuildAt(7);
  EXPECT_EQ(icons()[2]->sprite, ReturnTlIcon(2));
  EXPECT_EQ(icons()[3]->sprite, ReturnTlIcon(0));
  EXPECT_EQ(icons()[4]->sprite, ReturnTlIcon(5));
  h->step();
  ASSERT_EQ(h->count("TimeLineIconSpecial"), 1);
  EXPECT_DOUBLE_EQ(h->first("TimeLineIconSpecial")->x, 1286);
  EXPECT_EQ(h->count("TimeLineIcon"), 5);
  EXPECT_EQ(ReturnTlIcon(8), kNoSprite);
  EXPECT_EQ(ReturnTlIcon(9), ReturnTlIcon(0));
}

TEST_F(Timeline, SlideHalvesTheGapForFiveUpdatesThenRebuilds) {
  ready();
  rebuildAt(10);
  tl().setTimer(1, 1);
  tl().setTimer(1, 1);  // several restocks in one shot slide once
  // The shifter made in the timer phase moves the icons in the same frame's update.
  const double gaps[] = {15, 7.5, 3.75, 1.875};
  for (double gap : gaps) {
    h->step();
    EXPECT_EQ(h->count("IconShifter"), 1);
    // The strip heads for 1178, 30 to the left, and each update halves what is left: 15, 7.5,
    // 3.75, 1.875. The fifth lands on 1178 exactly.
    EXPECT_NEAR(icons()[2]->x, 1208 - 30 + gap, 1e-9);
  }
  // Set before the slide ends, so that the rebuild one step later centres on round 11.
  CurrentRnd = 11;
  h->step();
  EXPECT_DOUBLE_EQ(icons()[2]->x, 1178);
  EXPECT_EQ(h->count("IconShifter"), 0);
  h->step();
  EXPECT_EQ(icons()[2]->x, 1208);
  EXPECT_EQ(icons()[2]->sprite, ReturnTlIcon(0));  // round 11
  EXPECT_EQ(icons()[1]->sprite, ReturnTlIcon(1));  // round 10, the shop

  // With no icon to move, the shifter's own timer ends the slide.
  for (Entity* e : h->all("TimeLineIcon")) e->destroy();
  tl().setTimer(1, 1);
  h->step();
  // The strip stays empty until the shifter's timer runs out; the rebuild comes in the step after
  // that.
  h->step(30);
  EXPECT_EQ(h->count("IconShifter"), 0);
  EXPECT_EQ(h->count("TimeLineIcon"), 0);
  h->step();
  EXPECT_EQ(h->count("TimeLineIcon"), 5);
}

}  // namespace
}  // namespace glorp::test
