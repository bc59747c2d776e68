// The console's "!autosave": in the main board room the run in progress is written now,
// with its exact seed; anywhere else nothing is written. Either way the answer is the same,
// so the console shows it as it comes.
#pragma once

#include <string>

namespace glorp {

// The answer the console shows.
std::string AutoSaveCommand();

}  // namespace glorp
