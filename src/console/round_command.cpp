#include "console/round_command.h"

#include <cmath>
#include <cstddef>

#include "console/console_call.h"
#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"

namespace glorp {

RoundMove MoveToRound(double r) {
  LvlMGMT* l = lvl();
  if (!l) return RoundMove::OutOfRange;
  if (CurrentRnd >= l->WinRound) return RoundMove::Endless;
  // Round 0 is no round of a run, and a fraction would index the goal list.
  if (!consoleWholeIn(r, 1, l->WinRound) || r == l->WinRound) return RoundMove::OutOfRange;
  CurrentRnd = r;
  if (r >= 78) {
    // The last rounds make room for three more goals past the win.
    l->RoundLimit += r - 77;
    const auto last = static_cast<std::size_t>(r) + 3;
    if (l->RoundGoal.size() <= last) l->RoundGoal.resize(last + 1, -1);
    for (std::size_t n = static_cast<std::size_t>(r) + 1; n <= last; ++n) l->RoundGoal[n] = -1;
  }
  l->ShopsHit = std::floor(r / 5);
  createNamedAtDepth(named::RGCalc, 0, 0, 100);
  return RoundMove::Moved;
}

}  // namespace glorp
