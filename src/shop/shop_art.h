// Pictures and sounds of the shop's screen: the backdrop with its animated tiles and frame,
// the title, the labels' ribbon, the odds box, the rarity borders, the hover ring, the
// small coin of the prices, the done button and the opening and ultra-rare sounds.
#pragma once

#include "platform/audio.h"
#include "platform/sprite.h"

namespace glorp::shop_art {

// The backdrop's tiles: top-left origin, drawn 2.98 wide and 3.54 high over the board.
inline constexpr int kTileW = 232, kTileH = 217;
inline constexpr int kTileFrames = 16;
// The backdrop's frame: top-left origin, at its own size over the tiles.
inline constexpr int kFrameW = 692, kFrameH = 770;

SpriteId tiles();
SpriteId frame();
SpriteId title();
SpriteId labelPlate();  // a ribbon the labels write on
SpriteId oddsBox();     // caps and a stretchable middle: see kOddsCap
inline constexpr int kOddsCap = 22, kOddsW = 64, kOddsH = 52;
SpriteId rareBorder();
SpriteId ultraRareBorder();
SpriteId hoverRing();  // white, three wobble frames, tinted when drawn
SpriteId coin();       // the small coin after a price
SpriteId doneButton(); // frames: idle, hover, pressed

SoundId open();
SoundId ultraRareFound();

}  // namespace glorp::shop_art
