// Pictures and sounds of the cafe: the room behind the counter, its sign, the plates, the
// back button, the mouth in its three looks and the arrow beside it, the speech bubble,
// the wipe, and the sounds of the wipe, a rare food, a refused reroll and a meal's answer.
#pragma once

#include "platform/audio.h"
#include "platform/sprite.h"

namespace glorp::cafe_art {

inline constexpr int kBackdropW = 700, kBackdropH = 780;
// The wipe is painted at half size and drawn doubled: 1066 wide, 842 high when shut.
inline constexpr int kWipeW = 533, kWipeH = 421;
inline constexpr double kWipeScale = 2;
// The bubble, its origin bottom left, and how far right of the mouth its words sit.
inline constexpr int kBubbleW = 480, kBubbleH = 192;
inline constexpr double kBubbleTextDx = 90;

SpriteId backdrop();
SpriteId title();
SpriteId plate();       // frames: plain, lit
SpriteId backButton();  // frames: idle, pointed at
SpriteId mouth();       // frames: idle, a food over it, eating
SpriteId arrow();
SpriteId bubble();
SpriteId wipe();

SoundId wipeBang();
SoundId rareChirp();
SoundId buttonErrorAlt();
// A meal's answer: a bright two-note pop for a base food, a richer rising arpeggio with a
// shimmer for an upgraded one (played at a few pitches), and the jelly's wobble.
SoundId foodEffect();
SoundId upgrFoodEffect();
SoundId jelly();

}  // namespace glorp::cafe_art
