// The blasts that summons set off: the small explosion an egg drops on a peg, and the
// confetti streamers a beach ball bursts into. The blast code fills these makers in when it
// starts; while one is empty the summon sets off nothing.
#pragma once

#include <functional>

#include "platform/entity.h"

namespace glorp {

struct SummonBlastMakers {
  // A small explosion on layer "Prompts" at (x, y), aimed at that same point.
  std::function<void(double x, double y)> explosion;
  // One confetti streamer on layer "Prompts" at (x, y), moving at `speed` toward
  // `direction`, with its particle intensity, summoned by the entity `by`.
  std::function<void(double x, double y, double direction, double speed, double intensity, Id by)> confetti;
};

SummonBlastMakers& summonBlastMakers();

}  // namespace glorp
