// Puts the board and the run controller back into the aiming state: everything a shot
// changed only for its own duration is undone, while the board model, the enchantment
// grid and the items held at launch stay.
#pragma once

namespace glorp {

void PrepareRound();

}  // namespace glorp
