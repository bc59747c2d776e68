/*
 * Parses raw fuzz bytes as CSV and checks the rows, their fields and the result's size.
 */
#include "fuzz_target.h"
#include "platform/data.h"

using namespace glorp;
using namespace glorp::fuzz;

GLORP_FUZZ_TARGET(csv) {
  const CsvResult r = parseCsv(asText(data, size));
  for (const auto& row : r.rows) {
    GLORP_FUZZ_CHECK(!row.empty());
    for (const auto& f : row) GLORP_FUZZ_CHECK(validUtf8(f));
  }
  // Empty input may yield at most one row or error.
  GLORP_FUZZ_CHECK(r.rows.size() + r.errors.size() <= size + 1);
}
