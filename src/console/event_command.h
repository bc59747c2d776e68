// The console's two event commands as one routine: a typed number removes the enchantment
// queue and makes the event manager with that id (-1 a drawn one); an id that names no
// event, or a text that is not a number, is refused and starts nothing.
#pragma once

#include <string>
#include <string_view>

#include "perks/events.h"

namespace glorp {

// The answer the console shows.
std::string TriggerEventCommand(EventTable table, std::string_view typed);

}  // namespace glorp
