// Every text a player sees comes from Text: a key looked up in the sheet of the selected
// language, with up to nine placeholders {a}..{i} filled in. The sheets are CSV files in
// assets/ (key in the first column, text in the second).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace glorp {

inline constexpr int kLanguageCount = 4;  // 0 English, 1 Spanish, 2 Russian, 3 Brazilian Portuguese

// Sheet file of a language, or nullptr outside 0..3.
const char* LocSheetFile(int language);

// ---- selection state ----
extern int Localization;            // language of the selected sheet; set only by Translation
extern std::string TargetLocSheet;  // file name of the selected sheet
extern int LocSheetNum;             // texts are read from column 1 + LocSheetNum
extern std::vector<std::vector<std::string>> LocData;      // the loaded sheet, rows of cells
extern std::unordered_map<std::string, int> Translations;  // key -> row of LocData

// Selects a language (0..3) without loading it; any other number changes nothing.
void Translation(int language);
// Loads the selected sheet and rebuilds the key table. A sheet that cannot be read, or
// holds no row at all, leaves the texts loaded before in place; bad rows are skipped.
// Every such case goes to the debug log.
void InitTranslations();

// Where sheets are read from: assets/ unless replaced (tests, tools). An empty function
// puts the default back.
using LocSheetReader = std::function<std::optional<std::string>(std::string_view file)>;
void setLocSheetReader(LocSheetReader reader);
// Back to the start state: English selected, nothing loaded.
void ResetLocalisation();

// One value for a placeholder: a text, or a number inserted in its plain form (whole
// numbers without a decimal point).
class TextArg {
 public:
  TextArg(std::string_view s) : text_(s) {}
  TextArg(const char* s) : text_(s ? s : "") {}
  TextArg(const std::string& s) : text_(s) {}
  template <class N, std::enable_if_t<std::is_arithmetic_v<N>, int> = 0>
  TextArg(N n) : text_(numberArgText(static_cast<double>(n))) {}
  const std::string& text() const { return text_; }

 private:
  static std::string numberArgText(double v);
  std::string text_;
};

std::string TextWithArgs(std::string_view key, const std::vector<TextArg>& args);

// Text("zone_info", 3): the key's "_mobile" wording when the sheet has one, else its own;
// {a} takes the first value, {b} the second and so on (a missing value leaves nothing);
// a key the sheet lacks shows as itself. Backslash-n becomes a line break last.
template <class... A>
std::string Text(std::string_view key, const A&... args) {
  static_assert(sizeof...(A) <= 9, "Text fills at most nine placeholders, {a} to {i}");
  return TextWithArgs(key, std::vector<TextArg>{TextArg(args)...});
}

// Keys' plain texts (no placeholder filled) in any language's sheet, read once for the call:
// for matching a text stored in another language. Empty where the sheet or a key is missing.
std::vector<std::string> TextsInLanguage(int language, const std::vector<std::string>& keys);
std::string TextInLanguage(int language, std::string_view key);
// A key's plain text in every language, indexed by language: for words painted into a picture.
std::vector<std::string> TextInEachLanguage(std::string_view key);

// The font to draw a requested font with in the current language: English keeps every
// font; the other languages move to fonts that carry their letters (mapped once).
int LocalEqualFont(int font);

}  // namespace glorp
