// The board of a continued run: the room lays its cells out afresh, and the restore puts
// them back where the saved run had them.
#pragma once

namespace glorp {

// Moves every grid cell to its saved place (the run controller's GridX and GridY, as the
// record holds them) with its lattice coordinates, and with it whatever stands or falls
// toward it: its peg, the peg's number and the peg's faller.
void restoreBoardPlaces();

}  // namespace glorp
