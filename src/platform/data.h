// Data helpers: our own CSV reader (RFC 4180, UTF-8) and JSON through nlohmann.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glorp {

using Json = nlohmann::json;

struct CsvResult {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> errors;  // one per malformed row (row skipped)
};
// Quoted fields may hold commas, doubled quotes and line breaks; a UTF-8 byte-order mark
// at the start is dropped; CRLF and LF both end a row.
CsvResult parseCsv(std::string_view text);

std::optional<Json> parseJson(std::string_view text);  // nullopt on malformed input
// A number as its shortest text that reads back the same double ("3", "0.1", "1e+300").
std::string numberText(double v);

}  // namespace glorp
