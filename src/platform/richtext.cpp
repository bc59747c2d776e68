/*
 * Lays out marked-up text in two passes. Parser first cuts the markup into measured fragments,
 * carrying bold depth and a stack of open colours from tag to tag; layout then places the
 * fragments line by line, wrapping between words and joining neighbours that look alike. Text is
 * not copied on the way: fragments and pieces are views into the caller's markup, which must
 * outlive the Layout. alignOffset and lineOf work on a finished Layout.
 */
#include "platform/richtext.h"

#include <charconv>
#include <cmath>
#include <string>

#include "platform/text.h"

namespace glorp::rich {

namespace {

struct Named {
  std::string_view name;
  int bgr;
};
// Red in the low byte, as every colour of the game.
constexpr Named kNamed[] = {
    {"white", 0xFFFFFF},  {"black", 0x000000},  {"red", 0x3333FF},    {"green", 0x44CC44}, {"blue", 0xFF8833},
    {"yellow", 0x00FFFF}, {"orange", 0x0099FF}, {"purple", 0xDD55AA}, {"pink", 0xCC88FF},  {"cyan", 0xFFEE33},
    {"grey", 0x999999},   {"gold", 0x33CCFF},   {"lime", 0x66FFAA},   {"brown", 0x336699},
};

// Text and Icon fragments that touch wrap as one unit, Space is where a line may wrap, and Break
// forces a new line.
enum class FragKind { Text, Space, Icon, Break };

struct Frag {
  FragKind kind;
  std::string_view text;
  int face;
  // `colour` counts only when this is set; otherwise the text has no colour of its own.
  bool hasColour;
  int colour;
  SpriteId icon;
  int iconFrame;
  double w;
};

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Parses a colour value of [c=...]; false when it is not one.
bool parseColour(std::string_view v, int& out) {
  if (v.empty()) return false;
  if (v[0] == '#') {
    if (v.size() != 7) return false;
    int rgb[3];
    for (int i = 0; i < 3; ++i) {
      int hi = hexDigit(v[1 + 2 * i]), lo = hexDigit(v[2 + 2 * i]);
      if (hi < 0 || lo < 0) return false;
      rgb[i] = hi * 16 + lo;
    }
    // The digits come as red, green, blue and are packed with red lowest: "#FF8000" becomes
    // 0x0080FF.
    out = rgb[0] | (rgb[1] << 8) | (rgb[2] << 16);
    return true;
  }
  if (v[0] >= '0' && v[0] <= '9') {
    int n = 0;
    // A decimal value is already in the game's order, so "255" is full red. Overflow and trailing
    // characters, as in "12px", are both refused.
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (ec != std::errc() || p != v.data() + v.size() || n > 0xFFFFFF) return false;
    out = n;
    return true;
  }
  int c = namedColour(v);
  if (c < 0) return false;
  out = c;
  return true;
}

struct Parser {
  int baseFace;
  std::vector<Frag>& frags;
  std::vector<int>& colourStack;  // colours of open spans
  // A depth rather than a flag, so nested [b] spans stay bold until the outermost one closes.
  int boldDepth = 0;

  int face() const { return boldDepth > 0 ? text::boldFace(baseFace) : baseFace; }

  // Cuts at newlines and wherever blanks and non-blanks meet: "a  b\nc" gives Text, a Space of two
  // blanks, Text, Break, Text. Only ' ' counts as a blank.
  void addText(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
      if (s[i] == '\n') {
        frags.push_back({FragKind::Break, {}, face(), false, 0, kNoSprite, 0, 0});
        ++i;
        continue;
      }
      bool space = s[i] == ' ';
      std::size_t j = i;
      while (j < s.size() && s[j] != '\n' && (s[j] == ' ') == space) ++j;
      std::string_view piece = s.substr(i, j - i);
      bool hasC = !colourStack.empty();
      frags.push_back({space ? FragKind::Space : FragKind::Text, piece, face(), hasC,
                       hasC ? colourStack.back() : 0, kNoSprite, 0,
                       static_cast<double>(text::lineWidth(face(), piece))});
      i = j;
    }
  }

  // Tries the tag starting at s[0] == '['; returns its length, or 0 when it is text.
  std::size_t tag(std::string_view s) {
    // Each return of 0 comes before any state changes, so a rejected tag shows as plain text and
    // leaves the style alone.
    std::size_t close = s.find(']');
    if (close == std::string_view::npos) return 0;
    std::string_view t = s.substr(1, close - 1);
    if (t == "b") {
      ++boldDepth;
    } else if (t == "/b") {
      // A closing tag with nothing open is shown literally; this also keeps the depth from going
      // negative.
      if (boldDepth == 0) return 0;
      --boldDepth;
    } else if (t == "/c") {
      if (colourStack.empty()) return 0;
      colourStack.pop_back();
    } else if (t == "br") {
      frags.push_back({FragKind::Break, {}, face(), false, 0, kNoSprite, 0, 0});
    } else if (t.size() > 2 && t.substr(0, 2) == "c=") {
      int c;
      if (!parseColour(t.substr(2), c)) return 0;
      colourStack.push_back(c);
    } else if (t.size() > 2 && t.substr(0, 2) == "i=") {
      std::string_view name = t.substr(2);
      int frame = 0;
      std::size_t colon = name.find(':');
      if (colon != std::string_view::npos) {
        std::string_view f = name.substr(colon + 1);
        auto [p, ec] = std::from_chars(f.data(), f.data() + f.size(), frame);
        if (ec != std::errc() || p != f.data() + f.size()) return 0;
        name = name.substr(0, colon);
      }
      SpriteId id = Sprites::find(name);
      if (id == kNoSprite) return 0;
      const SpriteDef& d = Sprites::def(id);
      double lh = text::lineHeight(face());
      double w = d.height > 0 ? d.width * lh / d.height : 0;
      frags.push_back({FragKind::Icon, {}, face(), false, 0, id, frame, w});
    } else {
      return 0;
    }
    return close + 1;
  }
};

}  // namespace

// Names match exactly, in lower case. -1 can mean "not found" because no colour is negative.
int namedColour(std::string_view name) {
  for (const Named& n : kNamed)
    if (n.name == name) return n.bgr;
  return -1;
}

// A width of 0 or less turns wrapping off. `out` is cleared first, so it can be reused between
// calls.
void layout(std::string_view markup, int face, double width, Layout& out) {
  out.pieces.clear();
  out.lineWidths.clear();
  out.lineHeight = text::lineHeight(face);

  // Kept per thread so that later calls reuse the memory; clearing also drops colour spans that
  // earlier markup left open.
  thread_local std::vector<Frag> frags;
  frags.clear();
  thread_local std::vector<int> colours;
  colours.clear();
  Parser p{face, frags, colours, 0};
  // Text before a tag goes out in the style in force before it. A "[" that starts no tag
  // stays in the text that follows.
  std::size_t textStart = 0, i = 0;
  while (i < markup.size()) {
    if (markup[i] == '[') {
      p.addText(markup.substr(textStart, i - textStart));
      // The "[" opens the next run of text. In "a[x]b", "a" goes out first, the tag fails, and
      // "[x]b" follows as one run; with no blank between them, they still wrap together.
      textStart = i;
      if (std::size_t n = p.tag(markup.substr(i)); n > 0) {
        i += n;
        textStart = i;
        continue;
      }
    }
    ++i;
  }
  p.addText(markup.substr(textStart));

  // Break into lines: a line breaks at a space before a group of fragments that would not fit.
  double lh = out.lineHeight;
  double x = 0;
  int line = 0;
  bool lineHasContent = false;
  auto newLine = [&] {
    out.lineWidths.push_back(x);
    ++line;
    x = 0;
    lineHasContent = false;
  };
  auto place = [&](const Frag& f) {
    Piece pc;
    pc.x = x;
    pc.y = line * lh;
    pc.w = f.w;
    pc.h = lh;
    pc.face = f.face;
    pc.hasColour = f.hasColour;
    pc.colour = f.colour;
    if (f.kind == FragKind::Icon) {
      pc.icon = f.icon;
      pc.iconFrame = f.iconFrame;
    } else {
      pc.text = f.text;
      // Join with the previous piece when it continues the same run of the markup.
      if (!out.pieces.empty()) {
        Piece& prev = out.pieces.back();
        // Joining needs the same line and style and also adjacent memory, since the merged view
        // simply grows over both parts. Text on either side of a tag therefore stays in separate
        // pieces.
        if (prev.icon == kNoSprite && prev.y == pc.y && prev.face == pc.face &&
            prev.hasColour == pc.hasColour && prev.colour == pc.colour &&
            prev.text.data() + prev.text.size() == pc.text.data()) {
          prev.text = std::string_view(prev.text.data(), prev.text.size() + pc.text.size());
          prev.w = pc.x + pc.w - prev.x;
          x += f.w;
          lineHasContent = true;
          return;
        }
      }
    }
    out.pieces.push_back(pc);
    x += f.w;
    lineHasContent = true;
  };

  std::size_t k = 0;
  while (k < frags.size()) {
    const Frag& f = frags[k];
    if (f.kind == FragKind::Break) {
      newLine();
      ++k;
      continue;
    }
    if (f.kind == FragKind::Space) {
      // Blanks opening any line after the first, wrapped or broken, are dropped; others are kept.
      if (lineHasContent || line == 0 || x > 0) place(f);
      ++k;
      continue;
    }
    // A group: consecutive text and icon fragments with no blank between.
    std::size_t e = k;
    double gw = 0;
    while (e < frags.size() && (frags[e].kind == FragKind::Text || frags[e].kind == FragKind::Icon)) {
      gw += frags[e].w;
      ++e;
    }
    // With width 100 and x at 80, a group 30 wide wraps and one 20 wide still fits. A group too
    // wide for any line is not split: it overflows from the start of its own line.
    if (width > 0 && lineHasContent && x + gw > width) {
      // Trailing blanks of the full line do not count toward its width.
      while (!out.pieces.empty() && out.pieces.back().y == line * lh && out.pieces.back().icon == kNoSprite &&
             !out.pieces.back().text.empty() && out.pieces.back().text.back() == ' ') {
        Piece& b = out.pieces.back();
        std::size_t n = b.text.find_last_not_of(' ');
        if (n == std::string_view::npos) {
          x = b.x;
          out.pieces.pop_back();
        } else {
          b.text = b.text.substr(0, n + 1);
          b.w = text::lineWidth(b.face, b.text);
          x = b.x + b.w;
          break;
        }
      }
      newLine();
    }
    for (; k < e; ++k) place(frags[k]);
  }
  // Records the last line, so even empty markup yields one line, of width 0.
  out.lineWidths.push_back(x);
  // Joined runs are measured whole, as they will be drawn.
  for (Piece& pc : out.pieces)
    if (pc.icon == kNoSprite) pc.w = text::lineWidth(pc.face, pc.text);
}

double alignOffset(const Layout& l, int line, double width, double align) {
  if (line < 0 || line >= static_cast<int>(l.lineWidths.size())) return 0;
  double w = width > 0 ? width : 0;
  if (width <= 0) {
    for (double lw : l.lineWidths) w = std::max(w, lw);
  }
  return (w - l.lineWidths[line]) * align;
}

int lineOf(const Layout& l, const Piece& p) {
  // Undoes y = line * line height; rounding absorbs any floating-point error in the division.
  return l.lineHeight > 0 ? static_cast<int>(std::lround(p.y / l.lineHeight)) : 0;
}

}  // namespace glorp::rich
