/*
 * Reads the two files the game needs at start and parses each just far enough to see that it
 * yields rows; the first failure ends the check and becomes the result, file name first.
 */
#include "shell/asset_check.h"

#include <vector>

#include "core/localisation.h"
#include "items/catalogue.h"
#include "platform/data.h"
#include "platform/storage.h"

namespace glorp {

std::optional<std::string> ShippedAssetProblem() {
  auto read = [](const char* file, std::string& problem) -> std::optional<std::string> {
    ReadFailure why = ReadFailure::None;
    std::optional<std::string> bytes = Storage::readAsset(file, &why);
    if (!bytes) problem = std::string(file) + ": " + readFailureText(why);
    return bytes;
  };
  std::string problem;
  const char* sheet = LocSheetFile(0);
  const std::optional<std::string> texts = read(sheet, problem);
  if (!texts) return problem;
  if (parseCsv(*texts).rows.empty()) return std::string(sheet) + ": holds no texts";
  const char* items = "items.csv";
  const std::optional<std::string> catalogue = read(items, problem);
  if (!catalogue) return problem;
  // Row errors are collected but not looked at: one good item row is enough to pass.
  std::vector<std::string> errors;
  if (ParseCatalogue(*catalogue, errors).empty()) return std::string(items) + ": holds no item rows";
  return std::nullopt;
}

}  // namespace glorp
