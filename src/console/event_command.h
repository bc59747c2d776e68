// The console's two event commands as one routine: a typed number removes the enchantment
// queue and makes the event manager with that id; anything else is refused.
#pragma once

#include <string>
#include <string_view>

#include "perks/events.h"

namespace glorp {

// The answer the console shows.
std::string TriggerEventCommand(EventTable table, std::string_view typed);

}  // namespace glorp
