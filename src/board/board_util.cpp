/*
 * Advances a counter owned by the caller and raises its event when a cycle completes.
 */
#include "board/board_util.h"

#include <string>

#include "core/seams.h"
#include "platform/world.h"

namespace glorp {

void stepCyclic(double& counter, int n, GameEvent event) {
  counter += 1;
  if (counter >= n) {
    seams::GameEv(event);
    counter = 0;
  }
}

}  // namespace glorp
