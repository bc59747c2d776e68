// Sounds of the round flow.
#pragma once

#include "platform/audio.h"

namespace glorp::run_snd {

SoundId levelUp();

}  // namespace glorp::run_snd
