// The console's "!autosave": in the main board room the run in progress is written now,
// with its exact seed. The success line stands only when a record was written; anywhere
// else, or when the run may not be saved at this moment (out of lives, a challenge past its
// last round), the reply says that nothing was saved.
#pragma once

#include <string>

namespace glorp {

// The reply, as the console shows it.
std::string AutoSaveCommand();

}  // namespace glorp
