// The looks and sounds of the enchantments: each kind wears an animated coat over the peg
// (the peg's number overlay is drawn above it, so the coat keeps a calm dark middle for
// it), the empty look before a reveal, the spent looks of the first-hit kinds, the
// bedrock's crack, the bolt and the gem supervisor's appear flash.
#pragma once

#include "platform/audio.h"
#include "platform/sprite.h"

namespace glorp {

namespace ench_spr {
inline constexpr int kFrames = 8;  // every coat loops over the same frames, so all run in step
SpriteId look(int kind);           // kNoSprite for kind 0
SpriteId empty();                  // a faint shimmer: nothing of the kind shows yet
SpriteId spent(int kind);          // GNugget, HydroBomb, Crazy, Nitro, Blowfish, the gems (one
                                   // look for all) and the rocks (another); else kNoSprite
SpriteId crack();                  // 2 frames: the first crack, then the second
SpriteId bolt();
SpriteId appear();                 // 19 frames, white (tinted by its user)
SpriteId smExplosionAlt();         // the Nitro's hot little blast
}  // namespace ench_spr

namespace ench_snd {
SoundId positive();  // a bright rising chime
SoundId ouch();      // a sharp squeal dropping away
SoundId garnet();     // a warm low bell
SoundId topaz();      // glassy sparkles running up
SoundId foolsGold();  // a dull clink sagging flat
}  // namespace ench_snd

}  // namespace glorp
