// Opening the shop and the claw machine between rounds. Each opens only while the game is
// not paused, pauses it, and keeps the board's pegs, cells, enchantments, launcher and
// jumble button deactivated until the venue closes.
#pragma once

#include "core/cursor.h"
#include "shop/claw_machine.h"

namespace glorp {

// Opens the item shop while the game is not paused and the item manager exists: kind -1
// rolls the four offers, any other kind fills all four with it. Otherwise does nothing.
void GiveItem(double kind);
// The shop sequence is open (the item manager says so).
bool shopSequenceOpen();
// The board's pegs held, their numbers with them (each number is an entity of its own in front
// of its peg, and would show through whatever stands over the board).
void holdBoardPegs();
// The board's entities a venue freezes while it is open.
void freezeBoardForVenue();
void thawBoardAfterVenue();

}  // namespace glorp
