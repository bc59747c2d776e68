// The base of the venues' objects in flight (keys on their way to the row among them):
// while one exists the pause key and the pause button wait for it to land.
#pragma once

#include "platform/entity.h"

namespace glorp {

class ParMovingObject : public Entity {
  GLORP_ENTITY(ParMovingObject, Entity)
};

}  // namespace glorp
