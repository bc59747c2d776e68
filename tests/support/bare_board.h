// The way most board tests start: past the splash, then straight onto a bare board.
#pragma once

#include <memory>

#include "support/harness.h"

namespace glorp::test {

// Steps the harness out of its first room and ends the fade, so a test can set the run up
// before the board starts. False when the boot never got that far.
bool bootPastSplash(Harness& h);

// Then onto the board room with its item manager up, bare: the title's controller, which
// would take the board back to the title once its time is up, is gone. False when the
// board never came up.
bool enterBareBoard(Harness& h);

// Both, on a fresh harness made from `opts` in place of `h`, then steps on until the first
// restock's falling pegs are gone and the board is still. The old harness goes first: only
// one game runs at a time. False when the board never came up.
bool bootSettledBoard(std::unique_ptr<Harness>& h, const HarnessOptions& opts);

}  // namespace glorp::test
