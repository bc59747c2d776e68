// Pictures and sounds of the perk gift: the backdrop over the frozen board and its frame,
// the title ribbon, the bobbing pointer, the chest closed and opening, the skip button,
// the rarity borders of the choices and the refusal mark.
#pragma once

#include "platform/audio.h"
#include "platform/sprite.h"

namespace glorp::gift_art {

inline constexpr int kBackdropFrames = 8;
inline constexpr int kChestOpenFrames = 8;

SpriteId backdrop();         // animated; drawn 3 x 3.56 times its size over the board
SpriteId backdropOutline();  // the frame around it, at the same scale
SpriteId lootTitle();
SpriteId pointer();
SpriteId chestClosed();
SpriteId chestOpen();   // the lid lifting, held on its last frame
SpriteId skipButton();  // frame 0 plain, 1 highlighted
SpriteId rareBorder();
SpriteId ultraRareBorder();
SpriteId errorMark();  // three wobble frames

SoundId loot();
SoundId ultraRare();

}  // namespace glorp::gift_art
