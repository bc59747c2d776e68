// The real game booted headless, then a board room entered with a board of our choosing
// and the run controller's timers left to play. The pointer drives the launch and aim
// flags the way the bindings do.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "support/harness.h"

namespace glorp::test {

class FlowFlags : public Entity {
  GLORP_ENTITY(FlowFlags, Entity)
 public:
  void onCreate() override { persistent = true; }
  void onBeginStep() override;
  void onDraw() override {}
};

struct FlowFixture : ::testing::Test {
  std::unique_ptr<Harness> h;
  HarnessOptions display;  // the display size and offscreen drawing enter() boots with

  // Boots and enters the room with `grid` (cells 1..21, -1 empty) as the board model.
  void enter(const std::array<int, 21>& grid, std::string room = "Roo_Main", std::uint64_t seed = 7);
  // Steps until no animation peg is left (at most `limit` frames).
  void waitBoard(int limit = 200);
  // Steps until `pred` holds; false after `limit` frames.
  template <class P>
  bool stepUntil(P pred, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (pred()) return true;
      h->step();
    }
    return pred();
  }
  LvlMGMT& L() { return *lvl(); }
};

inline std::array<int, 21> boardOf(int rung) {
  std::array<int, 21> g{};
  g.fill(rung);
  return g;
}

// Cell n holds peg n: every cell a different number.
inline std::array<int, 21> quietBoard() {
  std::array<int, 21> g{};
  for (int n = 1; n <= 21; ++n) g[n - 1] = n;
  return g;
}

}  // namespace glorp::test
