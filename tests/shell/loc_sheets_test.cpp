// The shipped sheets against the code's list of text keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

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
    Translation(lang);
    InitTranslations();
    EXPECT_NE(Text("zone_info", 3).find("3"), std::string::npos) << lang;
    EXPECT_NE(Text("titlemenu_play"), "titlemenu_play") << lang;
  }
  Translation(0);
  InitTranslations();
  EXPECT_EQ(Text("zone_info", 2), "Zone 2");
  ResetLocalisation();
}

// A key typed straight into a Text call must be on the list, or no sheet is checked for it.
TEST(LocSheets, KeysNamedInTheCodeAreListed) {
  std::set<std::string> listed;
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
    for (std::sregex_iterator it(code.begin(), code.end(), call), end; it != end; ++it) {
      ++seen;
      EXPECT_TRUE(listed.count((*it)[1].str())) << entry.path().filename() << " names \"" << (*it)[1] << "\"";
    }
  }
  RecordProperty("text_calls", seen);
}

}  // namespace
}  // namespace glorp
