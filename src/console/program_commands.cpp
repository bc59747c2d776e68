// The console's commands for help and listings, stars, skins, saves, rooms, the program, the debug flags and the services.
#include "console/console_call.h"

namespace glorp {

std::span<const ConsoleCommand> consoleProgramCommands() { return {}; }

}  // namespace glorp
