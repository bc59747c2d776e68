// Data helpers: our own CSV reader (RFC 4180, UTF-8) and JSON through nlohmann.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glorp {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;  // keeps members in the order written

struct CsvResult {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> errors;  // one per malformed row (row skipped), naming its line
};
// Quoted fields may hold commas, doubled quotes and line breaks (a CRLF inside one reads
// as LF); a UTF-8 byte-order mark at the start is dropped; CRLF and LF both end a row and
// empty lines are skipped. A row is malformed when a quote stands inside an unquoted
// field, text follows a closing quote, a quote is never closed, or its bytes are not UTF-8.
CsvResult parseCsv(std::string_view text);

// nullopt on malformed input; never throws. Nesting deeper than kMaxJsonDepth is refused
// rather than risking the stack on a hostile save file.
inline constexpr int kMaxJsonDepth = 256;
std::optional<Json> parseJson(std::string_view text);
// A number as its shortest text that reads back the same double ("3", "0.1", "1e+300");
// whole numbers below 1e15 are written as plain digits ("1000000").
std::string numberText(double v);

bool validUtf8(std::string_view s);

}  // namespace glorp
