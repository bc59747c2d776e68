// Every text the catalogue builds its names, descriptions and trigger lines from is in every
// language sheet.
#include <gtest/gtest.h>

#include <set>

#include "core/localisation.h"
#include "items/catalogue.h"
#include "platform/data.h"
#include "platform/storage.h"

namespace glorp {
namespace {

std::set<std::string> catalogueKeys() {
  std::set<std::string> keys;
  auto addWord = [&keys](const std::string& w) {
    if (w.empty()) return;
    // A word may carry a "text:" prefix that is not part of its key: "text:foo" is looked up as
    // "foo".
    keys.insert(w.rfind("text:", 0) == 0 ? w.substr(5) : w);
  };
  for (const CatalogueRow& r : CatalogueRows()) {
    // Only level 1 rows ask for a name; a description is wanted for each row, whatever its level.
    if (r.level == 1) keys.insert("item_name" + std::to_string(r.id));
    keys.insert("item_desc" + std::to_string(r.id));
    addWord(r.trigger);
    addWord(r.second);
    for (const CatalogueFill& f : r.fills)
      if (f.kind == CatalogueFill::Kind::TextKey) keys.insert(f.value);
  }
  return keys;
}

TEST(ItemTexts, EveryCatalogueKeyIsInEverySheet) {
  const std::set<std::string> keys = catalogueKeys();
  ASSERT_GT(keys.size(), 280u);  // 96 names, 184 bodies, the trigger words and fill texts
  for (int lang = 0; lang < kLanguageCount; ++lang) {
    SCOPED_TRACE(LocSheetFile(lang));
    auto bytes = Storage::readAsset(LocSheetFile(lang));
    ASSERT_TRUE(bytes.has_value());
    std::set<std::string> present;
    // A key whose text cell is blank is left out here, so it counts as missing just like a key
    // with no row.
    for (const auto& row : parseCsv(*bytes).rows)
      if (row.size() >= 2 && !row[1].empty()) present.insert(row[0]);
    std::vector<std::string> missing;
    for (const std::string& k : keys)
      if (!present.count(k)) missing.push_back(k);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing, the first " << missing.front();
  }
}

}  // namespace
}  // namespace glorp
