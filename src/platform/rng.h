// The game's random generator: our own algorithm (SplitMix64 seeding a xoshiro256**
// state), so the same seed gives the same draws on every machine and library. Every
// range is inclusive at both ends for whole numbers, and none is biased by a modulo.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace glorp {

class Rng {
 public:
  static constexpr std::uint64_t kMaxFreshSeed = 9'999'999'999ULL;

  explicit Rng(std::uint64_t seed = 0);

  void setSeed(std::uint64_t seed);             // any value up to 9,999,999,999 is a valid seed
  std::uint64_t seed() const { return seed_; }  // the seed last set (not the state)
  // Seeds afresh and returns the seed set, a number from 0 to kMaxFreshSeed so that it
  // can be shown, saved as a real and typed back in. Fresh seeds come from the platform,
  // or from the chain below once one is started.
  std::uint64_t randomize();
  // From now on randomize() takes its seeds from a chain: `first` itself, then each one
  // derived from the one before. A boot seed starts it, so every run it leads to replays.
  void chainFreshSeeds(std::uint64_t first) { chain_ = first % (kMaxFreshSeed + 1); }

  std::uint64_t next();                                       // 64 raw bits
  std::int64_t irandomRange(std::int64_t a, std::int64_t b);  // inclusive, either order
  std::int64_t irandom(std::int64_t n) { return irandomRange(0, n); }
  double randomRange(double a, double b);  // real in [a, b)
  double random(double x) { return randomRange(0, x); }
  bool oneIn(int n);  // true with chance 1 in n (n <= 1 is always true)
  int sign();         // -1 or 1
  template <class T>
  const T& choose(const std::vector<T>& v) {
    return v[static_cast<std::size_t>(irandomRange(0, static_cast<std::int64_t>(v.size()) - 1))];
  }
  template <class T>
  void shuffle(std::vector<T>& v) {
    for (std::size_t i = v.size(); i > 1; --i) {
      std::size_t j = static_cast<std::size_t>(irandomRange(0, static_cast<std::int64_t>(i) - 1));
      std::swap(v[i - 1], v[j]);
    }
  }

  // Exact state, for the autosave and for tests.
  std::string saveState() const;
  bool restoreState(const std::string& s);  // false (and unchanged) on a malformed text

 private:
  std::uint64_t seed_ = 0;
  std::uint64_t s_[4] = {0, 0, 0, 0};
  std::optional<std::uint64_t> chain_;  // the next fresh seed, when chained
};

}  // namespace glorp
