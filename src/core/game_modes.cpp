#include "core/game_modes.h"

#include <cstdint>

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
    case RunModifier::CH7:
      return existsNamed(named::CH7Manager);
    case RunModifier::CH8:
      return existsNamed(named::CH8Manager);
  }
  return false;
}

void UpdateSeed() {
  // A seed no run can hold (negative, not a number, past exact whole numbers) starts again
  // from 0 rather than feeding the generator an undefined conversion.
  if (!(GameSeed >= 0 && GameSeed < 9007199254740992.0)) GameSeed = -1;
  GameSeed += 1;
  rt().rng().setSeed(static_cast<std::uint64_t>(GameSeed));
}

}  // namespace glorp
