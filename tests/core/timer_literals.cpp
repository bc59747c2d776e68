/*
 * Lists timer numbers by matching regular expressions against raw source text, without parsing it
 * as C++. timerLiterals gathers and sorts the paths, then passes each file's text to scanFile,
 * which appends to one shared result. Within a file, matches are held as offsets until they are
 * all found, then sorted and turned into line numbers.
 */
#include "timer_literals.h"

#include <algorithm>
#include <regex>
#include <sstream>

#include "layer_order.h"

namespace glorp::test {

namespace fs = std::filesystem;

namespace {

int lineAt(const std::string& text, std::size_t offset) {
  return 1 +
         static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// The offset just past the brace that closes the one opened before `from`.
std::size_t bodyEnd(const std::string& text, std::size_t from) {
  // The opening brace is already behind `from`. For "a{b}c}" from 0 the depth goes 1, 2, 1, 0 and
  // the result is 6; an unclosed body ends at the end of the text.
  int depth = 1;
  std::size_t i = from;
  for (; i < text.size() && depth > 0; ++i) {
    if (text[i] == '{') ++depth;
    if (text[i] == '}') --depth;
  }
  return i;
}

void scanFile(const std::string& rel, const std::string& text, std::vector<TimerLiteral>& out) {
  static const std::regex call(R"(\b(setTimer|armIfIdle|cancelTimer|timerRunning|timer)\s*\(\s*-?\d+\b)");
  // A semicolon before the brace stops the match, so a declaration such as `onTimer(int n)
  // override;` opens no body.
  static const std::regex handler(R"(\bonTimer\s*\(\s*int\s+(\w+)\s*\)[^;{]*\{)");
  static const std::regex caseLine(R"(\bcase\s+-?\d+\s*:)");
  std::vector<std::pair<std::size_t, std::string>> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator(); ++it)
    found.emplace_back(static_cast<std::size_t>(it->position()), it->str());
  for (auto it = std::sregex_iterator(text.begin(), text.end(), handler); it != std::sregex_iterator();
       ++it) {
    const std::size_t start = static_cast<std::size_t>(it->position() + it->length());
    const std::string body = text.substr(start, bodyEnd(text, start) - start);
    const std::string n = (*it)[1].str();
    // Built per handler around its own parameter name: for `n`, both `n == 3` and `1 != n` match,
    // while `x == 3` does not.
    const std::regex compare("\\b" + n + R"(\s*[!=]=\s*-?\d+\b|\b\d+\s*[!=]=\s*)" + n + "\\b");
    for (const std::regex* r : {&caseLine, &compare})
      for (auto m = std::sregex_iterator(body.begin(), body.end(), *r); m != std::sregex_iterator(); ++m)
        found.emplace_back(start + static_cast<std::size_t>(m->position()), m->str());
  }
  // Calls and handler matches come from separate passes; sorting by offset puts them back in
  // reading order.
  std::sort(found.begin(), found.end());
  for (const auto& [offset, what] : found) out.push_back({rel, lineAt(text, offset), what});
}

}  // namespace

std::string TimerLiteral::describe() const {
  std::ostringstream s;
  s << file << ":" << line << " names a timer by number: " << text;
  return s.str();
}

std::vector<TimerLiteral> timerLiterals(const fs::path& src, const std::vector<std::string>& folders) {
  std::vector<fs::path> files;
  for (const std::string& folder : folders) {
    // The directory iterator would throw on a missing folder, so one simply adds nothing.
    if (!fs::is_directory(src / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(src / folder)) {
      const std::string ext = entry.path().extension().string();
      if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(entry.path());
    }
  }
  // Directory iteration has no fixed order.
  std::sort(files.begin(), files.end());
  std::vector<TimerLiteral> out;
  for (const fs::path& p : files) scanFile(fs::relative(p, src).generic_string(), readText(p), out);
  return out;
}

}  // namespace glorp::test
