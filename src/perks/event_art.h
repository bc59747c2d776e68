// The pictures of the event banner and the final bosses, painted by our own code.
#pragma once

#include "platform/sprite.h"

namespace glorp::event_spr {
// Banner of each type (0 special, 1 boss, 2 final boss); frame 0 plain, frame 1 hovered.
SpriteId banner(int type);
SpriteId rocketFlame();      // four frames of a burning rocket flame
SpriteId previewBacking();   // the round plate behind the kind's preview
SpriteId unknownPreview();   // a question mark, for an event that lays no kind
SpriteId finalBossThumb();   // three frames, one per final boss
SpriteId typeBadge();        // three frames: special, boss, final boss
SpriteId descBox(int type);  // the tooltip box of each type
SpriteId cloud(int n);       // n 1..3
SpriteId bloodDrop();
SpriteId bloodDrip();
SpriteId emitterGlow();  // the light at the host's mouth
SpriteId laserFlash();   // a long streak along +x from its origin
}  // namespace glorp::event_spr
