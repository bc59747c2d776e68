// The pictures and sounds of the hazard challenges: the expiry badge an item wears while
// its rounds run out, the flash that marks a round passing, the explosive ball's fuse
// ticking, the alarm of an item about to go and the ball's blast.
#pragma once

#include "platform/audio.h"
#include "platform/sprite.h"

namespace glorp {

namespace hazard_art {

// Frames of the badge: frame n is an item held n rounds; the last shows it gone off.
inline constexpr int kBadgeFrames = 16;

// Rounds left in a badge of frame `frame` for items that last `rounds`.
int roundsLeft(int frame, int rounds);

SpriteId expiryBadge();
SpriteId expiryFlash();

}  // namespace hazard_art

namespace hazard_snd {

SoundId fuseTick();     // the explosive ball's last second and a half
SoundId expiryAlarm();  // an item's last round
SoundId ballBlast();    // the explosive ball going off

}  // namespace hazard_snd

}  // namespace glorp
