// The keys a capsule gives, handed to the row of carried keys under the slots.
#pragma once

#include "platform/entity.h"
#include "platform/sprite.h"

namespace glorp {

// The picture of unique key 0 (the suspicious key) or 1 (the plastic key).
SpriteId UniqueKeySprite(int unique);
// Sends the key flying from (x, y) at `depth` to its place in the row, where it is kept.
void LaunchUniqueKey(int unique, double x, double y, double depth);

}  // namespace glorp
