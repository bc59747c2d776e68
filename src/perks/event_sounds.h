// The sounds of the event rounds and the final bosses, synthesised here.
#pragma once

#include "platform/audio.h"

namespace glorp::event_snd {
SoundId bossRoundStart1();  // a low brass swell with a drum roll: the final boss is coming
SoundId bossRoundStart2();  // a heavier hit and a falling roar: the final boss starts
SoundId blood();            // a wet splat
SoundId laser();            // a bright buzzing zap that falls
}  // namespace glorp::event_snd
