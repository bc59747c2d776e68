// Shared tools for the item pictures: every item kind has a small drawing of its own,
// painted in the house style (STYLE.md) on a 96 x 96 sprite. A drawing is made of parts:
// each part is painted in flat, softly lit colours on a scratch layer and then gets one
// ink outline around its whole silhouette and a soft shadow, so a part laid over another
// reads in front of it. Body shapes go through `wobbly`, which gives edges the slight
// unevenness of a hand-drawn line.
//
// To look at them all: GLORP_ITEM_SHEET=/tmp/items.png test_items --gtest_filter=ItemArt.*
// writes a contact sheet of every kind.
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/art/kit.h"
#include "platform/canvas.h"

namespace glorp::item_art {

namespace pal = art::pal;
using art::darken;
using art::lighten;
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr int kSize = 96;
inline constexpr int kInk = pal::kInk;

using Points = std::vector<double>;

// ---- registering ----
using Painter = void (*)(Canvas&);
struct Drawing {
  const char* cls;  // the base class it pictures, "I_Pants"
  Painter paint;
  const char* upgraded;  // that kind's upgraded class, or nullptr when it has none
};
// Adds "spr_" + class for each drawing, and for its upgraded class the same picture in
// the upgraded dress. Returns true, so a family file can call it from a static.
bool addDrawings(std::initializer_list<Drawing> drawings);
// The upgraded dress around a base picture: a warm halo and a gold rim behind it, a gold
// plus badge on top.
void paintUpgraded(Canvas& c, Painter base);
// The same around a base picture already painted on a canvas of c's size.
void paintUpgradedAround(Canvas& c, const Canvas& picture);

// ---- parts ----
struct PartLook {
  double outline = 4;  // ink width around the part
  bool shadow = true;
};
// Gives a painted layer the part's outline and shadow and composites it onto the canvas.
void finishPart(Canvas& c, const Canvas& layer, PartLook look);
// Paints `paint(layer)` into a scratch layer of the canvas's size (same coordinates) and
// composites it with the part's outline and shadow.
template <class F>
void part(Canvas& c, F&& paint, PartLook look = {}) {
  Canvas layer(c.width(), c.height());
  paint(layer);
  finishPart(c, layer, look);
}
// A soft round light behind a drawing (no outline).
void halo(Canvas& c, double cx, double cy, double r, int colour, double alpha = 1);

// ---- shapes ----
// A closed smooth curve through the control points x0,y0,x1,y1,... (Catmull-Rom).
Points smooth(const Points& ctrl, int perSpan = 10);
// The same curve, open: it starts at the first point and ends at the last.
Points smoothOpen(const Points& ctrl, int perSpan = 10);
// The outline redrawn with a slight hand-drawn unevenness; `seed` picks the waves.
Points wobbly(const Points& xy, int seed, double amount = 1.0);
Points ellipse(double cx, double cy, double rx, double ry, double angleDeg = 0);
Points roundRect(double x, double y, double w, double h, double r);
// A polygon turned by angleDeg about (cx, cy), moved by (dx, dy).
Points turned(const Points& xy, double cx, double cy, double angleDeg, double dx = 0, double dy = 0);
// A band of the given width along an open path, as one closed polygon (for tails, limbs).
Points band(const Points& path, double width0, double width1);

// ---- fills ----
// Lit from the upper left across the shape's own box: light, true colour, dark.
void fillLit(Canvas& L, const Points& xy, int colour, double alpha = 1);
void ellipseLit(Canvas& L, double cx, double cy, double rx, double ry, int colour, double angleDeg = 0);
// A soft white highlight (two stacked ellipses).
void gloss(Canvas& L, double cx, double cy, double rx, double ry, double angleDeg = -30, double alpha = 0.7);
// Ink lines.
void stroke(Canvas& L, const Points& xy, double width, int colour = kInk, bool closed = false,
            double alpha = 1);

// ---- faces ----
// A round cartoon eye looking along (lookX, lookY) in -1..1.
void eye(Canvas& L, double x, double y, double r, double lookX = 0.25, double lookY = 0.2);
// A smile: an arc of width w, depth h (negative frowns).
void smile(Canvas& L, double cx, double cy, double w, double h, double width = 3);
void blush(Canvas& L, double x, double y, double r);
// A few short strokes, for fur, cracks, stitches.
void hatch(Canvas& L, const Points& segs, double width, int colour = kInk, double alpha = 1);
// A bold outlined glyph or short word.
void label(Canvas& c, double x, double y, const char* s, double size, int fill, int outline = kInk);

}  // namespace glorp::item_art
