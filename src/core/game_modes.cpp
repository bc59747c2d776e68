#include "core/game_modes.h"

#include <cstdint>
#include <limits>

#include "core/game.h"
#include "core/names.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

bool modifierInForce(RunModifier m) {
  switch (m) {
    case RunModifier::SV1:
      return existsNamed(named::SV1Manager);
    case RunModifier::SV3:
      return existsNamed(named::SV3Manager);
    case RunModifier::SV4:
      return existsNamed(named::SV4Manager);
    case RunModifier::SV5:
      return existsNamed(named::SV5Manager);
    case RunModifier::SV9:
      return existsNamed(named::SV9Manager);
    case RunModifier::SV11:
      return existsNamed(named::SV11Manager);
    case RunModifier::CH0:
      return existsNamed(named::CH0Manager);
    case RunModifier::CH1:
      return existsNamed(named::CH1Manager);
    case RunModifier::CH3:
      return existsNamed(named::CH3Manager);
    case RunModifier::CH5:
      return existsNamed(named::CH5Manager);
    case RunModifier::CH7:
      return existsNamed(named::CH7Manager);
    case RunModifier::CH8:
      return existsNamed(named::CH8Manager);
    case RunModifier::CH9:
      return existsNamed(named::CH9Manager);
  }
  return false;
}

void UpdateSeed() {
  // A seed no run can hold (negative, or at the top where one more would overflow) starts
  // again from 0; the record's "one back" -1 lands there too.
  if (GameSeed < 0 || GameSeed == std::numeric_limits<std::int64_t>::max()) GameSeed = -1;
  GameSeed += 1;
  rt().rng().setSeed(static_cast<std::uint64_t>(GameSeed));
}

}  // namespace glorp
