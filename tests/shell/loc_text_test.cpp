#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/localisation.h"
#include "platform/log.h"

namespace glorp {
namespace {

// Sheets served from memory; a file not in the map cannot be read.
class LocTest : public ::testing::Test {
 protected:
  std::map<std::string, std::string> files;
  std::vector<std::string> reads;

  void SetUp() override {
    ResetLocalisation();
    setLogToStderr(false);
    clearRecentLog();
    setLocSheetReader([this](std::string_view f) -> std::optional<std::string> {
      reads.emplace_back(f);
      auto it = files.find(std::string(f));
      if (it == files.end()) return std::nullopt;
      return it->second;
    });
    files["GTW_Full_LocalizationEN.csv"] =
        "greet,\"Hello, {a}!\"\n"
        "greet_mobile,\"Hi, {a}!\"\n"
        "plain,Plain text\n"
        "dup,first\n"
        "dup,second\n"
        "two,{a} and {b}\n"
        "nine,{a}{b}{c}{d}{e}{f}{g}{h}{i}\n"
        "twice,{a}-{a}\n"
        "lines,One\\nTwo\n"
        "empty,\n"
        "onlykey\n"
        "quoted,\"Say \"\"hi\"\",\nthen go\"\n";
    files["GTW_LocalizationRU.csv"] = "plain,Простой текст\n";
  }
  void TearDown() override {
    setLocSheetReader(nullptr);
    ResetLocalisation();
    setLogToStderr(true);
  }
  void load(int language) {
    Translation(language);
    InitTranslations();
  }
  bool logged(std::string_view part) const {
    for (const auto& l : recentLog())
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
};

TEST_F(LocTest, LookupPlaceholdersAndFallback) {
  load(0);
  struct Case {
    std::string got, want;
  } cases[] = {
      {Text("greet", "Bob"), "Hi, Bob!"},  // the "_mobile" wording wins
      {Text("plain"), "Plain text"},
      {Text("plain", "ignored"), "Plain text"},
      {Text("dup"), "first"},  // the first of repeated rows
      {Text("two"), " and "},  // values not given leave nothing
      {Text("two", "x"), "x and "},
      {Text("two", "{b}", "y"), "y and y"},    // a value with a later placeholder is filled again
      {Text("two", "1", "{a}"), "1 and {a}"},  // but never by an earlier one
      {Text("twice", "z"), "z-z"},
      {Text("nine", 1, 2, 3, 4, 5, 6, 7, 8, 9), "123456789"},
      {Text("two", 3, 2.5), "3 and 2.5"},  // numbers in their plain form
      {Text("two", 1e15, -7.0), "1000000000000000 and -7"},
      {Text("lines"), "One\nTwo"},
      {Text("greet", "a\\nb"), "Hi, a\nb!"},  // line breaks last, values included
      {Text("empty"), ""},
      {Text("onlykey"), ""},
      {Text("quoted"), "Say \"hi\",\nthen go"},
      {Text("no_such_key"), "no_such_key"},
      {Text("no_such_key {a}", "v"), "no_such_key {a}"},  // a missing key fills nothing
      {Text("miss\\nme"), "miss\nme"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST_F(LocTest, SelectingALanguage) {
  load(0);
  EXPECT_EQ(Localization, 0);
  load(2);
  EXPECT_EQ(Localization, 2);
  EXPECT_EQ(TargetLocSheet, "GTW_LocalizationRU.csv");
  EXPECT_EQ(Text("plain"), "Простой текст");
  EXPECT_EQ(Text("greet", "x"), "greet");  // the old sheet is gone

  reads.clear();
  Translation(7);  // not a language: nothing changes, and the current sheet reloads
  InitTranslations();
  EXPECT_EQ(Localization, 2);
  EXPECT_EQ(reads, std::vector<std::string>{"GTW_LocalizationRU.csv"});
  EXPECT_EQ(Text("plain"), "Простой текст");
}

TEST_F(LocTest, UnreadableOrBrokenSheetsKeepWhatIsLoaded) {
  // Another language's sheet missing: the English texts show, and one line says so.
  load(1);
  EXPECT_EQ(Text("plain"), "Plain text");
  EXPECT_EQ(Localization, 1);
  int lines = 0;
  for (const auto& l : recentLog()) lines += l.find("GTW_LocalizationES.csv") != std::string::npos;
  EXPECT_EQ(lines, 1);
  EXPECT_TRUE(logged("English"));

  // Nothing loaded yet and nothing readable: keys show as themselves.
  ResetLocalisation();
  files.erase("GTW_Full_LocalizationEN.csv");
  load(1);
  EXPECT_EQ(Text("plain"), "plain");
  SetUp();  // the sheets back as they were

  load(0);
  clearRecentLog();
  load(3);  // missing file
  EXPECT_EQ(Text("plain"), "Plain text");
  EXPECT_TRUE(logged("GTW_LocalizationBR.csv"));

  files["GTW_LocalizationBR.csv"] = "";  // readable but empty
  load(3);
  EXPECT_EQ(Text("greet", "B"), "Hi, B!");

  // A bad row is skipped and named; the rows around it load.
  clearRecentLog();
  files["GTW_LocalizationBR.csv"] = "a,um\nbad,\"x\"y\nc,três\n\xff\xfe,oops\n";
  load(3);
  EXPECT_EQ(Text("a"), "um");
  EXPECT_EQ(Text("c"), "três");
  EXPECT_EQ(Text("bad"), "bad");
  EXPECT_EQ(Text("plain"), "plain");
  EXPECT_TRUE(logged("line 2"));
  EXPECT_TRUE(logged("line 4"));
}

TEST(LocalEqualFont, MapsOnceForTheOtherLanguages) {
  ResetLocalisation();
  for (int f = 0; f <= 19; ++f) EXPECT_EQ(LocalEqualFont(f), f);  // English keeps every font

  //                     0  1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 16 17 18 19
  const int mapped[20] = {// 6 gives 4, not 7: mapped once
                          4, 6, 4, 4, 7, 4, 4, 7, 9, 9, 10, 11, 12, 13, 14, 15, 4, 4, 1, 4};
  for (int lang = 1; lang <= 3; ++lang) {
    Translation(lang);
    for (int f = 0; f <= 19; ++f)
      EXPECT_EQ(LocalEqualFont(f), mapped[f]) << "language " << lang << " font " << f;
  }
  ResetLocalisation();
}

}  // namespace
}  // namespace glorp
