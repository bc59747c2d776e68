// Pictures of the challenges in a run: the icons of the modifiers and the tooltip's backer.
#pragma once

#include "platform/sprite.h"

namespace glorp::ch_spr {

inline constexpr int kIconFrames = 15;  // challenges 0..9, then trial levels 1..5

// One frame per modifier, each telling its rule at a glance.
SpriteId icons();
// The light box the challenge tooltip is drawn on (its description is dark).
SpriteId tooltipBacker();

}  // namespace glorp::ch_spr
