// Pictures and sounds of the carried keys, the locked door that leads to the black market,
// and the black market itself.
#pragma once

#include "platform/audio.h"
#include "platform/sprite.h"

namespace glorp::bm_art {

// The keys: 96 x 96, centred, a few wobble frames that loop.
inline constexpr int kKeyFrames = 6;
SpriteId suspiciousKey();
SpriteId plasticKey();

// The door: frame 0 shut; the unlocking runs to the last frame, open.
inline constexpr int kDoorFrames = 10;
SpriteId door();
SpriteId doorBackdrop();  // the dark alcove behind it
SpriteId doorOutline();   // a red glow round the alcove
// The door's buttons: frames idle, hover.
SpriteId useKeyButton();
SpriteId skipButton();

SpriteId backdrop();  // the market's backdrop, top-left origin
SpriteId title();
SpriteId aura();      // white and tinted when drawn
SpriteId plate();     // the empty plate under an offer
SpriteId rerollButton();  // frames: one, two, many, hover, pressed, refused
SpriteId doneButton();    // frames: idle, hover, pressed
inline constexpr int kBackdropW = 700, kBackdropH = 780;

SoundId marketOpen();
SoundId doorShake();
SoundId unlock();

}  // namespace glorp::bm_art
