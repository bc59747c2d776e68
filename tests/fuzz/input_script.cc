// glorp-sim's input script.
#include <cmath>
#include <string>

#include "fuzz_target.h"
#include "platform/input.h"
#include "platform/input_script.h"

using namespace glorp;
using namespace glorp::fuzz;

GLORP_FUZZ_TARGET(input_script) {
  const InputScript s = parseInputScript(asText(data, size), "fuzz");
  // A parse that reports an error must hand over no events at all, so an error never comes with a
  // partly read script.
  GLORP_FUZZ_CHECK(s.error.empty() || s.events.empty());
  RawInput raw;
  long long last = 0;
  for (const ScriptEvent& e : s.events) {
    // Events may share a frame but must not go back to an earlier one; last starts at 0, so the
    // first event is bound only by the range.
    GLORP_FUZZ_CHECK(e.frame >= 1 && e.frame <= kMaxScriptFrame && e.frame >= last);
    last = e.frame;
    switch (e.kind) {
      case ScriptEvent::Kind::Mouse:
        GLORP_FUZZ_CHECK(std::isfinite(e.x) && std::isfinite(e.y));
        break;
      case ScriptEvent::Kind::Down:
      case ScriptEvent::Kind::Up:
        // The runner indexes the input snapshot with these.
        if (e.button) {
          // Code 0 would fit the array but is refused, so codes run from 1 to size - 1.
          GLORP_FUZZ_CHECK(e.code >= 1 && static_cast<std::size_t>(e.code) < raw.mouse.size());
        } else {
          GLORP_FUZZ_CHECK(e.code >= 1 && static_cast<std::size_t>(e.code) < raw.keys.size());
        }
        break;
      case ScriptEvent::Kind::Text:
        GLORP_FUZZ_CHECK(!e.text.empty());
        break;
    }
  }
}
