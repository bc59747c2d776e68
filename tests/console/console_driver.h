// Submits console lines the way the console hands them to its commands, and gives back the
// reply that then stands in the prompt.
#pragma once

#include <string>
#include <string_view>

#include "console/console_call.h"
#include "support/harness.h"

namespace glorp::test {

class ConsoleDriver {
 public:
  explicit ConsoleDriver(Harness& h) : h_(h) { state_.prompt = consoleGreeting(); }

  // The line is handled, then one frame runs so what the command set going shows.
  const std::string& submit(std::string_view line) {
    handleConsoleSubmission(state_, line);
    h_.step();
    return state_.prompt;
  }
  const ConsoleState& state() const { return state_; }

 private:
  Harness& h_;
  ConsoleState state_;
};

}  // namespace glorp::test
