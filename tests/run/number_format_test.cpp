/*
 * Pins the exact text that number and stopwatch formatting produce, and how a percentage table
 * turns one random draw into a value. The formatting tests run tables of input and expected
 * string, with many inputs chosen at a point where rounding instead of cutting would show. The
 * random tests use fixed seeds, so a failure repeats on the next run.
 */
#include "core/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/rng.h"

namespace glorp {
namespace {

TEST(NumberFormat, ExactDigitsOfTheDouble) {
  EXPECT_EQ(ExactWholeDigits(1e23), "99999999999999991611392");
  // 2^63 is one more than a signed 64-bit integer can hold, so the digits cannot come from a cast
  // to that type.
  EXPECT_EQ(ExactWholeDigits(std::ldexp(1.0, 63)), "9223372036854775808");
  EXPECT_EQ(ExactWholeDigits(123.9), "123");
  EXPECT_EQ(ExactWholeDigits(0.4), "0");
  EXPECT_EQ(ExactWholeDigits(-2048.5), "-2048");
  EXPECT_EQ(ExactWholeDigits(1e308).size(), 309u);
}

struct FormatCase {
  double value;
  // The short form starts at the threshold itself: with 1e9, 999999999.75 is still grouped digits
  // while 1e9 reads "1.0 B".
  double threshold;
  const char* text;
};

TEST(NumberFormat, FormatNumberGroupsAndShortForm) {
  const FormatCase cases[] = {
      {0, 1e9, "0"},
      {7.9, 1e9, "7"},  // floored, never rounded up
      {999, 1e9, "999"},
      {1000, 1e9, "1,000"},
      {1234567, 1e9, "1,234,567"},
      {999999999.75, 1e9, "999,999,999"},
      {1e9, 1e9, "1.0 B"},
      {999, 1000, "999"},
      {999.99, 1000, "999"},
      {1000, 1000, "1.0 K"},
      {45678, 1000, "45.6 K"},
      {-1234, 1e9, "-1,234"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatNumber(c.value, 3, c.threshold, 19), c.text) << c.value << " / " << c.threshold;
}

TEST(NumberFormat, ShortFormCutsTheDecimalAndReadsTheExactExpansion) {
  const std::pair<double, const char*> cases[] = {
      {1234, "1.2 K"},
      {12345, "12.3 K"},
      {123456, "123.4 K"},
      {1999999, "1.9 M"},
      {1e21, "1.0 s"},
      {1e23, "99.9 s"},   // the double lies just below 10^23
      {1e33, "999.9 N"},  // likewise below 10^33
      {std::ldexp(1.0, 63), "9.2 Q"},
      {1e104, "100.0 TreT"},
      {1e105, "999.9 TreT"},
      {1e106, "Googol"},
      {1e300, "Googol"},
      {INFINITY, "Googol"},
  };
  for (const auto& [v, text] : cases) EXPECT_EQ(BigNumberCalc(v), text) << v;
}

TEST(NumberFormat, EverySuffixOfTheTable) {
  const char* suffixes[] = {" K",     " M",     " B",    " T",     " q",     " Q",    " s",
                            " S",     " O",     " N",    " D",     " UnD",   " DuoD", " TreD",
                            " QuatD", " QuinD", " SeD",  " SeptD", " OctoD", " NovD", " V",
                            " UnV",   " DuoV",  " TreV", " QuatV", " QuinV", " SeV",  " SeptV",
                            " OctoV", " NoV",   " Tr",   " UnT",   " DuoT",  " TreT"};
  // g counts groups of three digits: g = 2 has base 10^3 and suffix " K", g = 35 has base 10^102
  // and " TreT", the last before "Googol".
  for (int g = 2; g <= 35; ++g) {
    const std::string suffix = suffixes[g - 2];
    // 1, 2 and 3 leading digits of each group: 5.56e(3g-3), 55.56e(3g-3), 555.56e(3g-3),
    // clear of digit boundaries so the double's error cannot show.
    const double base = std::pow(10.0, 3 * g - 3);
    // The second decimal is 6 so that rounding would give 5.6 and fail; only cutting gives 5.5.
    EXPECT_EQ(BigNumberCalc(5.56 * base), "5.5" + suffix) << g;
    EXPECT_EQ(BigNumberCalc(55.56 * base), "55.5" + suffix) << g;
    EXPECT_EQ(BigNumberCalc(555.56 * base), "555.5" + suffix) << g;
  }
}

TEST(NumberFormat, StopWatch) {
  // Sixty frames make a second and hundredths are cut: 59 / 60 = 0.983 reads "00.98", and 3690
  // frames are 61.5 s, "1:01.50". Negative counts read as zero.
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "00.00"},      {59, "00.98"},     {90, "01.50"},       {3599, "59.98"},
      {3600, "1:00.00"}, {3690, "1:01.50"}, {36000, "10:00.00"}, {-5, "00.00"},
  };
  for (const auto& [frames, text] : cases) EXPECT_EQ(StopWatchString(frames), text) << frames;
  EXPECT_EQ(StopWatchAdd0(7, 1), "07");
  EXPECT_EQ(StopWatchAdd0(123, 1), "123");
  // The width is the second argument plus one, and a negative number pads as 0; longer numbers
  // such as 123 keep all their digits.
  EXPECT_EQ(StopWatchAdd0(-3, 2), "000");
}

TEST(NumberFormat, EvenOrOddAndRandomChance) {
  EXPECT_EQ(EvenOrOdd(0), "even");
  EXPECT_EQ(EvenOrOdd(7), "odd");

  Rng rng(42);
  int hits[3] = {0, 0, 0};
  for (int i = 0; i < 4000; ++i) {
    double v = RandomChance(rng, {{1, 25}, {2, 25}}, 3.0);
    // Must stop the test on failure, since v becomes an index into hits just below.
    ASSERT_TRUE(v == 1 || v == 2 || v == 3);
    hits[static_cast<int>(v) - 1]++;
  }
  for (int h : hits) EXPECT_GT(h, 700);  // 25 %, 25 % and the remaining half
  EXPECT_GT(hits[2], 1700);
  EXPECT_EQ(RandomChance(rng, {{1, 0}}), -4);  // no default: the no-instance value
  EXPECT_EQ(RandomChance(rng, {{9, 100}}), 9);
}

// Each band ends on its last draw: a twin generator tells the draw, and the bands' edges
// (2500, 5000 and the highest, 10000, also for the certain band) are each met on the way.
TEST(NumberFormat, RandomChanceBandsHoldExactlyTheirShareOfDraws) {
  Rng rng(7), twin(7);
  bool metEdge[4] = {false, false, false, false};
  // An edge turns up once in 10000 draws on average, so 200000 rounds should meet each about 20
  // times.
  for (int i = 0; i < 200000; ++i) {
    const std::int64_t draw = twin.irandomRange(1, 10000);
    const double want = draw <= 2500 ? 1 : draw <= 5000 ? 2 : 3;
    ASSERT_EQ(RandomChance(rng, {{1, 25}, {2, 25}}, 3.0), want) << "draw " << draw;
    metEdge[0] = metEdge[0] || draw == 2500;
    metEdge[1] = metEdge[1] || draw == 5000;
    metEdge[2] = metEdge[2] || draw == 10000;
    // Even a certain or an empty band uses up one draw, so the twin must draw here and after the
    // empty band too, or the two generators fall out of step.
    const std::int64_t again = twin.irandomRange(1, 10000);
    ASSERT_EQ(RandomChance(rng, {{9, 100}}), 9) << "a certain band, draw " << again;
    metEdge[3] = metEdge[3] || again == 10000;
    ASSERT_EQ(RandomChance(rng, {{1, 0}}, 5.0), 5) << "an empty band";
    twin.irandomRange(1, 10000);
  }
  for (bool met : metEdge) EXPECT_TRUE(met);
}

}  // namespace
}  // namespace glorp
