// The run's seed as the player knows it and as the generator takes it. OriginSeed is the
// text shown (typed digits keep their leading zeros); GameSeed is the generator's seed, a
// whole number that UpdateSeed moves on by one before every batch of offers or rewards.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace glorp {

// The seed box holds at most this many digits.
inline constexpr std::size_t kSeedDigits = 10;

// One to ten digits and nothing else: a seed a run can start from.
bool SeedTextValid(std::string_view text);

// The whole number a seed text stands for; nothing for a text that is not a seed.
std::optional<std::uint64_t> SeedValueOf(std::string_view text);

// What the seed box keeps of a typed buffer: its first ten characters, then only digits.
std::string SeedBoxText(std::string_view typed);

// Seeds the run from a seed text: OriginSeed takes it, the generator is seeded with its
// value and GameSeed with the seed the generator reports. A text that is not a seed
// changes nothing and answers false.
bool SeedRunFrom(const std::string& text);

// Reseeds the generator from a fresh source and answers the seed it drew, as text.
std::string DrawFreshSeed();

// A run that starts on a freshly drawn seed: OriginSeed and GameSeed both take it.
void SeedRunAfresh();

}  // namespace glorp
