// Pictures and sounds of a trials run: the panel beside the board, the five tier letters and
// the two banners, painted and synthesised by our own kits.
#pragma once

#include "platform/audio.h"
#include "platform/sprite.h"

namespace glorp::trials_art {

// The panel is painted in greys and tinted with the level's colour as it is drawn.
inline constexpr int kPanelW = 540, kPanelH = 300;

SpriteId panel();
SpriteId innerPanel();
// Tier 1..5: frame 0 waiting, frame 1 struck.
SpriteId letter(int tier);
SpriteId incomingBanner();
SpriteId activatedBanner();

SoundId incomingSound();   // a tier is due next round
SoundId completeSound();   // a tier strikes
SoundId downgradeSound();  // an item falls back to its base form
SoundId burstSound();      // the activated banner bursts away

}  // namespace glorp::trials_art
