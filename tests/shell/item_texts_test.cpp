// The item texts of the four sheets: every name, description body and trigger text the
// catalogue looks up is there in each language, with the fills its English text takes,
// and its markup draws as markup.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/localisation.h"
#include "items/game_events.h"
#include "platform/data.h"
#include "platform/richtext.h"
#include "platform/storage.h"

namespace glorp {
namespace {

constexpr int kKinds = 184;

// Base kinds, the only ones with a name key: upgraded kinds show their base name and "+".
std::vector<int> baseKinds() {
  std::vector<int> ids;
  auto span = [&](int from, int to) {
    for (int i = from; i <= to; ++i) ids.push_back(i);
  };
  span(0, 67);
  span(81, 81);
  span(129, 129);
  span(136, 149);
  span(151, 151);
  span(172, 179);
  span(181, 183);
  return ids;
}

bool isMysteryBox(int id) { return (id >= 62 && id <= 64) || (id >= 139 && id <= 145); }

// Fill values each row hands its body after the line break {a}; rows not listed take none.
const std::map<int, int>& fillCounts() {
  static const std::map<int, int> m = {
      {1, 3},   {2, 2},   {3, 1},   {5, 1},   {6, 2},   {7, 1},   {8, 2},   {9, 2},   {11, 2},  {14, 1},
      {15, 1},  {17, 1},  {18, 1},  {19, 1},  {22, 3},  {23, 3},  {24, 1},  {25, 2},  {26, 1},  {27, 3},
      {28, 1},  {29, 1},  {35, 2},  {37, 2},  {40, 1},  {41, 1},  {42, 3},  {43, 1},  {44, 3},  {45, 1},
      {47, 1},  {48, 1},  {51, 1},  {52, 1},  {54, 1},  {55, 3},  {56, 2},  {57, 1},  {59, 1},  {60, 3},
      {65, 2},  {66, 2},  {67, 2},  {70, 2},  {71, 1},  {73, 1},  {74, 4},  {76, 2},  {77, 2},  {79, 2},
      {82, 1},  {83, 1},  {85, 1},  {90, 3},  {91, 3},  {92, 1},  {93, 2},  {94, 1},  {95, 3},  {96, 1},
      {97, 1},  {101, 1}, {103, 2}, {105, 2}, {108, 1}, {109, 2}, {110, 3}, {111, 1}, {112, 3}, {115, 1},
      {116, 1}, {119, 1}, {120, 1}, {122, 1}, {123, 3}, {124, 2}, {125, 1}, {127, 1}, {128, 3}, {133, 2},
      {134, 2}, {135, 2}, {137, 1}, {149, 2}, {150, 2}, {152, 1}, {153, 3}, {154, 2}, {156, 1}, {157, 1},
      {158, 2}, {159, 2}, {160, 1}, {162, 1}, {167, 1}, {169, 1}, {173, 1}, {176, 1}, {179, 1}, {180, 1},
      {182, 1},
  };
  return m;
}

// Every word an item or perk can carry as its trigger; each is the key of its trigger text.
std::vector<std::string> triggerWords() {
  std::vector<std::string> w = GameEvNames();
  for (const char* extra :
       {"ItemFire_Left", "ItemFire_Right", "ForceTrig", "Eat", "null", "Test2.", "Test2Mutated"})
    w.emplace_back(extra);
  for (int s = 1; s <= 7; ++s) w.push_back("ItemFire_Pos" + std::to_string(s));
  return w;
}

std::string nameKey(int id) { return "item_name" + std::to_string(id); }
std::string descKey(int id) { return "item_desc" + std::to_string(id); }

// Keys whose texts are shown as they stand, with nothing filled in.
std::vector<std::string> plainKeys() {
  std::vector<std::string> keys = triggerWords();
  keys.emplace_back("noodle_invalid");
  for (int id : baseKinds()) keys.push_back(nameKey(id));
  return keys;
}

std::vector<std::string> allKeys() {
  std::vector<std::string> keys = plainKeys();
  for (int id = 0; id < kKinds; ++id) keys.push_back(descKey(id));
  return keys;
}

std::map<std::string, std::string> sheet(int lang) {
  std::map<std::string, std::string> texts;
  auto bytes = Storage::readAsset(LocSheetFile(lang));
  if (!bytes) return texts;
  for (const auto& row : parseCsv(*bytes).rows)
    if (row.size() >= 2) texts.emplace(row[0], row[1]);
  return texts;
}

// The placeholders {a}..{i} a text holds, as their letters.
std::string placeholders(const std::string& text) {
  std::string found;
  for (char c = 'a'; c <= 'i'; ++c)
    if (text.find(std::string("{") + c + "}") != std::string::npos) found += c;
  return found;
}

std::size_t codePoints(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

TEST(ItemTexts, EverySheetHasEachItemKeyWithTheEnglishPlaceholders) {
  const auto english = sheet(0);
  ASSERT_FALSE(english.empty());
  ASSERT_EQ(baseKinds().size(), 96u);
  ASSERT_EQ(GameEvNames().size(), 109u);
  for (int lang = 0; lang < kLanguageCount; ++lang) {
    SCOPED_TRACE(LocSheetFile(lang));
    const auto texts = sheet(lang);
    for (const std::string& key : allKeys()) {
      auto it = texts.find(key);
      if (it == texts.end()) {
        ADD_FAILURE() << "missing " << key;
        continue;
      }
      EXPECT_FALSE(it->second.empty()) << key;
      if (auto en = english.find(key); en != english.end()) {
        EXPECT_EQ(placeholders(it->second), placeholders(en->second)) << key << ": " << it->second;
      }
    }
    // The tooltip's title line also carries an upgrade's "+" and up to three badges.
    for (int id : baseKinds()) {
      if (auto it = texts.find(nameKey(id)); it != texts.end()) {
        EXPECT_LE(codePoints(it->second + "+"), 24u) << it->second;
      }
    }
  }
}

TEST(ItemTexts, BodiesTakeTheirRowsFillsAndPlainTextsTakeNone) {
  const auto english = sheet(0);
  ASSERT_FALSE(english.empty());
  for (int id = 0; id < kKinds; ++id) {
    SCOPED_TRACE(descKey(id));
    auto it = english.find(descKey(id));
    ASSERT_NE(it, english.end());
    const std::string& body = it->second;
    auto n = fillCounts().find(id);
    const int fills = n == fillCounts().end() ? 0 : n->second;
    std::string expected;
    for (int f = 0; f < fills; ++f) expected += static_cast<char>('b' + f);
    const std::string got = placeholders(body);
    EXPECT_EQ(got.substr(got.empty() || got[0] != 'a' ? 0 : 1), expected) << body;
    // The body follows the trigger text with nothing between; a box has no trigger text.
    EXPECT_EQ(body.rfind("{a}", 0) == 0, !isMysteryBox(id)) << body;
  }
  // Looked up with no fills, so a placeholder here would drop out of the shown text.
  for (int lang = 0; lang < kLanguageCount; ++lang) {
    const auto texts = sheet(lang);
    for (const std::string& key : plainKeys()) {
      if (auto it = texts.find(key); it != texts.end()) {
        EXPECT_EQ(it->second.find('{'), std::string::npos) << LocSheetFile(lang) << " " << key;
      }
    }
  }
}

TEST(ItemTexts, MarkupDrawsAsMarkupInEverySheet) {
  rich::Layout l;
  for (int lang = 0; lang < kLanguageCount; ++lang) {
    const auto texts = sheet(lang);
    for (const std::string& key : allKeys()) {
      auto it = texts.find(key);
      if (it == texts.end()) continue;
      const std::string& t = it->second;
      SCOPED_TRACE(std::string(LocSheetFile(lang)) + " " + key + ": " + t);
      // A tag the renderer does not know, or a close with nothing open, stays as text.
      rich::layout(t, 12, 468, l);
      for (const rich::Piece& p : l.pieces) EXPECT_EQ(p.text.find('['), std::string_view::npos) << p.text;
      // An unclosed span colours everything drawn after it.
      auto count = [&](std::string_view s) {
        int c = 0;
        for (std::size_t at = t.find(s); at != std::string::npos; at = t.find(s, at + 1)) ++c;
        return c;
      };
      EXPECT_EQ(count("[c="), count("[/c]"));
      EXPECT_EQ(count("[b]"), count("[/b]"));
    }
  }
}

}  // namespace
}  // namespace glorp
