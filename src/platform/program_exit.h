// Ending the program at once from inside a frame, for the developer console's kill and crash
// commands. By default the process leaves there and then, with no handler run and no room
// ended; tests and tools put a routine of their own in to watch the call instead.
#pragma once

#include <functional>
#include <string_view>

namespace glorp {

// `status` is the process's exit status; `report`, when not empty, is the one line that says
// why (written to the log and to stderr before leaving).
using ProgramExitFn = std::function<void(int status, std::string_view report)>;

// Replaces the routine; an empty one puts the process exit back.
void setProgramExit(ProgramExitFn fn);

// Runs the installed routine. Returns only when that routine does (a test's).
void exitProgram(int status, std::string_view report = {});

}  // namespace glorp
