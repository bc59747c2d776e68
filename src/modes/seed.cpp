/*
 * Turns typed text into a seed and seeds a run from it or from a fresh draw. Both ways of seeding
 * a run leave OriginSeed, GameSeed and the generator on the same value.
 */
#include "modes/seed.h"

#include <algorithm>

#include "core/game.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

bool SeedTextValid(std::string_view text) {
  if (text.empty() || text.size() > kSeedDigits) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

std::optional<std::uint64_t> SeedValueOf(std::string_view text) {
  if (!SeedTextValid(text)) return std::nullopt;
  std::uint64_t v = 0;
  // Ten digits come to at most 9999999999, far inside 64 bits; "0042" runs 0, 0, 4, 42.
  for (char c : text) v = v * 10 + static_cast<std::uint64_t>(c - '0');
  return v;
}

// "12a4567890123" is cut to "12a4567890" and leaves "124567890", nine digits.
std::string SeedBoxText(std::string_view typed) {
  // Cut first, then strip: a letter among the first ten characters costs a digit place.
  const std::string_view cut = typed.substr(0, std::min(typed.size(), kSeedDigits));
  std::string out;
  for (char c : cut)
    if (c >= '0' && c <= '9') out.push_back(c);
  return out;
}

bool SeedRunFrom(const std::string& text) {
  const std::optional<std::uint64_t> v = SeedValueOf(text);
  if (!v) return false;
  OriginSeed = text;
  Rng& r = rt().rng();
  r.setSeed(*v);
  GameSeed = static_cast<std::int64_t>(r.seed());
  return true;
}

std::string DrawFreshSeed() { return std::to_string(rt().rng().randomize()); }

void SeedRunAfresh() {
  const std::uint64_t seed = rt().rng().randomize();
  OriginSeed = std::to_string(seed);
  GameSeed = static_cast<std::int64_t>(seed);
}

}  // namespace glorp
