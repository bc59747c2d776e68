// The game's fonts and the text engine behind Gfx: measuring, wrapping and rasterising
// lines with SDL_ttf. It needs no video, so headless runs lay text out exactly as the
// window does.
//
// Font table (sizes in room pixels; every face is DejaVu, which carries Latin, Spanish,
// Portuguese and Cyrillic letters):
//   0  Sans Bold 40        default UI, large menu labels
//   1  Sans Bold 34        number font 1 (largest HUD numbers), large body
//   2  Sans Bold 30        number font 2
//   3  Sans Bold 26        number font 3, body text of the large layout
//   4  Sans Bold 22        number font 4 (smallest), body text of the small layout
//   5  Sans Bold 38        menu headings, large layout
//   6  Sans Bold 30        menu headings, small layout; button labels
//   7  Sans Bold 24        settings and key-binding labels
//   8  Sans Mono 20        debug text
//   9  Sans Mono Bold 18   debug text, small
//   10 Sans 16             fine print
//   11 Sans 20             small body
//   12 Sans 22             regular text of the shared set (rich-text bodies)
//   13 Sans Bold 22        bold text of the shared set
//   14 Sans 28             medium text
//   15 Sans Bold 28        medium-large text
//   16 Sans Bold 28        tooltip and sign headings
//   17 Sans Bold 34        title buttons, small layout
//   18 Sans Condensed Bold 30  round label
//   19 Sans 18             captions
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace glorp::text {

inline constexpr int kTableFonts = 20;

struct FontSpec {
  const char* file;  // inside the DejaVu directory
  int size;          // pixel size
  const char* use;
};

const FontSpec& fontSpec(int font);  // 0..19; others give font 0's entry

// The directory holding the DejaVu fonts; throws std::runtime_error naming the package
// fonts-dejavu-core when they are missing.
const std::string& fontDir();

// Faces: 0..19 are the table's fonts, 20..39 their bold forms (rich-text [b]).
inline constexpr int kBoldOffset = kTableFonts;
inline int boldFace(int face) { return face < kBoldOffset ? face + kBoldOffset : face; }

// Line height of a face: the height of "A" as the font renders it.
int lineHeight(int face);
// Width of one line (no line breaks inside) in pixels.
int lineWidth(int face, std::string_view line);
// Whether the face has a glyph of its own for the code point.
bool hasGlyph(int face, char32_t c);
// The line as white text with alpha, straight RGBA, R first. False for an empty line.
bool rasterise(int face, std::string_view line, std::vector<std::uint8_t>& rgba, int& w, int& h);

// Splits `s` into lines: at every "\n", and, when wrapWidth > 0, at blanks so each line fits
// (a single word wider than the width keeps a line of its own). Lines are views into `s`;
// the blank a line breaks at belongs to neither line.
template <class Measure>
void wrapLines(std::string_view s, double wrapWidth, Measure&& measure, std::vector<std::string_view>& out) {
  out.clear();
  std::size_t start = 0;
  while (true) {
    std::size_t nl = s.find('\n', start);
    std::string_view para =
        s.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    if (wrapWidth <= 0 || para.empty() || measure(para) <= wrapWidth) {
      out.push_back(para);
    } else {
      std::size_t lineStart = 0;
      std::size_t lastFit = std::string_view::npos;  // end of the longest fitting prefix
      std::size_t pos = 0;
      while (pos <= para.size()) {
        std::size_t sp = para.find(' ', pos);
        std::size_t end = sp == std::string_view::npos ? para.size() : sp;
        std::string_view cand = para.substr(lineStart, end - lineStart);
        if (measure(cand) <= wrapWidth || lastFit == std::string_view::npos) {
          lastFit = end;
          if (end == para.size()) break;
          pos = end + 1;
          continue;
        }
        out.push_back(para.substr(lineStart, lastFit - lineStart));
        lineStart = lastFit + 1;
        lastFit = std::string_view::npos;
        pos = lineStart;
      }
      out.push_back(para.substr(lineStart));
    }
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
}

// The font library is one for the program: it starts, opens and closes faces under this
// lock, whichever thread asks (pictures are painted with their own faces on helper threads).
// A face is then used by one thread at a time.
std::mutex& libraryLock();

}  // namespace glorp::text
