#include "platform/rng.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

namespace glorp {
namespace {

TEST(Rng, FixedSeedGivesPinnedSequence) {
  // Pinned so that a change of algorithm, compiler or library shows up at once: saved runs
  // and custom seeds depend on these exact draws.
  Rng r(12345);
  EXPECT_EQ(r.next(), 0xbe6a36374160d49bULL);
  EXPECT_EQ(r.next(), 0x214aaa0637a688c6ULL);
  EXPECT_EQ(r.next(), 0xf69d16de9954d388ULL);
  EXPECT_EQ(r.next(), 0x0c60048c4e96e033ULL);

  Rng big(9'999'999'999ULL);
  std::vector<std::int64_t> got;
  for (int i = 0; i < 6; ++i) got.push_back(big.irandomRange(1, 100));
  EXPECT_EQ(got, (std::vector<std::int64_t>{12, 92, 52, 65, 5, 30}));
}

TEST(Rng, TenDigitSeedsAreNotTruncated) {
  Rng a(9'999'999'999ULL), b(9'999'999'999ULL & 0xFFFFFFFFULL);
  EXPECT_NE(a.next(), b.next());
}

TEST(Rng, WholeRangesAreInclusiveInEitherOrder) {
  struct Case {
    std::int64_t a, b;
  };
  for (Case c : {Case{3, 5}, Case{5, 3}, Case{-2, 2}, Case{7, 7}, Case{0, 1}}) {
    Rng r(7);
    const std::int64_t lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
    std::map<std::int64_t, int> seen;
    for (int i = 0; i < 2000; ++i) {
      const auto v = r.irandomRange(c.a, c.b);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
      ++seen[v];
    }
    EXPECT_EQ(static_cast<std::int64_t>(seen.size()), hi - lo + 1) << c.a << ".." << c.b;
  }
  Rng r(1);
  const auto v = r.irandomRange(INT64_MIN, INT64_MAX);  // the whole range must not hang or wrap
  (void)v;
}

TEST(Rng, DrawsAreEvenAcrossAnAwkwardSpan) {
  // A span that does not divide 2^64 is where a modulo would tilt the odds; check each
  // of three outcomes stays near a third.
  Rng r(99);
  int counts[3] = {0, 0, 0};
  const int n = 60000;
  for (int i = 0; i < n; ++i) ++counts[r.irandomRange(0, 2)];
  for (int c : counts) EXPECT_NEAR(c, n / 3, n / 100);
}

TEST(Rng, RealRangeStaysHalfOpen) {
  Rng r(3);
  for (int i = 0; i < 5000; ++i) {
    const double v = r.randomRange(0.8, 1.1);
    ASSERT_GE(v, 0.8);
    ASSERT_LT(v, 1.1);
  }
  EXPECT_EQ(r.randomRange(2, 2), 2);
}

TEST(Rng, ChooseWeightsByRepeatsAndShufflePermutes) {
  Rng r(5);
  const std::vector<double> pitches{0.8, 0.9, 0.9, 1, 1, 1.2};
  std::map<double, int> seen;
  for (int i = 0; i < 6000; ++i) ++seen[r.choose(pitches)];
  EXPECT_NEAR(seen[0.9], 2000, 200);
  EXPECT_NEAR(seen[0.8], 1000, 150);

  std::vector<int> v(50);
  std::iota(v.begin(), v.end(), 0);
  auto w = v;
  r.shuffle(w);
  EXPECT_NE(w, v);
  std::sort(w.begin(), w.end());
  EXPECT_EQ(w, v);

  int hits = 0;
  for (int i = 0; i < 7000; ++i) hits += r.oneIn(7);
  EXPECT_NEAR(hits, 1000, 150);
  EXPECT_TRUE(r.oneIn(1));
  EXPECT_TRUE(r.oneIn(0));
}

// A certain outcome uses no draw: the draws after it stay those the seed gives.
TEST(Rng, OneInOneOrLessTakesNoDraw) {
  Rng a(5), b(5);
  EXPECT_TRUE(a.oneIn(1));
  EXPECT_TRUE(a.oneIn(0));
  EXPECT_TRUE(a.oneIn(-3));
  EXPECT_EQ(a.next(), b.next());
}

TEST(Rng, SeedIsTheLastSetAndRandomizeReportsIt) {
  Rng r(42);
  r.next();
  EXPECT_EQ(r.seed(), 42u);  // the seed, not the state

  const auto s = r.randomize();
  EXPECT_EQ(r.seed(), s);
  EXPECT_LE(s, Rng::kMaxFreshSeed);
  Rng replay(s);
  EXPECT_EQ(r.next(), replay.next());
}

// A boot seed chains every fresh seeding: the first gives that seed, the later ones
// follow from it, the same in every game booted with it, and differ from one another.
TEST(Rng, ABootSeedChainsEveryFreshSeed) {
  auto chain = [](std::uint64_t first) {
    Rng r;
    r.chainFreshSeeds(first);
    std::vector<std::uint64_t> seeds;
    for (int i = 0; i < 6; ++i) {
      seeds.push_back(r.randomize());
      EXPECT_EQ(r.seed(), seeds.back());
      EXPECT_LE(seeds.back(), Rng::kMaxFreshSeed);
    }
    return seeds;
  };
  const std::vector<std::uint64_t> a = chain(777);
  EXPECT_EQ(a.front(), 777u);
  EXPECT_EQ(a, chain(777));
  EXPECT_EQ(std::set<std::uint64_t>(a.begin(), a.end()).size(), a.size());
  const std::vector<std::uint64_t> b = chain(778);
  EXPECT_EQ(b.front(), 778u);
  EXPECT_NE(std::vector<std::uint64_t>(a.begin() + 1, a.end()),
            std::vector<std::uint64_t>(b.begin() + 1, b.end()));
  // The largest seed a player can type starts a chain too.
  EXPECT_EQ(chain(Rng::kMaxFreshSeed).front(), Rng::kMaxFreshSeed);

  // Without a chain each fresh seed comes from the platform.
  Rng own;
  EXPECT_NE(own.randomize(), own.randomize());
}

TEST(Rng, SavedStateContinuesExactly) {
  Rng r(2024);
  for (int i = 0; i < 10; ++i) r.next();
  const std::string saved = r.saveState();
  std::vector<std::uint64_t> expected;
  for (int i = 0; i < 5; ++i) expected.push_back(r.next());

  Rng other(1);
  ASSERT_TRUE(other.restoreState(saved));
  EXPECT_EQ(other.seed(), 2024u);
  for (auto e : expected) EXPECT_EQ(other.next(), e);
}

TEST(Rng, MalformedStateIsRefusedAndChangesNothing) {
  const std::string good = Rng(8).saveState();
  const std::vector<std::string> bad = {
      "",
      "rng1:",
      "rng2" + good.substr(4),
      good.substr(0, good.size() - 1) + "g",
      good + ":0",
      good.substr(0, good.rfind(':')),
      "rng1:1:0000000000000000:0000000000000000:0000000000000000:0000000000000000",
      "rng1:99999999999999999999999:1:2:3:4",
      "rng1:1:11111111111111111:2:3:4",
      "rng1:-1:1:2:3:4",
      "rng1:08" + good.substr(good.find(':', 5)),  // only the form saveState writes
      "rng1:8:1:2:3:4",
  };
  for (const auto& b : bad) {
    Rng r(31);
    const std::string before = r.saveState();
    EXPECT_FALSE(r.restoreState(b)) << b;
    EXPECT_EQ(r.saveState(), before) << b;
  }
}

}  // namespace
}  // namespace glorp
