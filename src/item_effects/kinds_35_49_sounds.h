// The sounds of item kinds 35 to 49, synthesised here.
#pragma once

#include "platform/audio.h"

namespace glorp::kinds35_snd {
SoundId smack();        // a flat wet slap
SoundId doubleSmack();  // two slaps, the second brighter
SoundId asbestos();     // a dry crumbling crunch with a low knock
SoundId babyVoice1();   // a rising "goo?"
SoundId babyVoice2();   // a falling two-note "ga-ah"
}  // namespace glorp::kinds35_snd
