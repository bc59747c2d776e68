// Sounds of the held items' own effects (the laser pointer's zap, the dolphin's squeak, the
// alien's two blasts, the blocks' clack), synthesised here.
#pragma once

#include "platform/audio.h"

namespace glorp::item_snd {
SoundId electric();  // a crackling electric zap
SoundId dolphin();   // a rubbery squeak rising twice
SoundId blast1();    // a deep warbling cosmic boom
SoundId blast2();    // a brighter boom with a shimmer on top
SoundId block();     // a hollow plastic clack
}  // namespace glorp::item_snd
