// Pictures and sounds of the supervisor screen.
#pragma once

#include "platform/audio.h"
#include "platform/sprite.h"

namespace glorp {

inline constexpr int kPortraitSize = 200;  // a portrait at scale 1

namespace sv_spr {
SpriteId portraits();     // twelve frames, one per supervisor
SpriteId talking();       // the same twelve, mouths open
SpriteId shade();         // darkens a locked portrait
SpriteId lock();          // the padlock over a locked portrait
SpriteId arrow();         // points right; frames idle, hover
SpriteId nameTag();       // frames unlocked, locked
SpriteId topBar();
SpriteId goButton();      // frames idle, hover, pressed, disabled
SpriteId buyButton();     // frames buy, buy highlighted, disabled
SpriteId starPlate();
SpriteId star();          // the small star icon of prices and the counter
SpriteId backdrop();      // drawn stretched over the view
}  // namespace sv_spr

namespace sv_snd {
SoundId go(int id);            // the supervisor's go line
SoundId click(int id, int n);  // its n-th click line
SoundId locked(int n);         // the four lines every locked supervisor shares
SoundId arrow();
SoundId fireworks();
SoundId unlock();
}  // namespace sv_snd

}  // namespace glorp
