#include "support/claw_player.h"

#include <algorithm>
#include <cmath>

#include "support/player_moves.h"

namespace glorp::test {

bool clawShowing(Harness& h) { return h.count("ClawMachineMGMT") > 0; }

bool clawTakesPlays(Harness& h) {
  Entity* m = h.first("ClawMachineMGMT");
  Entity* exit = h.first("CMExitBtn");
  return m && h.field(*m, "CMAlp") >= 1 && exit && h.field(*exit, "InputAllowed") == 1;
}

bool playClawExit(Harness& h, const std::function<void()>& step) {
  if (!clawShowing(h)) return false;
  Entity* exit = h.first("CMExitBtn");
  Entity* claw = h.first("CMClaw");
  const bool ready = exit && claw && h.field(*exit, "Shown") == 1 && h.field(*exit, "InputAllowed") == 1 &&
                     h.field(*exit, "CMTickExit") == 0 && h.field(*claw, "ClawState") == 0 &&
                     h.count("CapInfoBox") == 0;
  if (ready) {
    pressOnThrough(h, *exit, step);
  } else {
    stepThrough(h, step);
  }
  return true;
}

bool payClawPlay(Harness& h) {
  Entity* play = h.first("CMPlayBtn");
  if (!play) return false;
  h.mouseOn(*play);
  h.step();
  h.click();
  return h.stepUntil(
      [&] {
        Entity* claw = h.first("CMClaw");
        return claw && h.field(*claw, "ClawState") == 1;
      },
      60);
}

void dropClawAt(Harness& h, double x, int holdFrames) {
  // Inside the glass, below its top edge, where the claw follows the pointer's x; it eases
  // in by a fifth of the way, whole pixels, so it settles within 2 px, and never leaves
  // its rail.
  const double y = 700;
  h.mouse(x, y);
  Entity* claw = h.first("CMClaw");
  const double to = std::clamp(x, 769.0, 1137.0);
  h.stepUntil([&] { return claw && std::abs(claw->x - to) < 2.5; }, 120);
  h.press();
  h.step(holdFrames);
  h.release();
  h.step();
}

bool waitClawAtRest(Harness& h, int maxFrames) {
  return h.stepUntil(
      [&] {
        Entity* claw = h.first("CMClaw");
        const double s = claw ? h.field(*claw, "ClawState") : -1;
        return s == 0 || s == 6;
      },
      maxFrames);
}

}  // namespace glorp::test
