// A run controller and GAME booted for real, then the board room entered with a board
// model of our choosing. Input flags are set from the pointer the way the bindings do
// (left button: launch and press; right button: aim while the pointer is below the item
// band) until the shell's mapping runs in GAME's begin update.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "board/ball.h"
#include "board/launcher.h"
#include "board/layout.h"
#include "board/peg.h"
#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "support/harness.h"

namespace glorp::test {

class FlagMapper : public Entity {
  GLORP_ENTITY(FlagMapper, Entity)
 public:
  void onCreate() override { persistent = true; }
  void onBeginStep() override;
  void onDraw() override {}
};

struct BoardFixture : ::testing::Test {
  std::unique_ptr<Harness> h;

  // Boots, then enters `room` with `grid` (rungs of cells 1..21, -1 empty) as the model.
  // Without `merge` the room's merge manager is removed, so the board stays as given.
  void boot(const std::array<int, 21>& grid, std::string room = "Roo_Main", double goal = 8,
            std::uint64_t seed = 7, bool merge = false);
  // Steps until every peg has fallen in and stands still.
  void settleBoard();

  LvlMGMT& lvlm() { return *lvl(); }
  GlorpLauncher& launcher() { return *h->first<GlorpLauncher>(); }
  // The live peg standing on cell n, or nullptr.
  ParPeg* pegOn(int n);
  GridCell* cellOf(int n);

  // Aims with the right button at (x, y), presses and holds the left button for
  // `holdFrames`, releases; the frame of the release is stepped.
  void shoot(double x, double y, int holdFrames = 24);
};

inline std::array<int, 21> filledGrid(int rung) {
  std::array<int, 21> g{};
  g.fill(rung);
  return g;
}

}  // namespace glorp::test

namespace glorp::test {

// Records every game event raised while it lives (as the item family's listener).
struct EventLog {
  EventLog();
  ~EventLog();
  int count(std::string_view name) const;
  std::vector<std::string> names;
};

}  // namespace glorp::test
