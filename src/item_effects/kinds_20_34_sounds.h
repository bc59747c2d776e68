// Sounds of item kinds 20 to 34, synthesised in kinds_20_34_sounds.cpp.
#pragma once

#include "platform/audio.h"

namespace glorp::kinds20_snd {
SoundId buzzing();  // the socket's electric buzz
SoundId windUp();   // the toy fish's ratchet
SoundId kazoo();
SoundId squid();    // a wet squelch
SoundId pulse();    // the glasses' throb
SoundId uranium();  // a rattle of clicks over a hum
}  // namespace glorp::kinds20_snd
