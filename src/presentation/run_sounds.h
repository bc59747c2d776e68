// Sounds and music of the round flow.
#pragma once

#include "platform/audio.h"

namespace glorp::run_snd {

SoundId levelUp();

// The board's music: two sets of four zone themes, one set per run, started together and
// cross-faded by gain only; every theme of a set has the same tempo and length.
inline constexpr int kZoneThemeSets = 2;
SoundId zoneTheme(int set, int zone);  // set 0..1, zone 1..4
SoundId tutorialTheme();
SoundId endlessTheme();

}  // namespace glorp::run_snd
