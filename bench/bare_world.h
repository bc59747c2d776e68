// A world with only a generator behind it, made the current one while it lives: what the
// runtime benchmarks step.
#pragma once

#include "platform/rng.h"
#include "platform/world.h"

namespace glorp::bench {

struct BareWorld {
  World w;
  Rng rng;
  explicit BareWorld(std::uint64_t seed) : rng(seed) {
    setRt(&w);
    World::Backends b;
    b.rng = &rng;
    b.cosmeticRng = &rng;
    w.setBackends(b);
  }
  ~BareWorld() { setRt(nullptr); }
  BareWorld(const BareWorld&) = delete;
  BareWorld& operator=(const BareWorld&) = delete;
};

}  // namespace glorp::bench
