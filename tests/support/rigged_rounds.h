// A seeded run put straight onto the board, with the rounds ahead rigged to one kind of
// venue: how the tests that leave a run in a venue and come back set it up.
#pragma once

#include "support/harness.h"

namespace glorp::test {

// The board room entered after the boot, stepped until its first autosave is written.
void enterBoardAfterBoot(Harness& h);
// The five rounds after this one all get timeline code `code`; `key` carries a Suspicious
// Key into them, so a shop round shows the market's door.
void rigNextRounds(Harness& h, double code, bool key);

}  // namespace glorp::test
