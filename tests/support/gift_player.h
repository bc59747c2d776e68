// A player's way through an open perk gift: open the chest once it is shown, then press
// and hold the left choice until it is taken.
#pragma once

#include <functional>

#include "support/harness.h"

namespace glorp::test {

// One move toward the end of an open gift, stepping the frames it takes through `step`
// (the harness's own stepping when empty). False when no gift is open.
bool playGiftMove(Harness& h, const std::function<void()>& step = {});

}  // namespace glorp::test
