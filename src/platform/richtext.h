// Rich text: a text with inline formatting, laid out in a box of a given width.
//
// Markup (tags are case-sensitive; anything that is not a well-formed tag below is text,
// so a lone "[" or a double quote shows as it stands):
//   [c=NAME]...[/c]   colour span by name: white, black, red, green, blue, yellow, orange,
//                     purple, pink, cyan, grey, gold, lime, brown
//   [c=#RRGGBB]...[/c] colour span written red first, as usual for hex colours
//   [c=N]...[/c]      colour span as the game's 24-bit number (red in the low byte), so
//                     c=255 is red
//   [b]...[/b]        bold
//   [br] or "\n"      line break
//   [i=SPRITE]        inline icon: frame 0 of the sprite, scaled to the line height
//   [i=SPRITE:F]      the same with frame F
// Spans nest: [/c] returns to the colour before the matching [c=...]. Text outside any
// colour span uses the drawing colour. Lines wrap at blanks; a line is the font's line
// height tall, and the height of a box is its line count times that.
#pragma once

#include <string_view>
#include <vector>

#include "platform/sprite.h"

namespace glorp::rich {

// One piece of a laid-out box: a run of text in one face and colour, or an icon.
struct Piece {
  double x = 0, y = 0;  // top-left, relative to the box's top-left
  double w = 0, h = 0;
  std::string_view text;  // points into the markup; empty for an icon
  int face = 0;
  bool hasColour = false;  // false: the drawing colour
  int colour = 0;
  SpriteId icon = kNoSprite;
  int iconFrame = 0;
};

struct Layout {
  std::vector<Piece> pieces;
  std::vector<double> lineWidths;
  double lineHeight = 0;
  double height() const { return lineHeight * static_cast<double>(lineWidths.size()); }
};

// Lays out `markup` in face `face` (a table font 0..19) wrapped to `width` (<= 0: no
// wrapping). Pieces are placed for left alignment; `alignOffset` gives the shift of a
// line for centred (0.5) or right (1) alignment.
void layout(std::string_view markup, int face, double width, Layout& out);
double alignOffset(const Layout& l, int line, double width, double align);
int lineOf(const Layout& l, const Piece& p);

// A named colour of the markup, or -1.
int namedColour(std::string_view name);

}  // namespace glorp::rich
