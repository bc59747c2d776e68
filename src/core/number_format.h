// Number texts: comma groups, the short suffix form, the stopwatch and two small helpers.
// Every count and score a player sees is written by FormatNumber.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace glorp {

class Rng;

// The whole part of v written out in full, every digit exact, without exponent:
// 1e23 gives "99999999999999991611392". A minus sign leads negative values.
std::string ExactWholeDigits(double v);

// Floors the value; below the threshold it is written in full with a comma before every
// group of `groupSize` digits, otherwise in the short form of BigNumberCalc. `extra` is
// accepted for the callers' sake and not used.
std::string FormatNumber(double value, int groupSize = 3, double threshold = 1e9, double extra = 19);

// The short form: one to three leading digits, a point, the next digit (cut, never
// rounded) and the suffix naming the power of a thousand; "Googol" from 106 digits on.
std::string BigNumberCalc(double value);

// Seconds and hundredths of a count of frames ("01.50"); from a minute on the whole
// minutes lead ("1:05.50") so a long shot never reads as a short one.
std::string StopWatchString(std::int64_t frames);

// max(0, value) with leading zeros up to width + 1 characters.
std::string StopWatchAdd0(std::int64_t value, int width);

// "odd" or "even".
std::string EvenOrOdd(std::int64_t n);

// Draws 1..10000 from `rng` and walks the (value, percent) pairs adding percent x 100; the
// first value whose running total passes the draw wins. With none, the default, else -4.
double RandomChance(Rng& rng, const std::vector<std::pair<double, double>>& pairs,
                    std::optional<double> fallback = std::nullopt);

}  // namespace glorp
