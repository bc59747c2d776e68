#include <algorithm>

#include "board/board_fixture.h"
#include "board/coins.h"
#include "board/restock.h"
#include "modes/challenges.h"
#include "modes/supervisors.h"
#include "platform/gfx.h"
#include "platform/rng.h"
#include "presentation/exceptional_txt.h"
#include "presentation/run_screens.h"
#include "run/skip_merge.h"

namespace glorp::test {
namespace {

std::vector<double> sorted(const std::array<double, 21>& cells) {
  std::vector<double> v(cells.begin(), cells.end());
  std::sort(v.begin(), v.end());
  return v;
}

// Builds the expected value in the same form as sorted(): short lists are filled up with -1 to 21
// cells, and the sort moves those gaps to the front. Comparing sorted lists keeps the shuffle out
// of the result.
std::vector<double> withGaps(std::vector<double> pegs) {
  pegs.resize(21, -1);
  std::sort(pegs.begin(), pegs.end());
  return pegs;
}

TEST(SkipStep, FillsPairsUpAndThinsAFullBoard) {
  struct Case {
    const char* why;
    std::vector<double> board;  // padded with empty cells
    double fill;
    std::vector<double> pegs;  // what stands afterwards
  };
  std::vector<double> distinct;
  for (int id = 1; id <= 21; ++id) distinct.push_back(id);
  // In the first case the 18 empty cells take id 2 and pair into nine 3s, two 5s make a 6 and the
  // third 5 is dropped. In the last, 17 filled cells and two standing 111s give 19: nine pairs
  // stay 111, one peg is dropped, and the pair of 110s adds the tenth.
  const Case cases[] = {
      {"three of id 5 among 18 empty cells", {5, 5, 5}, 2, {3, 3, 3, 3, 3, 3, 3, 3, 3, 6}},
      {"odd one out is dropped", {4, 4, 4, 7, 7}, 9, {5, 8, 10, 10, 10, 10, 10, 10, 10, 10}},
      {"21 distinct ids are thinned to 11", distinct, 1, {1, 15, 15, 16, 16, 16, 17, 18, 19, 20, 21}},
      {"the top rung stays the top rung",
       {111, 111, 110, 110},
       111,
       {111, 111, 111, 111, 111, 111, 111, 111, 111, 111}},
  };
  Rng rng(5);
  std::vector<double> work;
  for (const Case& c : cases) {
    std::array<double, 21> cells;
    cells.fill(-1);
    std::copy(c.board.begin(), c.board.end(), cells.begin());
    SkipRestockStep(cells, c.fill, rng, work);
    EXPECT_EQ(sorted(cells), withGaps(c.pegs)) << c.why;
  }
}

TEST(SkipStep, ShufflesTheResultOverTheCells) {
  Rng rng(11);
  std::vector<double> work;
  int moved = 0;
  for (int i = 0; i < 20; ++i) {
    std::array<double, 21> cells;
    cells.fill(-1);
    cells[0] = 9;
    SkipRestockStep(cells, 50, rng, work);
    if (cells[0] != 9) ++moved;
  }
  EXPECT_GT(moved, 10) << "the lone peg should land anywhere, not stay in cell 1";
}

struct Skip : BoardFixture {
  // Also called by hand inside tests to start over on a fresh board, after which they fetch the
  // level again through lvlm().
  void SetUp() override {
    boot(filledGrid(3), "Roo_Main", 8, 7, false);
    settleBoard();
  }
  // Coins wait where they are without a marker, so every coin made can be counted.
  void holdCoins() {
    for (Entity* m : h->all("CoinIndic")) m->destroy();
  }
  // Winning settlement as the settle code leaves it: pending restocks, timer 1 armed.
  void win(double restocks) {
    LvlMGMT& l = lvlm();
    l.BonusRestocks = restocks;
    l.InRestockSeq = 1;
    l.AllowPause = 0;
    l.setTimer(1, 1);
    h->step(2);
  }
  SkipMerge* seq() { return h->first<SkipMerge>(); }
};

TEST_F(Skip, BatchSizeFollowsThePendingRestocks) {
  // The sizes fit pending / 30 rounded to the nearest whole number: 100 gives 3.33, so 3, and 2999
  // gives 99.97, so 100. For 30000 that would be 1000, but the batch stops at 500.
  const std::pair<double, double> table[] = {{20, 1}, {100, 3}, {2999, 100}, {3000, 100}, {30000, 500}};
  for (auto [pending, perBatch] : table) {
    SetUp();
    win(pending);
    ASSERT_NE(seq(), nullptr) << pending;
    EXPECT_EQ(seq()->FrameSkipLimit, perBatch) << pending;
    EXPECT_EQ(seq()->TtlRestocks, pending) << pending;
  }
  SetUp();
  // One below the smallest pile in the table; the two frames play a single ordinary restock, 19 to
  // 18.
  win(19);
  EXPECT_EQ(seq(), nullptr) << "19 restocks play one by one";
  EXPECT_EQ(lvlm().BonusRestocks, 18);
}

TEST_F(Skip, PlaysOutInBatchesRebuildsPegsAndContinuesTheRound) {
  LvlMGMT& l = lvlm();
  holdCoins();
  Money = 3;
  Lives = 1;
  MaxLives = 10;  // room for nine lives, so a second life per restock would show
  const double restocksBefore = l.RestockCount;
  win(45);
  ASSERT_NE(seq(), nullptr);
  ASSERT_EQ(seq()->FrameSkipLimit, 2);
  int batches = 0;
  double lastPitch = seq()->LvlUpAudPitch;
  int frames = 0;
  while (seq() && frames < 400) {
    const double ttl = seq()->TtlRestocks;
    h->step();
    ++frames;
    if (seq() && seq()->TtlRestocks < ttl) {
      ++batches;
      EXPECT_EQ(Lives, std::min(10.0, 1 + (45 - seq()->TtlRestocks)))
          << "one life per restock, batch " << batches;
      EXPECT_NEAR(seq()->LvlUpAudPitch, lastPitch + 0.05, 1e-9);
      lastPitch = seq()->LvlUpAudPitch;
    }
  }
  EXPECT_EQ(seq(), nullptr);
  EXPECT_EQ(batches, 23) << "22 batches of two and one of one";
  EXPECT_EQ(l.RestockCount - restocksBefore, 45);
  EXPECT_EQ(h->count("GhostCoin"), 45) << "one coin per restock, the last batch's one included";
  EXPECT_EQ(Lives, 10);
  EXPECT_EQ(l.BonusRestocks, 0);
  EXPECT_EQ(l.InRestockSeq, 0);
  EXPECT_EQ(l.AllowPause, 1);
  h->step(3);
  for (int n = 1; n <= 21; ++n) {
    ParPeg* p = pegOn(n);
    if (l.Grid[n] < 1) {
      EXPECT_EQ(p, nullptr) << n;
    } else {
      ASSERT_NE(p, nullptr) << n;
      EXPECT_EQ(p->MyPegID, l.Grid[n]) << n;
    }
  }
}

// Fewer than twenty restocks play one at a time, the first at once with its coin (three
// under the supervisor who pays triple) and one life.
TEST_F(Skip, APlainRestockPaysItsCoinAndOneLife) {
  struct Case {
    const char* who;
    bool tripleCoins;
    int coinsEach;
  };
  const Case cases[] = {{"no supervisor", false, 1}, {"the triple-coin supervisor", true, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    SetUp();
    if (c.tripleCoins) rt().create<SV3Manager>(0, 0, "GAME");
    holdCoins();
    Money = 3;
    Lives = 1;
    MaxLives = 10;
    win(2);
    ASSERT_EQ(seq(), nullptr) << "two restocks play one at a time";
    EXPECT_EQ(h->count("GhostCoin"), c.coinsEach);
    EXPECT_EQ(Lives, 2);
    EXPECT_EQ(lvlm().BonusRestocks, 1) << "the second waits for the board to settle";
  }
}

// Under challenge 5 a shot's restocks earn one life between them, skipped or not: a skip
// pays it once, and nothing when a restock of the shot has had it already.
TEST_F(Skip, UnderChallengeFiveASkipPaysOneLifeAShot) {
  struct Case {
    const char* what;
    bool ch5, judged;
    double lives;
  };
  const Case cases[] = {
      {"no challenge: a life a restock, up to the most", false, false, 10},
      {"challenge 5", true, false, 2},
      {"challenge 5, the shot's life already paid", true, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    if (c.ch5) rt().create<CH5Manager>(0, 0, "GAME")->UpOneLife = c.judged;
    holdCoins();
    Lives = 1;
    MaxLives = 10;
    win(100);
    ASSERT_TRUE(h->stepUntil([&] { return seq() == nullptr; }, 600));
    EXPECT_EQ(Lives, c.lives);
  }
}

TEST_F(Skip, CoinsOnlyWhileMoneyIsBelowTheCap) {
  LvlMGMT& l = lvlm();
  holdCoins();
  Money = l.MaxMoney;
  win(100);
  h->stepUntil([&] { return seq() == nullptr; }, 600);
  EXPECT_EQ(h->count("GhostCoin"), 0);

  SetUp();
  holdCoins();
  Money = lvlm().MaxMoney - 1;
  win(100);
  h->step(2);  // the first batch of three
  EXPECT_EQ(h->count("GhostCoin"), 3) << "the whole batch is judged by the money before any coin lands";
}

// Frames counted from the sequence's creation: batches every 3 from 2, the first burst 5
// after the last batch, bursts 7 apart, the banner's end 30 after the last burst, the end
// of the sequence 15 after that.
TEST_F(Skip, KeepsItsRhythmFromFirstBatchToTheEnd) {
  // Armed by hand instead of through win(), whose two steps would hide the exact frame in which
  // the sequence appears.
  LvlMGMT& l = lvlm();
  l.BonusRestocks = 20;
  l.InRestockSeq = 1;
  l.AllowPause = 0;
  l.setTimer(1, 1);
  ASSERT_TRUE(h->stepUntil([&] { return seq() != nullptr; }, 5));
  const std::uint64_t created = h->frame();
  std::vector<int> batches, bursts, bannerEnds;
  int gone = -1;
  for (int i = 0; i < 400 && gone < 0; ++i) {
    h->step();
    const int at = static_cast<int>(h->frame() - created);
    if (h->played("snd_LevelUp") > 0) batches.push_back(at);
    if (h->played("snd_Jumble") > 0) bursts.push_back(at);
    if (h->played("snd_BigFireworks") > 0) bannerEnds.push_back(at);
    if (!seq()) gone = at;
  }
  std::vector<int> everyThird;
  // Twenty restocks go one per batch, so the last batch falls on frame 2 + 3 * 19 = 59. The bursts
  // then start at 59 + 5 = 64 and end at 64 + 4 * 7 = 92, the banner ends at 122 and the sequence
  // at 137.
  for (int b = 0; b < 20; ++b) everyThird.push_back(2 + 3 * b);
  EXPECT_EQ(batches, everyThird);
  EXPECT_EQ(bursts, (std::vector<int>{64, 71, 78, 85, 92}));
  EXPECT_EQ(bannerEnds, std::vector<int>{122});
  EXPECT_EQ(gone, 137);
}

// Each banner type bursts in its own colour: super cyan, ultra green, divine yellow.
TEST(ExceptionalBanner, EachTypeHasItsOwnColour) {
  const struct Case {
    double type;
    int colour;
  } cases[] = {{1, rgb(0, 255, 255)}, {2, rgb(0, 255, 0)}, {3, rgb(255, 255, 0)}};
  for (const Case& c : cases) EXPECT_EQ(exceptionalColour(c.type), c.colour) << c.type;
}

TEST_F(Skip, CelebratesWithTheBannerOfItsSizeThenEnds) {
  struct Case {
    double restocks;
    double type;
    int bursts;
  };
  const Case cases[] = {{20, 1, 5}, {1500, 2, 8}, {10000, 3, 10}};
  for (const Case& c : cases) {
    SetUp();
    Money = 3;  // coins fly and pay as in play, up to the cap
    win(c.restocks);
    ASSERT_NE(seq(), nullptr);
    int jumbles = 0, frames = 0;
    bool sawBanner = false;
    while (seq() && frames < 900) {
      h->step();
      ++frames;
      jumbles += h->played("snd_Jumble");
      // Checked in each frame the banner is up, so a type that changed midway would fail too.
      if (ExceptionalTxt* b = h->first<ExceptionalTxt>()) {
        sawBanner = true;
        EXPECT_EQ(b->ExceptTxtType, c.type) << c.restocks;
      }
    }
    EXPECT_EQ(seq(), nullptr) << c.restocks;
    EXPECT_TRUE(sawBanner) << c.restocks;
    EXPECT_EQ(jumbles, c.bursts) << c.restocks;
    // Batches of up to 500 every three frames: a few seconds of play, whatever the pile.
    EXPECT_LT(frames, 420) << c.restocks;
    EXPECT_EQ(lvlm().BonusRestocks, 0);
  }
}

}  // namespace
}  // namespace glorp::test
