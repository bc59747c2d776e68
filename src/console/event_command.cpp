#include "console/event_command.h"

#include "console/console_call.h"
#include "perks/event_mgmt.h"

namespace glorp {

std::string TriggerEventCommand(EventTable table, double id) {
  // The manager itself checks the id (whole, in its table) before it looks a row up.
  CreateEventMGMT(table, id);
  const char* which = table == EventTable::Boss ? "boss-event" : "special-event";
  return std::string("Success!\nTriggered ") + which + " ID - " + consoleNumberText(id) + ".";
}

}  // namespace glorp
