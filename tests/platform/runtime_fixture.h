// A bare world for runtime tests: no game classes, no rooms of the game, a seeded
// generator, and a trace that test entities append to.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/entity.h"
#include "platform/gfx.h"
#include "platform/render_backend.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp::rttest {

inline std::vector<std::string>& trace() {
  static std::vector<std::string> t;
  return t;
}

inline void note(std::string s) { trace().push_back(std::move(s)); }

// Frame number as handlers see it: 1 during the first step().
inline int frameNo() { return static_cast<int>(rt().frame()) + 1; }

class RuntimeTest : public ::testing::Test {
 protected:
  RuntimeTest() : rng(12345), cosmetic(99) {
    setRt(&w);
    World::Backends b;
    b.rng = &rng;
    b.cosmeticRng = &cosmetic;
    w.setBackends(b);
    trace().clear();
  }
  ~RuntimeTest() override {
    trace().clear();
    setRt(nullptr);
  }
  // Gives the world a recording drawing back end.
  Gfx& withGfx() {
    gfx = std::make_unique<Gfx>(makeRecordingBackend());
    World::Backends b = w.backends();
    b.gfx = gfx.get();
    w.setBackends(b);
    return *gfx;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) w.runFrame();
  }

  World w;
  Rng rng, cosmetic;
  std::unique_ptr<Gfx> gfx;
};

}  // namespace glorp::rttest
