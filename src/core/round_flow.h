// The doors from the board and the screens into the round flow. The run implements them
// (run/lvl_prep.cpp, run/continuation.cpp, run/lvl_update.cpp); lower layers call them
// here instead of including the run.
#pragma once

namespace glorp {

class LvlMGMT;

// Ends the shot: unless a settlement is already waiting, marks PrepDelay and starts the
// waiter that settles the shot once nothing of it is pending.
void AwaitShotSettlement();

// Entry after a merge pass: the last merge flight calls it as it goes (before it clears
// the cells' restock mode). Plays the next restock while any remain.
void ContinueAfterMerges();

// Puts the board and the run controller back into the aiming state (run/prepare_round.cpp).
void PrepareRound();

// Opens the zone door between two zones (the zone is already set): it opens a frame later
// and waits for the player's continue.
void OpenZoneDoorBetweenZones();

// The page of the pause menu in a board room: -1 closed, 0 main, 2 options, 3 key
// bindings, 4 advanced.
int PausePage();
void OpenPauseMenu(LvlMGMT& l);
void ClosePauseMenu(LvlMGMT& l);

}  // namespace glorp
