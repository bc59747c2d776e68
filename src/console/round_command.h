// Moving the run to another round, for the console's "!setround" and glorp-sim's --round.
// Only the round, its shop count and its goal change: the zone, the backdrop, lives and
// money stay as they are.
#pragma once

namespace glorp {

enum class RoundMove {
  Moved,
  OutOfRange,  // not a whole round from 1 to the round before the win
  Endless,     // the run is already past its win round: nothing moves
};

// Goes to round r; a goal calculator sets the round's goal a frame later (computing it
// when it is not known yet). Without a run controller nothing moves (OutOfRange).
RoundMove MoveToRound(double r);

}  // namespace glorp
