// Reading the round timeline: the code of a round and whether entering it is a shop visit.
// The timeline manager is found by name, so these read nothing while the room holds none.
#pragma once

#include <vector>

namespace glorp {

// The timeline's code of round r; -1 when there is no timeline or no such entry.
double timelineCode(double round);
// IsShop of a code; 0 when there is no timeline or the code is out of range.
double timelineIsShop(double code);
bool timelineExists();
// The manager's code list, for writers (the endless extension); nullptr without one.
std::vector<double>* timelineCodes();

}  // namespace glorp

namespace glorp {

// Endless play: writes the codes of rounds r to r + 3 by their place in a block of 20,
// sets round 81 back to the end marker and has the strip slide.
void ExtendTimeline(double r);

}  // namespace glorp
