/*
 * Turns two outside texts, the games service's open answer and the flag file, into typed values.
 * Each reader returns nothing for a text it cannot accept, and both hold times to
 * 0..kMaxSaveTimeMs, so the two can be compared as plain integers.
 */
#include "persistence/cloud_data.h"

#include <cmath>

#include "platform/data.h"
#include "platform/services.h"
#include "platform/storage.h"

namespace glorp {

namespace {

// The range is checked before the cast, because casting a NaN or a double too large for the
// integer type is undefined. 1700000000123.9 gives 1700000000123; -0.5 floors to -1 and is
// refused.
std::optional<std::int64_t> wholeTime(double v) {
  if (!std::isfinite(v)) return std::nullopt;
  const double w = std::floor(v);
  if (w < 0 || w > static_cast<double>(kMaxSaveTimeMs)) return std::nullopt;
  return static_cast<std::int64_t>(w);
}

bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

std::optional<SavedGameOpened> readSavedGameOpen(std::string_view asyncJson) {
  const std::optional<Json> j = parseJson(asyncJson);
  if (!j || !j->is_object()) return std::nullopt;
  const auto type = j->find("type");
  if (type == j->end() || !type->is_string() || type->get_ref<const std::string&>() != kAsyncSavedGameOpen)
    return std::nullopt;
  SavedGameOpened out;
  if (auto it = j->find("success"); it != j->end() && it->is_boolean()) out.success = it->get<bool>();
  if (auto it = j->find("name"); it != j->end() && it->is_string()) out.name = it->get<std::string>();
  if (!out.success) return out;
  // Text over the limit leaves data empty, and the open still counts as a success.
  if (auto it = j->find("data"); it != j->end() && it->is_string() &&
                                 it->get_ref<const std::string&>().size() <= Storage::kMaxSaveBytes)
    out.data = it->get<std::string>();
  if (auto it = j->find("snapshotMetadata"); it != j->end() && it->is_string()) {
    const std::optional<Json> meta = parseJson(it->get_ref<const std::string&>());
    if (meta && meta->is_object()) {
      auto t = meta->find("lastModifiedTimestamp");
      if (t != meta->end() && t->is_number()) out.lastModifiedMs = wholeTime(t->get<double>());
    }
  }
  return out;
}

std::optional<std::int64_t> readLocalSaveFlag(std::string_view text) {
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  // Digits, then at most one fraction.
  std::size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
  // kMaxSaveTimeMs has fifteen digits, so this limit also keeps the sum below from overflowing.
  // Leading zeros count towards it.
  if (digits == 0 || digits > 15) return std::nullopt;
  if (digits < text.size()) {
    if (text[digits] != '.') return std::nullopt;
    // Only digits may follow the point, and none need to: "12." reads as 12.
    for (std::size_t i = digits + 1; i < text.size(); ++i)
      if (text[i] < '0' || text[i] > '9') return std::nullopt;
  }
  std::int64_t v = 0;
  for (std::size_t i = 0; i < digits; ++i) v = v * 10 + (text[i] - '0');
  if (v > kMaxSaveTimeMs) return std::nullopt;
  return v;
}

}  // namespace glorp
