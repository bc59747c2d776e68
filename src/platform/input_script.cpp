/*
 * Reads an input script into events sorted by frame, stopping at the first error. parseInputScript
 * cuts the text into lines and takes words off the front of each through a shrinking view, so the
 * order of the word calls is the order of the arguments. The number readers accept a word only
 * when all of it is used.
 */
#include "platform/input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/probe.h"

namespace glorp {

namespace {

std::string unescape(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // A backslash at the very end stands for itself. Before an unlisted character it is dropped,
    // which is also how a doubled one becomes a single backslash.
    if (s[i] != '\\' || i + 1 == s.size()) {
      out += s[i];
      continue;
    }
    const char c = s[++i];
    out += c == 'n' ? '\n' : c == 'r' ? '\r' : c == 'b' ? '\b' : c == 't' ? '\t' : c;
  }
  return out;
}

bool blank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r'; }

// Splits off the next word of `rest`; empty at the end.
std::string_view word(std::string_view& rest) {
  std::size_t i = 0;
  while (i < rest.size() && blank(rest[i])) ++i;
  std::size_t j = i;
  while (j < rest.size() && !blank(rest[j])) ++j;
  std::string_view w = rest.substr(i, j - i);
  // The blank that ended the word stays at the front of rest; the text event relies on this to
  // find its separator.
  rest.remove_prefix(j);
  return w;
}

// Nothing but blanks or a comment may follow the last argument.
bool onlyCommentLeft(std::string_view rest, std::string& extra) {
  std::string_view w = word(rest);
  if (w.empty() || w[0] == '#') return true;
  extra = std::string(w);
  return false;
}

}  // namespace

std::optional<long long> parseWholeNumber(std::string_view s, long long lo, long long hi) {
  // Nineteen digits can still pass the range of long long, which from_chars then reports. Leading
  // zeros count towards the length.
  if (s.empty() || s.size() > 19) return std::nullopt;
  for (char c : s)
    if (c < '0' || c > '9') return std::nullopt;
  long long v = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;  // too large for the type
  if (v < lo || v > hi) return std::nullopt;
  return v;
}

std::optional<double> parseFiniteReal(std::string_view s) {
  if (s.empty() || s.size() > 64) return std::nullopt;
  // strtod needs a terminated string, which a view doesn't promise.
  const std::string text(s);
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (!end || *end != '\0' || !std::isfinite(v)) return std::nullopt;
  return v;
}

InputScript parseInputScript(std::string_view text, std::string_view name) {
  InputScript out;
  int lineNo = 0;
  auto failAt = [&](const std::string& what) {
    // Events already read are dropped, so a caller can't replay half a script.
    out.events.clear();
    out.error = std::string(name) + ":" + std::to_string(lineNo) + ": " + what;
    return out;
  };
  while (!text.empty()) {
    const std::size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    ++lineNo;
    if (line.find('\0') != std::string_view::npos) return failAt("a NUL byte in the line");

    std::string_view rest = line;
    const std::string_view frameText = word(rest);
    // Skipped lines have already been counted, so error messages keep the line numbers of the
    // file.
    if (frameText.empty() || frameText[0] == '#') continue;
    const auto f = parseWholeNumber(frameText, 1, kMaxScriptFrame);
    if (!f) return failAt("bad frame number '" + std::string(frameText) + "' (frames start at 1)");
    const std::string_view verb = word(rest);
    if (verb.empty()) return failAt("missing event after the frame number");

    ScriptEvent e;
    e.frame = *f;
    std::string extra;
    if (verb == "mouse") {
      // Each call to word moves rest forward, so X has to be read in a statement of its own before
      // Y.
      const auto x = parseFiniteReal(word(rest));
      const auto y = x ? parseFiniteReal(word(rest)) : std::nullopt;
      if (!x || !y) return failAt("mouse wants X Y in room coordinates");
      e.x = *x;
      e.y = *y;
      if (!onlyCommentLeft(rest, extra)) return failAt("unexpected '" + extra + "'");
    } else if (verb == "down" || verb == "up") {
      e.kind = verb == "down" ? ScriptEvent::Kind::Down : ScriptEvent::Kind::Up;
      const std::string_view key = word(rest);
      if (key.empty()) return failAt(std::string(verb) + " wants a BUTTON or KEY");
      // Buttons are tried first, so a name known as both means the button.
      if (auto b = mouseButtonByName(key)) {
        e.code = *b;
        e.button = true;
      } else if (auto k = keyByName(key)) {
        e.code = *k;
      } else {
        return failAt("unknown button or key '" + std::string(key) + "'");
      }
      if (!onlyCommentLeft(rest, extra)) return failAt("unexpected '" + extra + "'");
    } else if (verb == "text") {
      e.kind = ScriptEvent::Kind::Text;
      // Only one space is the separator: "20 text  hi" types " hi". A '#' here is text too, not a
      // comment.
      if (!rest.empty() && rest[0] == ' ') rest.remove_prefix(1);
      // Drops the carriage return of a CRLF line before unescaping, so an escaped \r at the end
      // survives.
      if (!rest.empty() && rest.back() == '\r') rest.remove_suffix(1);
      if (rest.empty()) return failAt("text wants a STRING");
      e.text = unescape(rest);
    } else {
      return failAt("unknown event '" + std::string(verb) + "' (mouse, down, up, text)");
    }
    out.events.push_back(std::move(e));
  }
  // The sort must be stable, or a press and release in one frame could swap.
  std::stable_sort(out.events.begin(), out.events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
  return out;
}

}  // namespace glorp
