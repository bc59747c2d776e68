// The first-run lesson as a player meets it: waiting for the skip button to take a press,
// pressing it where it is drawn, and marking the lesson beaten on a save that should go
// straight past it.
#pragma once

#include "support/harness.h"

namespace glorp::test {

// The skip button takes a press now: the room faded in, no shot and no falling pegs.
bool tutorialSkipReady(Harness& h);
// From the lesson's room: waits for the skip button, presses it where it is drawn and
// steps until the main board room. False when the room never came.
bool skipTutorial(Harness& h);
// The save has been through the lesson: Play leads to the mode screen.
void markTutorialBeaten();

}  // namespace glorp::test
