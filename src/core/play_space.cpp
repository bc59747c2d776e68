#include "core/play_space.h"

#include "core/names.h"
#include "platform/world.h"

namespace glorp {

double PlaySpaceTop() {
  // The frame's box is the presentation's entity, found by name.
  Entity* p = firstNamed(named::PlaySpace);
  return p ? rt().bbox(*p).top : kItemBandBottom;
}

}  // namespace glorp
