// The console's commands for venues, events, the board, the ball, rounds and goals.
#include "console/console_call.h"

namespace glorp {

std::span<const ConsoleCommand> consoleBoardCommands() { return {}; }

}  // namespace glorp
