// A localisation sheet, read as the language switch reads one, then asked for texts.
#include <string>

#include "fuzz_target.h"
#include "platform/data.h"
#include "core/localisation.h"

using namespace glorp;
using namespace glorp::fuzz;

GLORP_FUZZ_TARGET(loc_sheet) {
  const std::string sheet(asText(data, size));
  ResetLocalisation();
  setLocSheetReader([&](std::string_view) { return std::optional<std::string>(sheet); });
  Translation(static_cast<int>(size % kLanguageCount));
  InitTranslations();
  setLocSheetReader({});

  const CsvResult csv = parseCsv(sheet);
  GLORP_FUZZ_CHECK(LocData.size() == csv.rows.size());
  for (const auto& [key, row] : Translations) {
    GLORP_FUZZ_CHECK(row >= 0 && static_cast<std::size_t>(row) < LocData.size());
    GLORP_FUZZ_CHECK(LocData[static_cast<std::size_t>(row)][0] == key);
  }
  // Every key of the sheet gives a text, with and without its placeholders filled.
  std::size_t asked = 0;
  for (const auto& row : LocData) {
    if (++asked > 64) break;
    (void)Text(row[0]);
    (void)Text(row[0], "{b}", 3.5, -2, "x", 1e300, "", "{a}", 7, "{i}");
  }
  // A key the sheet lacks shows as itself.
  const std::string missing = "__no such key__";
  if (!Translations.count(missing) && !Translations.count(missing + "_mobile"))
    GLORP_FUZZ_CHECK(Text(missing) == missing);
  ResetLocalisation();
}
