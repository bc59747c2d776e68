// Number texts and the weighted draw.
#include "core/number_format.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {
namespace {

// Suffixes by the number of three-digit groups, from 2 (thousands) to 35.
constexpr std::array<const char*, 36> kSuffix = {
    "",       "",       " K",     " M",     " B",   " T",    " q",    " Q",     " s",
    " S",     " O",     " N",     " D",     " UnD", " DuoD", " TreD", " QuatD", " QuinD",
    " SeD",   " SeptD", " OctoD", " NovD",  " V",   " UnV",  " DuoV", " TreV",  " QuatV",
    " QuinV", " SeV",   " SeptV", " OctoV", " NoV", " Tr",   " UnT",  " DuoT",  " TreT"};

// Digits of m * 2^e for a whole m, in base 10^9 limbs, least significant first.
std::string digitsOfScaled(std::uint64_t m, int e) {
  std::vector<std::uint32_t> limbs;
  while (m > 0) {
    limbs.push_back(static_cast<std::uint32_t>(m % 1000000000u));
    m /= 1000000000u;
  }
  // Doubles the whole number e times. A limb is at most 999999999, so twice that plus the carry
  // fits easily in 64 bits and the new carry is 0 or 1.
  for (int k = 0; k < e; ++k) {
    std::uint64_t carry = 0;
    for (auto& l : limbs) {
      std::uint64_t t = static_cast<std::uint64_t>(l) * 2 + carry;
      l = static_cast<std::uint32_t>(t % 1000000000u);
      carry = t / 1000000000u;
    }
    if (carry) limbs.push_back(static_cast<std::uint32_t>(carry));
  }
  if (limbs.empty()) return "0";
  std::string out = std::to_string(limbs.back());
  // Limbs below the top one need their leading zeros back: limbs {5, 1} give "1" then "000000005",
  // which is 1000000005.
  for (std::size_t i = limbs.size() - 1; i-- > 0;) {
    std::string part = std::to_string(limbs[i]);
    out.append(9 - part.size(), '0');
    out += part;
  }
  return out;
}

std::string groupDigits(const std::string& digits, int groupSize) {
  if (groupSize <= 0) return digits;
  std::string out;
  const std::size_t n = digits.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Counts the digits still to come, so groups align from the right: "1234567" in threes becomes
    // "1,234,567". The input must carry no sign, which would be counted as a digit.
    if (i > 0 && (n - i) % static_cast<std::size_t>(groupSize) == 0) out += ',';
    out += digits[i];
  }
  return out;
}

}  // namespace

std::string ExactWholeDigits(double v) {
  if (!std::isfinite(v)) return "0";
  const bool negative = v < 0;
  double a = std::trunc(std::fabs(v));
  if (a == 0) return "0";
  int exp = 0;
  double f = std::frexp(a, &exp);  // a = f * 2^exp, f in [0.5, 1)
  // A double has 53 significant bits, so this product is whole and a equals m * 2^e exactly. For
  // 5, f is 0.625 and exp is 3, giving e = -50 and a shift back down to 5.
  auto m = static_cast<std::uint64_t>(std::ldexp(f, 53));
  int e = exp - 53;
  std::string digits;
  if (e >= 0) {
    digits = digitsOfScaled(m, e);
  } else {
    digits = std::to_string(m >> (-e));  // a is whole, so nothing is lost
  }
  return negative ? "-" + digits : digits;
}

std::string FormatNumber(double value, int groupSize, double threshold, double /*extra*/) {
  if (std::isnan(value)) return "0";
  // Floors before comparing, so -0.5 shows as "-1" and the threshold is tested against the whole
  // number.
  double v = std::floor(value);
  if (v >= threshold) return BigNumberCalc(v);
  std::string digits = ExactWholeDigits(v);
  if (!digits.empty() && digits[0] == '-') {
    std::string out = "-";  // appended, not prepended: g++ 12 misreads an insert at the front
    out += groupDigits(digits.substr(1), groupSize);
    return out;
  }
  return groupDigits(digits, groupSize);
}

std::string BigNumberCalc(double value) {
  if (std::isnan(value)) return "0";
  if (std::isinf(value)) return value > 0 ? "Googol" : "-Googol";
  std::string digits = ExactWholeDigits(value);
  std::string sign;
  if (digits[0] == '-') {
    sign = "-";
    digits.erase(0, 1);
  }
  const int d = static_cast<int>(digits.size());
  // g picks the suffix and m + 1 is how many digits precede the point: 12345 has d = 5, g = 2, m =
  // 1 and reads "12.3 K". Later digits are cut, not rounded, so 1999 reads "1.9 K".
  const int g = (d - 1) / 3 + 1;
  const int m = (d - 1) % 3;
  // Also guards the suffix table, whose last index is 35; numbers of 106 digits or more end here.
  if (g >= 36) return sign + "Googol";
  if (g < 2) return sign + digits;  // short numbers have no short form
  return sign + digits.substr(0, m + 1) + "." + digits[m + 1] + kSuffix[g];
}

// The least length is width + 1, so width 1 pads 5 to "05". Longer numbers are kept whole and
// negatives count as 0.
std::string StopWatchAdd0(std::int64_t value, int width) {
  std::string s = std::to_string(value < 0 ? 0 : value);
  while (static_cast<int>(s.size()) < width + 1) s.insert(s.begin(), '0');
  return s;
}

std::string StopWatchString(std::int64_t frames) {
  if (frames < 0) frames = 0;
  const std::int64_t s = frames / 60, f = frames % 60;
  const std::int64_t minutes = s / 60;
  // At most 59 frames remain, which rounds to 98, so this never reaches 100. For 3725 frames, s is
  // 62 and f is 5, giving "1:02.08".
  const auto hundredths = static_cast<std::int64_t>(roundHalfEven(static_cast<double>(f) / 60.0 * 100.0));
  std::string out = StopWatchAdd0(s % 60, 1) + "." + StopWatchAdd0(hundredths, 1);
  if (minutes > 0) out = std::to_string(minutes) + ":" + out;
  return out;
}

// Compares with 0 because the remainder of a negative odd number is -1.
std::string EvenOrOdd(std::int64_t n) { return (n % 2 != 0) ? "odd" : "even"; }

double RandomChance(Rng& rng, const std::vector<std::pair<double, double>>& pairs,
                    std::optional<double> fallback) {
  // A draw of 1 to 10,000 falls in a band up to and including its last draw, so each
  // band holds exactly its percent x 100 draws and a 100 % band is certain.
  const std::int64_t draw = rng.irandomRange(1, 10000);
  double total = 0;
  for (const auto& [value, percent] : pairs) {
    total += percent * 100;
    if (total >= static_cast<double>(draw)) return value;
  }
  return fallback.value_or(-4);
}

}  // namespace glorp
