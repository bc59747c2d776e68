// The pictures of the screens a run meets later (the shop, the perk gift, the end screens),
// handed to the painting helpers while the board plays, so the first frame of each screen
// finds them painted instead of painting them itself.
#pragma once

#include <vector>

#include "platform/sprite.h"

namespace glorp {

class LvlMGMT;

// What the shop and the perk gift draw as they first come up: painted once the run's first
// door stands open.
std::vector<SpriteId> laterScreensPictures();
// Hands them to the helpers (nothing for those queued already, or without pixels).
void paintLaterScreensAhead();

// What the end screens, lost or won, draw as they first come up. Held from the first door
// they would take their texels all run: they come ahead once the end is near.
std::vector<SpriteId> endScreensPictures();
// The run can end within a few seconds: a shot has left no lives, so a miss ends it; its
// last round is on; or the button giving an endless run up is being held.
bool runEndNear(const LvlMGMT& l);
// Each frame of a run: the end screens' pictures go to the helpers once its end is near,
// once a run (a run's start and a load make it due again).
void paintEndScreensAheadWhenNear(LvlMGMT& l);

}  // namespace glorp
