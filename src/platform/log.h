// The debug log: one line per call, to stderr and to a ring buffer tests can read.
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace glorp {

void logLine(std::string_view line);
const std::vector<std::string>& recentLog();  // newest last, bounded
void clearRecentLog();
void setLogToStderr(bool on);

}  // namespace glorp
