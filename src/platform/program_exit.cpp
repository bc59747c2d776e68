#include "platform/program_exit.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/log.h"
#include "platform/world.h"

namespace glorp {

namespace {

ProgramExitFn& installed() {
  static ProgramExitFn fn;
  return fn;
}

}  // namespace

void setProgramExit(ProgramExitFn fn) { installed() = std::move(fn); }

void exitProgram(int status, std::string_view report) {
  if (installed()) {
    installed()(status, report);
    return;
  }
  logJoin("Asked to end the program, status", status, report.empty() ? std::string() : "-", std::string(report));
  rt().requestEnd();
}

void leaveProcessNow(int status, std::string_view report) {
  // Straight to stderr, whether or not the log is shown there: it is the last word.
  if (!report.empty()) std::fprintf(stderr, "glorp: %.*s\n", static_cast<int>(report.size()), report.data());
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace glorp
