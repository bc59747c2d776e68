// The scan for timers written as bare numbers. A class names its timers beside its
// handler (`enum Timer : int { kReveal = 1 }`); a number in their place says nothing of
// what the timer does and hides a slip (arming 2 where the handler waits on 3).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace glorp::test {

struct TimerLiteral {
  std::string file;  // relative to the scanned src/
  int line = 0;
  std::string text;  // what was matched, e.g. "setTimer(0" or "case 2:"

  std::string describe() const;
};

// Every bare timer number in the .h and .cpp files under src/<folder> for the folders
// given: a number as the first argument of setTimer, armIfIdle, cancelTimer, timerRunning
// or timer, and inside an onTimer handler's body a `case N:` or a comparison of its
// parameter with a number. Found in file order, then by place.
std::vector<TimerLiteral> timerLiterals(const std::filesystem::path& src,
                                        const std::vector<std::string>& folders);

}  // namespace glorp::test
