// The sounds of the foods' answers: the plain chime, the richer one of an upgraded food, and
// the jelly's wobble over the plates.
#pragma once

#include "platform/audio.h"

namespace glorp::food_snd {

SoundId effect();
SoundId upgradedEffect();
SoundId jelly();

}  // namespace glorp::food_snd
