// Reading what comes back from outside the save area: the games service's answer to
// opening the saved game, and the flag file that marks local-only saving.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace glorp {

// The answer to opening the saved game "settings.bin", as the platform layer delivers it
// (a JSON object text, see platform/services.h).
struct SavedGameOpened {
  bool success = false;
  std::string name;
  std::string data;                            // the store's text; "" when it holds none
  std::optional<std::int64_t> lastModifiedMs;  // when the metadata carries a usable time
};

// Latest time a saved game or the flag file may carry (the year 9999, in Unix ms).
inline constexpr std::int64_t kMaxSaveTimeMs = 253402300799999;

// Nothing for a text that is not an open answer. Within one, a member of the wrong kind
// counts as missing: no data, no time; data larger than any save is dropped.
std::optional<SavedGameOpened> readSavedGameOpen(std::string_view asyncJson);

// The flag file's text: a UTC time in Unix milliseconds as decimal digits (its whole part
// is what counts). Nothing for any other text, or a time outside 0..kMaxSaveTimeMs.
std::optional<std::int64_t> readLocalSaveFlag(std::string_view text);

}  // namespace glorp
