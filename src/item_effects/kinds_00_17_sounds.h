// Sounds of the first item kinds' effects that no summon or blast brings: the goose's honk
// and its rare squawk, and the swell of every peg doubling at once.
#pragma once

#include "platform/audio.h"

namespace glorp::kinds0_snd {
SoundId goose();      // a reedy two-note honk
SoundId rareGoose();  // a long cracked squawk that trails off
SoundId doubling();   // a rising shimmer
}  // namespace glorp::kinds0_snd
