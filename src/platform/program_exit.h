// Ending the program at once from inside a frame, for the developer console's kill and crash
// commands. The game binary installs leaveProcessNow; with nothing installed (tests, tools)
// the running world is only asked to end, the ordinary way, after its frame.
#pragma once

#include <functional>
#include <string_view>

namespace glorp {

// `status` is the process's exit status; `report`, when not empty, is the one line that says
// why.
using ProgramExitFn = std::function<void(int status, std::string_view report)>;

// Replaces the routine; an empty one puts the default back.
void setProgramExit(ProgramExitFn fn);

// Runs the installed routine, or the default. Returns unless the routine leaves.
void exitProgram(int status, std::string_view report = {});

// The report to stderr, then the process leaves with `status`, running no destructor and
// no exit handler: the frame in progress never finishes.
[[noreturn]] void leaveProcessNow(int status, std::string_view report);

}  // namespace glorp
