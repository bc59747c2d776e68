// The language sheets: selecting and loading one, and filling a key's text.
#include "core/localisation.h"

#include <cmath>

#include "core/number_format.h"
#include "platform/data.h"
#include "platform/log.h"
#include "platform/storage.h"

namespace glorp {

int Localization = 0;
std::string TargetLocSheet = "GTW_Full_LocalizationEN.csv";
int LocSheetNum = 0;
std::vector<std::vector<std::string>> LocData;
std::unordered_map<std::string, int> Translations;

namespace {

// Indexed by language number; entry 0 is also the fallback when another sheet can't be read.
constexpr const char* kSheets[kLanguageCount] = {"GTW_Full_LocalizationEN.csv", "GTW_LocalizationES.csv",
                                                 "GTW_LocalizationRU.csv", "GTW_LocalizationBR.csv"};

// Built on first use, so a reader can be set at any point, even during static initialisation.
LocSheetReader& reader() {
  static LocSheetReader r;
  return r;
}

std::optional<std::string> readSheet(std::string_view file) {
  if (reader()) return reader()(file);
  return Storage::readAsset(file);
}

// The search resumes after the inserted text, so a value that contains the pattern itself can't
// loop forever.
void replaceAll(std::string& s, std::string_view from, std::string_view to) {
  std::size_t pos = 0;
  while ((pos = s.find(from, pos)) != std::string::npos) {
    s.replace(pos, from.size(), to);
    pos += to.size();
  }
}

}  // namespace

const char* LocSheetFile(int language) {
  return language >= 0 && language < kLanguageCount ? kSheets[language] : nullptr;
}

// LocData and Translations still hold the earlier sheet afterwards; InitTranslations must follow
// before Text shows the new language.
void Translation(int language) {
  const char* file = LocSheetFile(language);
  if (!file) return;
  Localization = language;
  TargetLocSheet = file;
  LocSheetNum = 0;
}

void InitTranslations() {
  // A local copy, so falling back to English changes neither Localization nor TargetLocSheet;
  // fonts still follow the selected language.
  std::string sheet = TargetLocSheet;
  std::optional<std::string> bytes = readSheet(sheet);
  if (!bytes && sheet != kSheets[0]) {
    // Another language's sheet missing: its texts come from the English one.
    logJoin("Localisation: cannot read", sheet, "- showing the English texts");
    sheet = kSheets[0];
    bytes = readSheet(sheet);
  }
  if (!bytes) {
    logJoin("Localisation: cannot read", sheet, "- keeping the texts loaded before");
    return;
  }
  CsvResult csv = parseCsv(*bytes);
  for (const std::string& e : csv.errors) logJoin("Localisation:", sheet, "skipped a row at", e);
  if (csv.rows.empty()) {
    logJoin("Localisation:", sheet, "holds no texts - keeping the texts loaded before");
    return;
  }
  // Filled aside and moved in only once the sheet has proved usable. With a duplicate key the
  // first row wins, as try_emplace leaves an existing entry alone.
  std::unordered_map<std::string, int> map;
  map.reserve(csv.rows.size());
  for (std::size_t r = 0; r < csv.rows.size(); ++r) map.try_emplace(csv.rows[r][0], static_cast<int>(r));
  // Both are replaced together, since Translations holds row indices into LocData.
  LocData = std::move(csv.rows);
  Translations = std::move(map);
}

void setLocSheetReader(LocSheetReader r) { reader() = std::move(r); }

// A reader set through setLocSheetReader stays in place.
void ResetLocalisation() {
  Localization = 0;
  TargetLocSheet = kSheets[0];
  LocSheetNum = 0;
  LocData.clear();
  Translations.clear();
}

std::string TextArg::numberArgText(double v) {
  // Infinity equals its own floor, so the finite test is what keeps it away from the whole-digit
  // path.
  if (std::isfinite(v) && v == std::floor(v)) return ExactWholeDigits(v);
  return numberText(v);
}

// A known key whose row lacks the column gives an empty text, not the key. Filling runs from {a}
// to {i}: with values "{b}" and "x", "{a}" becomes "{b}" and then "x", while an "{a}" inside the
// second value stays as it is.
std::string TextWithArgs(std::string_view key, const std::vector<TextArg>& args) {
  std::string text;
  std::string mobile = std::string(key) + "_mobile";
  auto it = Translations.find(mobile);
  if (it == Translations.end()) it = Translations.find(std::string(key));
  if (it != Translations.end()) {
    const auto& row = LocData[static_cast<std::size_t>(it->second)];
    const std::size_t col = static_cast<std::size_t>(1 + LocSheetNum);
    if (col < row.size()) text = row[col];
    // In order, so a value that carries a later placeholder is filled by the later step.
    char ph[] = "{a}";
    for (int i = 0; i < 9; ++i) {
      ph[1] = static_cast<char>('a' + i);
      replaceAll(text, ph,
                 static_cast<std::size_t>(i) < args.size() ? args[static_cast<std::size_t>(i)].text() : "");
    }
  } else {
    text = std::string(key);
  }
  // Runs after filling, so a backslash-n inside a value also becomes a line break.
  replaceAll(text, "\\n", "\n");
  return text;
}

std::vector<std::string> TextsInLanguage(int language, const std::vector<std::string>& keys) {
  std::vector<std::string> out(keys.size());
  // The selected language is answered from the loaded table, without reading a file.
  if (language == Localization && !Translations.empty()) {
    for (std::size_t i = 0; i < keys.size(); ++i) out[i] = Text(keys[i]);
    return out;
  }
  const char* file = LocSheetFile(language);
  const std::optional<std::string> bytes = file ? readSheet(file) : std::nullopt;
  // The result still has one entry for each key, all empty, so callers can index it by key
  // position.
  if (!bytes) return out;
  // As Text reads: a key's "_mobile" wording first.
  std::unordered_map<std::string, const std::string*> texts;
  const CsvResult csv = parseCsv(*bytes);
  for (const auto& row : csv.rows)
    if (row.size() >= 2) texts.try_emplace(row[0], &row[1]);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    auto it = texts.find(keys[i] + "_mobile");
    if (it == texts.end()) it = texts.find(keys[i]);
    if (it == texts.end()) continue;
    out[i] = *it->second;
    replaceAll(out[i], "\\n", "\n");
  }
  return out;
}

std::string TextInLanguage(int language, std::string_view key) {
  // One key always yields one entry, so front() is valid even when the sheet is missing.
  return TextsInLanguage(language, {std::string(key)}).front();
}

std::vector<std::string> TextInEachLanguage(std::string_view key) {
  std::vector<std::string> out;
  // Each language other than the loaded one has its sheet read and parsed again on every call.
  for (int l = 0; l < kLanguageCount; ++l) out.push_back(TextInLanguage(l, key));
  return out;
}

// Apply it only once to a requested font: outside English 0 gives 4, but mapping that result again
// would give 7.
int LocalEqualFont(int font) {
  // Requested font -> the font with Spanish, Russian and Portuguese letters.
  static constexpr int kOther[20] = {4, 6, 4, 4, 7, 4, 4, 7, 9, 9, 10, 11, 12, 13, 14, 15, 4, 4, 1, 4};
  if (Localization == 0) return font;
  if (font < 0 || font > 19) return font;  // digit fonts and the like carry no letters
  return kOther[font];
}

}  // namespace glorp
