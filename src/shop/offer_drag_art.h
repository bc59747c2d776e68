// Pictures and sounds of the drop targets and of the drags: the free slot's marker, its
// arrow, the merge box and its arrow, and the drag, merge, money and refusal sounds.
#pragma once

#include "platform/audio.h"
#include "platform/sprite.h"

namespace glorp {

namespace dnd_spr {
SpriteId slotOption();  // a free slot that accepts the drop; white, tinted green or yellow
SpriteId slotArrow();   // points up at its slot
SpriteId mergeBox();    // a frame over an owned item; white, tinted cyan or yellow
SpriteId mergeArrow();  // points up at its box, with the plus of an upgrade
}  // namespace dnd_spr

namespace dnd_snd {
SoundId drag();         // an ordinary item lifted or set down
SoundId glassDrag();    // a corrupted item
SoundId evilDrag();     // an evil item
SoundId eating();       // a food
SoundId merge();        // two equal items become one upgraded
SoundId mergeHover();   // the pointer meets a merge box
SoundId money();        // an offer paid for
SoundId tooExpensive(); // too little money
}  // namespace dnd_snd

}  // namespace glorp
