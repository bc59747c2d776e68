#include "console/console_call.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace glorp {
namespace {

TEST(ConsoleNumbers, OnlyThePlainDecimalFormReads) {
  struct Case {
    std::string text;
    bool reads;
    double value;
  };
  const Case cases[] = {
      {"5", true, 5},       {"-5", true, -5},     {"0.25", true, 0.25}, {"-0.5", true, -0.5},
      {"007", true, 7},     {"", false, 0},       {"-", false, 0},      {".5", false, 0},
      {"5.", false, 0},     {"+5", false, 0},     {" 5", false, 0},     {"5 ", false, 0},
      {"1e3", false, 0},    {"0x10", false, 0},   {"inf", false, 0},    {"nan", false, 0},
      {"1-2", false, 0},    {"1.2.3", false, 0},  {"--1", false, 0},
      {std::string(400, '9'), false, 0},  // past the largest finite number
  };
  for (const Case& c : cases) {
    double v = -123;
    EXPECT_EQ(readConsoleNumber(c.text, v), c.reads) << '"' << c.text << '"';
    if (c.reads) EXPECT_EQ(v, c.value) << c.text;
    else EXPECT_EQ(v, -123) << "a refused text leaves the value alone: " << c.text;
  }
}

TEST(ConsoleNumbers, WholeNumbersAreWrittenAsDigits) {
  EXPECT_EQ(consoleNumberText(5), "5");
  EXPECT_EQ(consoleNumberText(-5), "-5");
  EXPECT_EQ(consoleNumberText(-0.0), "0");
  EXPECT_EQ(consoleNumberText(1e21), "1000000000000000000000");
  EXPECT_EQ(consoleNumberText(0.25), "0.25");
}

TEST(ConsoleHelp, TheListingHasItsFiftyThreeLinesBetweenHeadAndFoot) {
  ASSERT_EQ(consoleHelpLines().size(), 53u);
  const std::string s = consoleHelpListing();
  EXPECT_EQ(s.rfind("List of commands:\n---------------\n!help | !h\n", 0), 0u);
  EXPECT_NE(s.find("!setroundgoal\n\nPress ENTER to submit command.\nPress TAB to disable console.\n"),
            std::string::npos);
}

}  // namespace
}  // namespace glorp
