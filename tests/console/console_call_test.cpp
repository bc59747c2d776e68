/*
 * Checks the pure text and number side of the console: reading a typed number, writing one back,
 * accepting whole values between bounds, and the help listing measured against the command tables.
 * The number tests run tables of cases, with each output variable preset to a value no accepted
 * case yields, so a write on refusal shows up. The help tests work in both directions, from the
 * words in the listing to the command lookup and from the tables back to the listing. No game or
 * harness is started, so the tests need no order among themselves.
 */
#include "console/console_call.h"

#include <gtest/gtest.h>

#include <limits>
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
  // 1e21 is beyond a 64-bit integer yet exactly representable as a double, so the digits expected
  // here are exact, with no exponent.
  EXPECT_EQ(consoleNumberText(1e21), "1000000000000000000000");
  EXPECT_EQ(consoleNumberText(0.25), "0.25");
}

// Bounds are inclusive, and a value is tested before it becomes an int: one far past an
// int's range is refused, never converted.
TEST(ConsoleNumbers, WholeInTakesOnlyWholeValuesWithinTheBounds) {
  struct Case {
    double v;
    bool whole;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  const Case inOneToSeven[] = {{1, true},     {7, true},      {4, true},      {0, false},
                               {8, false},    {1.5, false},   {6.999, false}, {-1, false},
                               {1e10, false}, {-1e10, false}, {nan, false},   {inf, false}};
  for (const Case& c : inOneToSeven) {
    int out = -9;
    EXPECT_EQ(consoleWholeIn(c.v, 1, 7, out), c.whole) << c.v;
    // The cast runs only for accepted values; converting NaN, infinity or 1e10 to int would be
    // undefined.
    EXPECT_EQ(out, c.whole ? static_cast<int>(c.v) : -9) << c.v;
    EXPECT_EQ(consoleWholeIn(c.v, 1.0, 7.0), c.whole) << c.v;
  }
  EXPECT_TRUE(consoleWholeIn(-0.0, 0.0, 9.0));
  EXPECT_TRUE(consoleWholeIn(80, 1.0, 80.5));  // a bound need not be whole
  // 80.5 equals the upper bound and still fails, because being within the bounds does not make it
  // whole.
  EXPECT_FALSE(consoleWholeIn(80.5, 1.0, 80.5));

  struct Text {
    const char* text;
    bool whole;
    int value;
  };
  // The text must first read as a number and then be whole: "3.0" gives 3, "3.5" reads but is not
  // whole, "9" exceeds 7, and "1e2" never reads.
  const Text texts[] = {{"3", true, 3},   {"3.0", true, 3}, {"-0", true, 0}, {"3.5", false, -9},
                        {"9", false, -9}, {"x", false, -9}, {"", false, -9}, {"1e2", false, -9}};
  for (const Text& t : texts) {
    int out = -9;
    EXPECT_EQ(consoleWholeIn(std::string_view(t.text), 0, 7, out), t.whole) << '"' << t.text << '"';
    EXPECT_EQ(out, t.value) << '"' << t.text << '"';
  }
}

TEST(ConsoleHelp, TheListingHasItsFiftyThreeLinesBetweenHeadAndFoot) {
  ASSERT_EQ(consoleHelpLines().size(), 53u);
  const std::string s = consoleHelpListing();
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(s.rfind("List of commands:\n---------------\n!help | !h\n", 0), 0u);
  EXPECT_NE(s.find("!setroundgoal\n\nPress ENTER to submit command.\nPress TAB to disable console.\n"),
            std::string::npos);
}


// The help listing names exactly the commands there are: 53 labels and 27 aliases, each
// found, none twice, and every command of the three tables listed.
TEST(ConsoleHelp, EveryLabelAndAliasItListsNamesACommand) {
  std::set<std::string> listed;
  for (std::string_view line : consoleHelpLines()) {
    std::size_t i = 0;
    // A word runs from '!' to the next space or the line's end. In "!help | !h" the first is 0 to
    // 5, and the search resumes at 5 and finds the second at 8.
    while ((i = line.find('!', i)) != std::string_view::npos) {
      std::size_t end = line.find(' ', i);
      if (end == std::string_view::npos) end = line.size();
      const std::string word(line.substr(i, end - i));
      EXPECT_TRUE(listed.insert(word).second) << word << " listed twice";
      EXPECT_NE(findConsoleCommand(word), nullptr) << word << " names no command";
      i = end;
    }
  }
  std::set<std::string> labels, aliases;
  for (auto table : {consoleItemCommands(), consoleBoardCommands(), consoleProgramCommands()})
    for (const ConsoleCommand& c : table) {
      EXPECT_TRUE(labels.insert(std::string(c.label)).second) << c.label << " in two rows";
      // An empty alias means the command has none, so it must not enter the set and upset the
      // count.
      if (!c.alias.empty()) {
        EXPECT_TRUE(aliases.insert(std::string(c.alias)).second) << c.alias;
      }
      EXPECT_TRUE(listed.count(std::string(c.label))) << c.label << " is not in the help";
    }
  EXPECT_EQ(labels.size(), 53u);
  EXPECT_EQ(aliases.size(), 27u);
  // 53 labels and 27 aliases make 80, so adding a command means raising these totals and the line
  // count in the listing test together.
  EXPECT_EQ(listed.size(), 80u);
}

}  // namespace
}  // namespace glorp
