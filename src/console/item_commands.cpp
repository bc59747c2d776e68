// The console's commands for money, items, foods and perks.
#include "console/console_call.h"

namespace glorp {

std::span<const ConsoleCommand> consoleItemCommands() { return {}; }

}  // namespace glorp
