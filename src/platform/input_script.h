// The input script glorp-sim (and anything else that replays input) reads: one event per
// line, "FRAME VERB ARGS", '#' starting a comment.
//
//   2 mouse 960 540     pointer to room position (960, 540)
//   3 down left         press and hold a mouse button (left, right, middle) or a key
//   10 up Escape        let go
//   20 text 12345       typed text; \n, \r, \t, \b (backspace) and \\ are escapes
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glorp {

inline constexpr long long kMaxScriptFrame = 1'000'000'000;

struct ScriptEvent {
  enum class Kind { Mouse, Down, Up, Text };
  long long frame = 0;  // 1..kMaxScriptFrame
  Kind kind = Kind::Mouse;
  double x = 0, y = 0;  // Mouse: finite room coordinates
  int code = 0;         // Down/Up: a mouse button 1..5 when `button`, else a key 1..255
  bool button = false;
  std::string text;  // Text: never empty
};

struct InputScript {
  std::vector<ScriptEvent> events;  // by frame; events of one frame keep their line order
  std::string error;                // empty when the whole script was read
};

// Reads a whole script; `name` starts each error message ("NAME:LINE: what"). A script
// with an error gives no events.
InputScript parseInputScript(std::string_view text, std::string_view name);

// A whole number written with digits only, within lo..hi; nullopt otherwise.
std::optional<long long> parseWholeNumber(std::string_view s, long long lo, long long hi);
// A finite real written in full ("12", "-3.5", "1e3"); nullopt otherwise.
std::optional<double> parseFiniteReal(std::string_view s);

}  // namespace glorp
