// A player's hands at the claw machine: leaving by the exit button once it takes presses,
// paying for a play, steering and dropping the claw, opening a won capsule.
#pragma once

#include <functional>

#include "support/harness.h"

namespace glorp::test {

// The claw machine is up (fading in, open or fading out).
bool clawShowing(Harness& h);
// The open machine takes plays: fully faded in, its exit button taking presses.
bool clawTakesPlays(Harness& h);
// One move toward leaving an open claw machine, stepping the frames it takes through
// `step` (the harness's own stepping when empty): a click on the exit button once it is
// shown and takes presses with the claw at rest, else one frame. False when no machine shows.
bool playClawExit(Harness& h, const std::function<void()>& step = {});
// Clicks the play button where it is drawn and steps until the claw aims (false if it
// never does within a second).
bool payClawPlay(Harness& h);
// With the claw aiming: brings it over room x, holds a press inside the glass for
// `holdFrames` and lets go (at the pointer's place).
void dropClawAt(Harness& h, double x, int holdFrames = 20);
// Steps until the claw rests again (idle or waiting at the hatch); false after maxFrames.
bool waitClawAtRest(Harness& h, int maxFrames = 400);

}  // namespace glorp::test
