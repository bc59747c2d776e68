#include "board/board_util.h"

#include <string>

#include "core/game_events.h"
#include "platform/world.h"

namespace glorp {

void stepCyclic(double& counter, int n, const char* event) {
  counter += 1;
  if (counter >= n) {
    GameEv(event);
    counter = 0;
  }
}

}  // namespace glorp
