// A player's way out of an open shop: its done button, pressed where it is drawn once it
// has faded in.
#pragma once

#include <functional>

#include "support/harness.h"

namespace glorp::test {

// The shop's sequence is open, or its done button is still fading out after the close.
bool shopShowing(Harness& h);
// One move toward the end of an open shop, stepping the frames it takes through `step`
// (the harness's own stepping when empty): a click on the done button once it stands at
// full opacity while choosing is allowed, else one frame. False when no shop shows.
bool playShopDone(Harness& h, const std::function<void()>& step = {});

}  // namespace glorp::test
