// The pictures of the screens a run meets later (the shop, the perk gift, the end screens),
// handed to the painting helpers while the board plays, so the first frame of each screen
// finds them painted instead of painting them itself.
#pragma once

#include <vector>

#include "platform/sprite.h"

namespace glorp {

// What those screens draw as they first come up.
std::vector<SpriteId> laterScreensPictures();
// Hands them to the helpers (nothing for those queued already, or without pixels).
void paintLaterScreensAhead();

}  // namespace glorp
