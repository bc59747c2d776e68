// The run controller's per-frame update: the paused shot clock, the abort button's
// offer, the run-end freeze, the screen fade, the heart animation and the pause key,
// which opens, steps back through and closes the pause menu in a board room and acts as
// a back key in the title and the menu rooms.
#pragma once

#include <string>

#include "modes/gm_fader.h"
#include "platform/entity.h"

namespace glorp {

class LvlMGMT;

// Everything the run controller does in its update, in order.
void LvlUpdate(LvlMGMT& l);

// Where the abort button is offered and how long a shot runs before it is.
inline constexpr double kAbortBtnX = 946, kAbortBtnY = 375;

}  // namespace glorp
