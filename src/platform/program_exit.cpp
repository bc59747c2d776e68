#include "platform/program_exit.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace glorp {

namespace {

ProgramExitFn& installed() {
  static ProgramExitFn fn;
  return fn;
}

[[noreturn]] void leaveProcess(int status, std::string_view report) {
  // Straight to stderr, whether or not the log is shown there: it is the last word.
  if (!report.empty()) std::fprintf(stderr, "glorp: %.*s\n", static_cast<int>(report.size()), report.data());
  std::fflush(nullptr);
  // No destructors and no exit handlers: the frame in progress never finishes, and nothing
  // half torn down gets to run.
  std::_Exit(status);
}

}  // namespace

void setProgramExit(ProgramExitFn fn) { installed() = std::move(fn); }

void exitProgram(int status, std::string_view report) {
  if (installed()) {
    installed()(status, report);
    return;
  }
  leaveProcess(status, report);
}

}  // namespace glorp
