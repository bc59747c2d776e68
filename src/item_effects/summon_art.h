// Sprites and sounds of the summons, painted and synthesised here.
#pragma once

#include "platform/audio.h"
#include "platform/sprite.h"

namespace glorp {

inline constexpr int kSummonLooks = 4;  // tacks, swords and their markers come in four looks

namespace summon_spr {
SpriteId quill();          // a striped quill, point down
SpriteId tack();           // 4 looks: thumb tacks with coloured heads, point down
SpriteId sword();          // 4 looks: short swords, point down
SpriteId tackHit();        // 4 looks: a tack stuck in, head up, leaning
SpriteId swordHit();       // 4 looks: a sword stuck in
SpriteId egg();            // a speckled egg falling
SpriteId ostrichEgg();     // a bigger, creamier egg with a crack line
SpriteId clayBall();       // a white lump of clay, tinted per ball
SpriteId clayPrism();      // a white faceted prism, tinted every frame
SpriteId beachBall();      // a striped beach ball
SpriteId megaBeachBall();  // a bigger beach ball with gold bands
SpriteId eggsac();         // 6 frames: a pulsing sac of eggs, rolling
SpriteId meatOrb();        // a raw red orb with marbling
SpriteId diseaseOrb();     // a green, bubbling orb
SpriteId diseaseBit();     // 3 frames: the green spatter the disease orb leaves
SpriteId straw();          // a white bendy straw, tinted per straw
}  // namespace summon_spr

namespace summon_snd {
SoundId clay1();  // a soft thud
SoundId clay2();  // a damp squelch
SoundId clay3();  // a crumbling crack
SoundId beachBounce();
SoundId pop();
SoundId meat();
SoundId strawSpawn();
SoundId strawHit();
}  // namespace summon_snd

}  // namespace glorp
