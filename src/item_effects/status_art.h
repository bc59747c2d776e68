// Sprites and sounds of the statuses, painted and synthesised here.
#pragma once

#include <string_view>

#include "platform/audio.h"
#include "platform/sprite.h"

namespace glorp {

namespace status_spr {
// The indicator of a status by its name: 48 px badges that still read at half size.
SpriteId indicator(std::string_view statusName);
SpriteId hazard();     // a warning triangle with a bolt
SpriteId acid();       // a green drop over bubbles
SpriteId superAcid();  // a violet drop with a spark
SpriteId dynamite();   // a red stick with a lit fuse
SpriteId blank(int n);  // n = 3, 4, 5: a hollow badge with n pips
// 5 frames, one per bolt colour: green, yellow, orange, red, magenta.
SpriteId hazardBolt();
SpriteId acidSpawner();       // 4 frames: a bubbling green vent
SpriteId superAcidSpawner();  // 4 frames: a crackling violet vent
SpriteId acidShot();          // a green glob pointing right (turned by its direction)
SpriteId superAcidShot();     // a violet glob with a bright core
SpriteId superAcidBit();      // 3 frames: the violet spatter a super-acid vent leaves
}  // namespace status_spr

namespace status_snd {
SoundId boltBurst();  // the crackle of the hazard bolt paying out
}  // namespace status_snd

}  // namespace glorp
