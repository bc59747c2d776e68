// Submits console lines through the real console, as a developer types them: the console
// is given its permission and opened over whatever room the harness stands in, each line
// typed and sent with Enter, and the reply that then stands comes back.
#pragma once

#include <string>
#include <string_view>

#include "console/console_call.h"
#include "core/game.h"
#include "support/harness.h"
#include "console_keys.h"

namespace glorp::test {

class ConsoleDriver {
 public:
  explicit ConsoleDriver(Harness& h) : h_(h), keys_(h, false) {
    if (GAME* g = game()) g->AllowConsole = 1;
    keys_.open();
  }

  const std::string& submit(std::string_view line) {
    if (!keys_.console()) {  // a room change that restarted the game, or a lost run, closed it
      if (GAME* g = game()) g->AllowConsole = 1;
      keys_.open();
    }
    return keys_.submit(line);
  }
  const ConsoleState& state() const { return keys_.state(); }

 private:
  Harness& h_;
  ConsoleKeys keys_;
};

}  // namespace glorp::test
