// Sprites and sounds of the blasts, beams, shots and shocks, painted and synthesised here.
#pragma once

#include "platform/audio.h"
#include "platform/sprite.h"

namespace glorp {

namespace effect_spr {
SpriteId smExplosion();  // 9 frames: a fireball swelling and breaking into smoke
SpriteId cosmoBlast();   // a violet star burst (the giant blast shows it twice as big)
SpriteId pulse();        // a golden ring
SpriteId superPulse();   // a double ring in rose and gold
SpriteId godLight();     // a soft column of light
SpriteId confetti();     // a small white ribbon, tinted per piece
SpriteId beamHit();      // the star flash where a beam crosses a peg
SpriteId snotShot();     // a green glob
SpriteId snotRocket();   // a green rocket with a flame
SpriteId shock();        // 4 frames of a blue spark
SpriteId hvShock();      // 4 frames of a bigger yellow-white spark
SpriteId hvShockDecay(); // the scorch ring a high-voltage spark leaves
SpriteId finger();       // a hairy finger pointing down
}  // namespace effect_spr

namespace effect_snd {
SoundId knock();      // two wooden knocks
SoundId snot();       // a wet splat
SoundId snap();       // a short bright snap
SoundId sharpShot();  // a quick high whip
}  // namespace effect_snd

}  // namespace glorp
