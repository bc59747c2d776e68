// The shipped sheets against the code's list of text keys.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/localisation.h"
#include "platform/data.h"
#include "platform/storage.h"
#include "shell/text_keys.h"

namespace glorp {
namespace {

TEST(LocSheets, EverySheetHasEveryKeyWithItsPlaceholders) {
  for (int lang = 0; lang < kLanguageCount; ++lang) {
    SCOPED_TRACE(LocSheetFile(lang));
    auto bytes = Storage::readAsset(LocSheetFile(lang));
    ASSERT_TRUE(bytes.has_value());
    CsvResult csv = parseCsv(*bytes);
    EXPECT_TRUE(csv.errors.empty()) << csv.errors.front();
    std::map<std::string, std::string> texts;
    for (const auto& row : csv.rows) {
      // A text with an unquoted comma reads as two fields, and the game shows only the first.
      ASSERT_EQ(row.size(), 2u) << row[0];
      EXPECT_TRUE(texts.emplace(row[0], row[1]).second) << "repeated key " << row[0];
    }
    for (const TextKey& k : TextKeys()) {
      auto it = texts.find(std::string(k.key));
      ASSERT_NE(it, texts.end()) << "missing key " << k.key;
      EXPECT_FALSE(it->second.empty()) << k.key;
      for (int p = 0; p < 9; ++p) {
        const std::string ph = std::string("{") + static_cast<char>('a' + p) + "}";
        const bool has = it->second.find(ph) != std::string::npos;
        EXPECT_EQ(has, p < k.placeholders) << k.key << " " << ph;
      }
    }
  }
}

TEST(LocSheets, TheGameLoadsEachSheetFromItsAssets) {
  for (int lang = 0; lang < kLanguageCount; ++lang) {
    // Translation selects the sheet and InitTranslations then loads it, so the order matters.
    Translation(lang);
    InitTranslations();
    // A key that isn't found comes back as itself, and "zone_info" holds no 3, so a 3 shows that
    // the text was found and its placeholder filled.
    EXPECT_NE(Text("zone_info", 3).find("3"), std::string::npos) << lang;
    EXPECT_NE(Text("titlemenu_play"), "titlemenu_play") << lang;
  }
  Translation(0);
  InitTranslations();
  EXPECT_EQ(Text("zone_info", 2), "Zone 2");
  ResetLocalisation();
}

// A word starting at a word's start: letters are ASCII ones or any byte of a multi-byte
// character, so Cyrillic and accented words count whole.
bool hasWordStarting(const std::string& text, const std::string& stem) {
  auto letter = [](unsigned char c) { return std::isalpha(c) || c >= 0x80; };
  for (std::size_t at = text.find(stem); at != std::string::npos; at = text.find(stem, at + 1))
    if (at == 0 || !letter(static_cast<unsigned char>(text[at - 1]))) return true;
  return false;
}

// One game thing goes by one name in a sheet: a player told to "reroll" on a button must
// not meet a second word for it in a description. Each row holds the sheet's own name
// (which must be in use, so the row cannot outlive the sheet) and the strays once found.
TEST(LocSheets, EachSheetCallsAGameThingByOneName) {
  struct Term {
    int language;
    const char* thing;
    const char* name;
    std::vector<std::string> strays;
  };
  const std::vector<Term> terms = {
      {1, "reroll", "cambio", {"renovaci"}},
      {1, "skin", "aspecto", {"apariencia"}},
      {1, "goal", "meta", {"objetivo"}},
      {1, "evil item", "malvado", {"malign"}},
      {2, "reroll", "обновлени", {"переброс", "Переброс"}},
      {2, "supervisor", "начальник", {"надзирател", "Надзирател"}},
      {2, "jumble", "перемешивани", {"встряс", "Встряс"}},
      {2, "board", "поле", {"доск", "Доск"}},
      {3, "reroll", "troca", {"renovaç", "rolar de novo"}},
      {3, "skin", "visual", {"skin"}},
      {3, "shot", "jogada", {"tiro", "Tiro"}},
      {3, "jumble", "embaralhada", {"misturas"}},
  };
  for (int lang = 1; lang < kLanguageCount; ++lang) {
    SCOPED_TRACE(LocSheetFile(lang));
    auto bytes = Storage::readAsset(LocSheetFile(lang));
    ASSERT_TRUE(bytes.has_value());
    const CsvResult csv = parseCsv(*bytes);
    for (const Term& t : terms) {
      if (t.language != lang) continue;
      bool named = false;
      for (const auto& row : csv.rows) {
        if (row.size() < 2) continue;
        named = named || row[1].find(t.name) != std::string::npos;
        for (const std::string& stray : t.strays)
          EXPECT_FALSE(hasWordStarting(row[1], stray))
              << row[0] << " calls the " << t.thing << " \"" << stray << "\", not \"" << t.name << "\": " << row[1];
      }
      EXPECT_TRUE(named) << "no text names the " << t.thing << " \"" << t.name << "\"";
    }
  }
}

// A key typed straight into a Text call must be on the list, or no sheet is checked for it.
TEST(LocSheets, KeysNamedInTheCodeAreListed) {
  std::set<std::string> listed;
  // insert reports false for a key already in the set, so a key listed twice fails here.
  for (const TextKey& k : TextKeys()) EXPECT_TRUE(listed.insert(std::string(k.key)).second) << k.key;

  const std::filesystem::path src = std::filesystem::path(GLORP_SOURCE_ASSETS).parent_path() / "src";
  ASSERT_TRUE(std::filesystem::is_directory(src));
  // A whole literal key only: "zone_name" + n builds its keys, which the list names itself.
  const std::regex call(R"re(\bText\(\s*"([^"]*)"\s*[,)])re");
  int seen = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
    const auto ext = entry.path().extension();
    if (ext != ".cpp" && ext != ".h") continue;
    std::ifstream in(entry.path());
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string code = ss.str();
    // The match iterator points into code, which must therefore stay a named string for the whole
    // loop. Group 1 is the key without its quotes.
    for (std::sregex_iterator it(code.begin(), code.end(), call), end; it != end; ++it) {
      ++seen;
      EXPECT_TRUE(listed.count((*it)[1].str())) << entry.path().filename() << " names \"" << (*it)[1] << "\"";
    }
  }
  RecordProperty("text_calls", seen);
}

}  // namespace
}  // namespace glorp
