// The event names the console lists: the boss events 1 to 5 and the special events 1 to 8,
// as the current language words them. The console takes them once, when it opens.
#pragma once

#include <string>
#include <vector>

namespace glorp {

inline constexpr int kConsoleBossEvents = 5;
inline constexpr int kConsoleSpecialEvents = 8;

// Indexed by event id; entry 0 is empty.
std::vector<std::string> consoleBossEventNames();
std::vector<std::string> consoleSpecialEventNames();

}  // namespace glorp
