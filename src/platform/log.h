// The debug log: one line per call, to stderr and to a ring buffer tests can read.
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace glorp {

void logLine(std::string_view line);
// A line for the developer's eyes only: kept with the recent lines, never printed.
void traceLine(std::string_view line);
const std::vector<std::string>& recentLog();  // newest last, bounded
void clearRecentLog();
void setLogToStderr(bool on);

inline constexpr std::size_t kRecentLogLines = 256;

std::string logText(double v);  // reals as their shortest exact text

// Joins its arguments with single blanks into one log line: logJoin("Unlocking", name).
template <class... A>
void logJoin(const A&... args) {
  std::ostringstream os;
  bool first = true;
  auto one = [&](const auto& a) {
    if (!first) os << ' ';
    first = false;
    if constexpr (std::is_floating_point_v<std::decay_t<decltype(a)>>)
      os << logText(a);
    else
      os << a;
  };
  (one(args), ...);
  logLine(os.str());
}

}  // namespace glorp
