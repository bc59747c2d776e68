/*
 * Stores every line in one shared buffer and prints those given to logLine first, if printing is
 * on.
 */
#include "platform/log.h"

#include <cstdio>

#include "platform/data.h"

namespace glorp {
namespace {

struct LogState {
  bool toStderr = true;
  std::vector<std::string> recent;  // kept in order; trimmed in halves to stay cheap
};

LogState& state() {
  static LogState s;
  return s;
}

}  // namespace

void traceLine(std::string_view line) {
  // At 256 lines the oldest 128 go at once, leaving 129 after the append, so most calls move
  // nothing.
  LogState& s = state();
  if (s.recent.size() >= kRecentLogLines)
    s.recent.erase(s.recent.begin(), s.recent.begin() + kRecentLogLines / 2);
  s.recent.emplace_back(line);
}

void logLine(std::string_view line) {
  if (state().toStderr) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  traceLine(line);
}

const std::vector<std::string>& recentLog() { return state().recent; }

void clearRecentLog() { state().recent.clear(); }

void setLogToStderr(bool on) { state().toStderr = on; }

std::string logText(double v) { return numberText(v); }

}  // namespace glorp
