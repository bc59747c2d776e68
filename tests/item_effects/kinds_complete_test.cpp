// Every kind the catalogue says fires is whole: its effect row, its own picture, and its
// name and description in each of the four sheets.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/localisation.h"
#include "item_effects/effect_steps.h"
#include "item_effects/install_seams.h"
#include "items/catalogue.h"
#include "platform/data.h"
#include "platform/sprite.h"
#include "platform/storage.h"

namespace glorp {
namespace {

using Sheet = std::map<std::string, std::string>;

std::vector<Sheet> shippedSheets() {
  std::vector<Sheet> sheets;
  for (int lang = 0; lang < kLanguageCount; ++lang) {
    Sheet texts;
    if (auto bytes = Storage::readAsset(LocSheetFile(lang)))
      for (const auto& row : parseCsv(*bytes).rows)
        if (row.size() >= 2 && !row[1].empty()) texts.emplace(row[0], row[1]);
    sheets.push_back(std::move(texts));
  }
  return sheets;
}

// What each firing kind lacks, one line per gap; `fired` counts the kinds looked at.
std::vector<std::string> gaps(const std::vector<Sheet>& sheets, int& fired) {
  std::vector<std::string> out;
  fired = 0;
  for (const CatalogueRow& r : CatalogueRows()) {
    if (!CatalogueKindHasEffect(r.id)) continue;
    ++fired;
    const std::string who = std::to_string(r.id) + " " + r.cls + ": ";
    if (!HasEffectRow(r.level, r.id)) out.push_back(who + "no effect row");
    if (Sprites::find("spr_" + r.cls) == kNoSprite) out.push_back(who + "no picture");
    // An upgraded kind shows its base's name with a "+".
    const std::string name = "item_name" + std::to_string(r.level == 2 ? r.pair : r.id);
    const std::string desc = "item_desc" + std::to_string(r.id);
    for (std::size_t lang = 0; lang < sheets.size(); ++lang)
      for (const std::string& key : {name, desc})
        if (!sheets[lang].count(key))
          out.push_back(who + "no " + key + " in " + LocSheetFile(static_cast<int>(lang)));
  }
  return out;
}

TEST(FiringKinds, EachHasItsRowPictureAndTexts) {
  InstallItemEffectsSeams();
  const std::vector<Sheet> sheets = shippedSheets();
  ASSERT_EQ(sheets.size(), 4u);
  int fired = 0;
  const std::vector<std::string> found = gaps(sheets, fired);
  EXPECT_EQ(fired, 121);  // 65 base items and 56 upgraded ones
  EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);

  // One name taken out of one sheet is found, and only it.
  std::vector<Sheet> planted = sheets;
  ASSERT_EQ(planted[2].erase("item_name29"), 1u);
  const std::vector<std::string> lacking = gaps(planted, fired);
  const std::string sheet = LocSheetFile(2);
  EXPECT_EQ(lacking, (std::vector<std::string>{"29 I_Yeti: no item_name29 in " + sheet,
                                               "97 I_S_Yeti: no item_name29 in " + sheet}));
}

}  // namespace
}  // namespace glorp
