// The console's two event commands share one routine, which glorp-sim's --event calls too:
// it removes the enchantment queue and makes the event manager with the id as typed. The
// manager runs the event the id names, draws one of the zone for -1 and runs none for any
// other number, so every number gets the same answer.
#pragma once

#include <string>

#include "perks/events.h"

namespace glorp {

// Makes the manager and returns the two lines of the answer ("Success!" and the id).
std::string TriggerEventCommand(EventTable table, double id);

}  // namespace glorp
