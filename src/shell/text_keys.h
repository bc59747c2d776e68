// The one list of every text key the game's code names, with the number of placeholders
// ({a}, {b}, ...) its texts take. Every sheet must carry every key here; a test checks it,
// and another that each key named literally in a Text call appears here. Add a key here
// in the same change that first draws it.
#pragma once

#include <span>
#include <string_view>

namespace glorp {

struct TextKey {
  std::string_view key;
  int placeholders;  // {a}.. up to this many; 0 for a plain text
};

std::span<const TextKey> TextKeys();

}  // namespace glorp
