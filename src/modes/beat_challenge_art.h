// Pictures of the challenge-won panel: its box, the accept button and the description's
// backer. The win overlay, the music and the sounds are the win screen's own.
#pragma once

#include "platform/sprite.h"

namespace glorp::bc_spr {

inline constexpr int kPanelW = 520, kPanelH = 600;
inline constexpr int kAcceptW = 300, kAcceptH = 96;

SpriteId panel();        // the panel's box, centred
SpriteId acceptButton(); // frames idle, hover; centred
SpriteId descBacker();   // the description tooltip's box: light, for dark text

}  // namespace glorp::bc_spr
