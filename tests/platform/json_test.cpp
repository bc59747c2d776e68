/*
 * Checks that `parseJson` gives a value or nullopt, within a limit on nesting, and that
 * `numberText` writes doubles that read back unchanged.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/data.h"

namespace glorp {
namespace {

TEST(Json, ParsesAndRefusesWithoutThrowing) {
  auto j = parseJson(R"([{"SaveMoney": 3, "SaveName": "Zaru"}])");
  ASSERT_TRUE(j);
  EXPECT_EQ((*j)[0]["SaveMoney"], 3);
  EXPECT_EQ((*j)[0]["SaveName"], "Zaru");

  for (const char* bad : {"", "[", "{\"a\":}", "[1,]", "nul", "\"\xFF\"", "[1] trailing", "{\"a\" 1}"})
    EXPECT_EQ(parseJson(bad), std::nullopt) << bad;
}

TEST(Json, DeepNestingIsRefusedNotOverflowed) {
  // Exactly `kMaxJsonDepth` levels still parse, which pins the limit as inclusive.
  const std::string ok = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
  EXPECT_TRUE(parseJson(ok));
  // Deep enough that a parser recursing without a limit could exhaust its stack.
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  EXPECT_EQ(parseJson(deep), std::nullopt);
  // Brackets inside strings are text, not nesting.
  const std::string inString = "[\"" + std::string(1000, '[') + "\"]";
  EXPECT_TRUE(parseJson(inString));
}

TEST(Json, NumberTextIsShortestAndReadsBack) {
  struct Case {
    double v;
    const char* text;
  };
  for (Case c : {Case{3, "3"}, Case{0.1, "0.1"}, Case{-2.5, "-2.5"}, Case{1e300, "1e+300"},
                 Case{1000000, "1000000"}, Case{536870912, "536870912"}, Case{0, "0"}, Case{1e15, "1e+15"},
                 Case{1.0 / 3, "0.3333333333333333"}}) {
    EXPECT_EQ(numberText(c.v), c.text);
    // Parses the text again and compares exactly, so a third needs all 16 digits shown.
    EXPECT_EQ(std::strtod(numberText(c.v).c_str(), nullptr), c.v) << c.text;
  }
}

}  // namespace
}  // namespace glorp
