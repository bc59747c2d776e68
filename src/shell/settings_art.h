// Sprites and sounds of the settings pages, the key-binding page and the pause backdrop.
// All painted and synthesised here, in the "TxGrp_GUI_General" texture group.
#pragma once

#include "platform/audio.h"
#include "platform/sprite.h"

namespace glorp::settings_art {

// Panels the page drawer shows behind each page.
SpriteId generalPanel();   // behind the volume rows
SpriteId advancedPanel();  // behind the toggles and the particle row
SpriteId bindingsPanel();  // behind the key-binding rows
SpriteId advBtnBacking();  // the plate under the advanced button

// Pieces with a small and a large variant (the large-text layout swaps them).
SpriteId pageButton();  // 3 frames: idle, hovered, pressed
SpriteId pageButtonLarge();
SpriteId stepButton();  // 3 frames
SpriteId stepButtonLarge();
SpriteId levelDisplay();  // 5 frames, one per level 0..1
SpriteId levelDisplayLarge();
SpriteId toggleBox();  // 2 frames: off, on
SpriteId toggleBoxLarge();
SpriteId deleteButton();  // 3 frames, large only
SpriteId deleteWarning();  // its held look: 11 frames, growing with the hold
SpriteId bindRow();       // 2 frames: idle, hovered or capturing
// Rows stand at x 960; their key cap spans this much of the room, around the binding's
// name at x 1043.
inline constexpr double kBindCapLeft = 968, kBindCapWidth = 150;
SpriteId pauseTile();
SpriteId pauseDonut();  // white, tinted at draw time
SpriteId pausePeg();

// How far below a button's origin its face centre sits in a frame (the face sinks into
// its lip when pressed), so labels sit on the face. 0 for other sprites.
double buttonLabelDy(SpriteId sprite, int frame);

// The short tune that lets the player hear a new volume.
SoundId audioSample();

}  // namespace glorp::settings_art
