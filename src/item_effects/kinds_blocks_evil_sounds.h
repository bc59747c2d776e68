// Sounds of Flibby Flobbies, the antimatter and the doll head: a wobbly bloop, an inward
// hum and a sour music-box fall, synthesised here.
#pragma once

#include "platform/audio.h"

namespace glorp::item_snd {
SoundId flibby();      // a wobbly rising bloop, twice
SoundId antimatter();  // a hollow inward-sucking hum
SoundId doll();        // three detuned music-box notes falling
}  // namespace glorp::item_snd
