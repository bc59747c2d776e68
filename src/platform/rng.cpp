/*
 * Produces repeatable random numbers from four words of state that are filled from one seed. The
 * ranged draws all take their bits from next(), so the same seed gives the same results only if
 * the calls come in the same order. Seeding and restoring replace the state as a whole; the chain
 * of fresh seeds is kept apart from both.
 */
#include "platform/rng.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <random>

namespace glorp {
namespace {

// Steps x by a fixed amount and returns a scrambled copy, so repeated calls on one x give a
// sequence.
std::uint64_t splitmix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

// k must be 1 to 63, as a shift by 64 is undefined.
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// 0 .. span-1 without bias: draws below 2^64 mod span are rejected.
std::uint64_t uniformBelow(Rng& r, std::uint64_t span) {
  // Unsigned wrap makes this 2^64 mod span. For span 10 it is 6: draws 0 to 5 are thrown away and
  // the rest divide evenly. span must not be 0.
  const std::uint64_t reject = (0 - span) % span;
  for (;;) {
    std::uint64_t x = r.next();
    if (x >= reject) return x % span;
  }
}

// Spreads x and reduces it without bias to 0 .. kMaxFreshSeed.
std::uint64_t showableSeed(std::uint64_t& x) {
  const std::uint64_t span = Rng::kMaxFreshSeed + 1;
  const std::uint64_t reject = (0 - span) % span;
  std::uint64_t seed;
  do {
    seed = splitmix64(x);
  } while (seed < reject);
  return seed % span;
}

}  // namespace

Rng::Rng(std::uint64_t seed) { setSeed(seed); }

void Rng::setSeed(std::uint64_t seed) {
  seed_ = seed;
  std::uint64_t x = seed;
  // The four outputs come from different steps of x and so differ, which means no seed, not even
  // 0, can give an all-zero state.
  for (auto& w : s_) w = splitmix64(x);
}

std::uint64_t Rng::randomize() {
  std::uint64_t seed;
  if (chain_) {
    seed = *chain_;
    // Works on a copy: the stored seed is handed out now and its successor kept for the next call.
    std::uint64_t x = seed;
    chain_ = showableSeed(x);
  } else {
    std::uint64_t raw;
    try {
      std::random_device dev;
      raw = (static_cast<std::uint64_t>(dev()) << 32) ^ dev();
    } catch (...) {
      // random_device may throw where no source is available; the clock then stands in.
      raw = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
    std::uint64_t x =
        raw ^ static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    seed = showableSeed(x);
  }
  setSeed(seed);
  return seed;
}

std::uint64_t Rng::next() {
  const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
  // Taken before s_[1] changes below. The order of these steps defines the sequence, so none can
  // be swapped.
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

std::int64_t Rng::irandomRange(std::int64_t a, std::int64_t b) {
  if (a > b) std::swap(a, b);
  // Unsigned arithmetic avoids signed overflow: -3 to 2 gives 6. The full 64-bit range wraps to 0,
  // and then a raw draw already fits.
  const std::uint64_t span = static_cast<std::uint64_t>(b) - static_cast<std::uint64_t>(a) + 1;
  const std::uint64_t off = span == 0 ? next() : uniformBelow(*this, span);
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + off);
}

double Rng::randomRange(double a, double b) {
  if (a > b) std::swap(a, b);
  // The top 53 bits are as many as a double holds exactly.
  const double u = static_cast<double>(next() >> 11) * 0x1.0p-53;  // [0, 1)
  const double v = a + (b - a) * u;
  return v < b ? v : a;  // rounding must not reach the open end
}

// For n <= 1 nothing is drawn, so the sequence does not advance.
bool Rng::oneIn(int n) { return n <= 1 || irandomRange(0, n - 1) == 0; }

int Rng::sign() { return irandomRange(0, 1) == 0 ? -1 : 1; }

// The chain of fresh seeds is not part of this text.
std::string Rng::saveState() const {
  char buf[128];
  std::snprintf(buf, sizeof buf, "rng1:%" PRIu64 ":%016" PRIx64 ":%016" PRIx64 ":%016" PRIx64 ":%016" PRIx64,
                seed_, s_[0], s_[1], s_[2], s_[3]);
  return buf;
}

bool Rng::restoreState(const std::string& s) {
  static const std::string kTag = "rng1:";
  if (s.size() > 200 || s.compare(0, kTag.size(), kTag) != 0) return false;
  std::size_t pos = kTag.size();
  // Only the exact form saveState writes is taken: a decimal seed without leading zeros
  // and four words of sixteen hex digits.
  auto readNumber = [&](int base, std::uint64_t& out) {
    std::uint64_t v = 0;
    const std::size_t start = pos;
    while (pos < s.size() && s[pos] != ':') {
      const char c = s[pos];
      int d;
      if (c >= '0' && c <= '9')
        d = c - '0';
      else if (base == 16 && c >= 'a' && c <= 'f')
        d = c - 'a' + 10;
      else
        return false;
      // Tests before multiplying, so a seed past 2^64 - 1 is refused instead of wrapping.
      if (base == 10 && v > (UINT64_MAX - static_cast<std::uint64_t>(d)) / 10) return false;
      v = v * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
      ++pos;
    }
    const std::size_t digits = pos - start;
    if (base == 16 && digits != 16) return false;
    if (base == 10 && (digits == 0 || (digits > 1 && s[start] == '0'))) return false;
    out = v;
    return true;
  };
  std::uint64_t seed, st[4];
  if (!readNumber(10, seed)) return false;
  for (auto& w : st) {
    if (pos >= s.size() || s[pos] != ':') return false;
    ++pos;
    if (!readNumber(16, w)) return false;
  }
  if (pos != s.size()) return false;
  if ((st[0] | st[1] | st[2] | st[3]) == 0) return false;  // the one state the generator never leaves
  // Reached only after all checks, so a refused text leaves the generator as it was.
  seed_ = seed;
  for (int i = 0; i < 4; ++i) s_[i] = st[i];
  return true;
}

}  // namespace glorp
