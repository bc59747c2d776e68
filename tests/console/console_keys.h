// Types console lines through the keys, as a developer does: the line typed, Enter pressed,
// frames stepped until the console has handled it; gives back the reply that then stands.
// The same `submit` as ConsoleDriver, through the real console.
#pragma once

#include <string>
#include <string_view>

#include "console/dev_console.h"
#include "core/game.h"
#include "platform/input.h"
#include "support/harness.h"

namespace glorp::test {

class ConsoleKeys {
 public:
  // Opens the console at once unless told not to (the harness needs the permission).
  explicit ConsoleKeys(Harness& h, bool openNow = true) : h_(h) {
    if (openNow) open();
  }

  // Shift and Enter for a frame, then past the open delay.
  void open() {
    h_.keyDown(vk::Shift);
    h_.keyDown(vk::Enter);
    h_.step();
    h_.keyUp(vk::Enter);
    h_.keyUp(vk::Shift);
    h_.step(kOpenDelay);
  }
  void close() { h_.tapKey(vk::Tab); }

  const std::string& submit(std::string_view line) {
    h_.type(line);
    h_.step();  // the input line shows it
    const DevConsole* c = openConsole();
    const double before = c ? c->Submissions : 0;
    h_.keyDown(vk::Enter);
    h_.step();
    h_.keyUp(vk::Enter);
    h_.stepUntil(
        [&] {
          const DevConsole* now = openConsole();
          return !now || now->Submissions > before;
        },
        kMostFrames);
    c = openConsole();
    last_ = c ? c->state().prompt : std::string();
    return last_;
  }

  // The console's reading state; an empty one while it is closed.
  const ConsoleState& state() const {
    static const ConsoleState closed;
    const DevConsole* c = openConsole();
    return c ? c->state() : closed;
  }
  DevConsole* console() const { return openConsole(); }

  static constexpr int kOpenDelay = 5;

 private:
  static constexpr int kMostFrames = 5;
  Harness& h_;
  std::string last_;
};

}  // namespace glorp::test
