// A player's way through the title: into a classic run, and out of a run by the pause menu's
// save and quit and back into it by the title's continue, each button pressed where drawn.
#pragma once

#include "support/harness.h"

namespace glorp::test {

// Steps until the title room is built and its fade-in is over, so buttons take presses.
void stepToTitle(Harness& h);
// Into a classic run behind the zone door the title's own way: its switch to the board room,
// due the next frame. Fails the test when no title stands.
void startClassicRunFromTitle(Harness& h);
// The pause menu's save and quit, up to the title taking presses.
void saveAndQuitToTitle(Harness& h);
// The title's continue, up to the continued run's first restore.
void continueFromTitle(Harness& h);

}  // namespace glorp::test
