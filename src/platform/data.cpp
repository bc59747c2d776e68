/*
 * Reads CSV and JSON text without letting malformed input stop the caller, and writes numbers as
 * text. parseCsv walks the bytes once, gathers fields into a row and, at each row end, either
 * keeps the row or records its first fault; validUtf8 checks the fields there. parseJson measures
 * nesting before handing the text to the library.
 */
#include "platform/data.h"

#include <charconv>
#include <cmath>

namespace glorp {

bool validUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    int len;
    std::uint32_t cp;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      len = 2, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4, cp = c & 0x07;
    } else {
      return false;
    }
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (i + static_cast<std::size_t>(len) > s.size()) return false;
    for (int k = 1; k < len; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((cc & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    static constexpr std::uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    // The minimum for each length catches overlong forms: C0 80 decodes to 0, below the 0x80 that
    // two bytes must reach.
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += static_cast<std::size_t>(len);
  }
  return true;
}

CsvResult parseCsv(std::string_view text) {
  CsvResult out;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

  std::vector<std::string> row;
  std::string field;
  std::string problem;  // first fault of the row in hand; the row is dropped when set
  int line = 1, rowLine = 1;
  bool rowHasContent = false;
  std::size_t i = 0;
  const std::size_t n = text.size();

  auto endRow = [&] {
    if (rowHasContent) {
      // The last field has no comma after it, so it is added here; "a," therefore gives two
      // fields, the second empty.
      row.push_back(std::move(field));
      if (problem.empty()) {
        for (const auto& f : row)
          if (!validUtf8(f)) {
            problem = "not UTF-8";
            break;
          }
      }
      if (problem.empty())
        out.rows.push_back(std::move(row));
      else
        out.errors.push_back("line " + std::to_string(rowLine) + ": " + problem);
    }
    // The row and field may have been moved from, so clearing puts them back in a known state.
    row.clear();
    field.clear();
    problem.clear();
    rowHasContent = false;
  };
  auto flag = [&](const char* what) {
    if (problem.empty()) problem = what;
  };

  while (i < n) {
    // Held at the row's first line, since quoted line breaks advance line before the row ends.
    if (!rowHasContent) rowLine = line;
    const char c = text[i];
    if (c == '"' && field.empty()) {
      // A quoted field: runs to the quote that is not doubled.
      rowHasContent = true;
      ++i;
      bool closed = false;
      while (i < n) {
        const char q = text[i];
        if (q == '"') {
          // A doubled quote is one literal quote, so "a""b" reads as a"b.
          if (i + 1 < n && text[i + 1] == '"') {
            field += '"';
            i += 2;
            continue;
          }
          closed = true;
          ++i;
          break;
        }
        if (q == '\r' && i + 1 < n && text[i + 1] == '\n') {
          field += '\n';
          i += 2;
          ++line;
          continue;
        }
        if (q == '\n') ++line;
        field += q;
        ++i;
      }
      if (!closed) {
        flag("quoted field never closed");
        break;
      }
      // Only marks the row; reading goes on so that its end is found and the next row starts in
      // the right place.
      if (i < n && text[i] != ',' && text[i] != '\n' && text[i] != '\r') flag("text after a closing quote");
      continue;
    }
    if (c == ',') {
      rowHasContent = true;
      row.push_back(std::move(field));
      field.clear();
      ++i;
    } else if (c == '\n' || c == '\r') {
      if (c == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
      ++i;
      endRow();
      ++line;
    } else {
      if (c == '"') flag("quote inside an unquoted field");
      rowHasContent = true;
      field += c;
      ++i;
    }
  }
  // Ends a last row that has no line break; after a final line break there is nothing to add.
  endRow();
  return out;
}

std::optional<Json> parseJson(std::string_view text) {
  // The parser recurses per level, so a deep nest is refused before it gets there.
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so \" does not end the string and brackets after it are not
      // counted.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) return std::nullopt;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  try {
    Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) return std::nullopt;
    return j;
  } catch (...) {
    return std::nullopt;
  }
}

std::string numberText(double v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  char buf[64];
  // Below 1e15 the cast to an integer is exact. Negative zero is kept out because the cast would
  // drop its sign.
  if (v == std::floor(v) && std::fabs(v) < 1e15 && !(v == 0 && std::signbit(v))) {
    auto r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(v));
    return std::string(buf, r.ptr);
  }
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

}  // namespace glorp
