/*
 * Builds shapes as flat point lists x0,y0,x1,y1,..., paints them on canvases and registers the
 * finished pictures as sprites. The shape helpers return new lists, so they chain: control points
 * can go through smooth, then wobbly, then fillLit. A part is painted on a scratch layer first,
 * because finishPart reads that layer's alpha to find where the outline and shadow belong.
 * addDrawings wraps each painter function in a sprite definition, and an upgraded class runs the
 * same painter through paintUpgraded.
 */
#include "items/art/drawing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/sprite.h"

namespace glorp::item_art {

namespace {

constexpr const char* kGroup = "TxGrp_PegsItems";

// One span of a Catmull-Rom curve from p1 to p2.
void span(Points& out, const double* p0, const double* p1, const double* p2, const double* p3, int n,
          bool last) {
  // Samples t = 0, 1/n, 2/n, ... and stops short of p2, since the next span begins there. The last
  // span of an open curve has no successor, so it adds t = 1: with n = 10 it gives 11 points
  // instead of 10.
  const int steps = last ? n + 1 : n;
  for (int i = 0; i < steps; ++i) {
    const double t = double(i) / n, t2 = t * t, t3 = t2 * t;
    for (int k = 0; k < 2; ++k) {
      out.push_back(0.5 *
                    (2 * p1[k] + (-p0[k] + p2[k]) * t + (2 * p0[k] - 5 * p1[k] + 4 * p2[k] - p3[k]) * t2 +
                     (-p0[k] + 3 * p1[k] - 3 * p2[k] + p3[k]) * t3));
    }
  }
}

// Returns {x0, y0, x1, y1}. An empty list leaves the inverted start values, so the width and
// height need a lower limit before use, as in fillLit.
Points bounds(const Points& xy) {
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  for (std::size_t i = 0; i + 1 < xy.size(); i += 2) {
    x0 = std::min(x0, xy[i]), x1 = std::max(x1, xy[i]);
    y0 = std::min(y0, xy[i + 1]), y1 = std::max(y1, xy[i + 1]);
  }
  return {x0, y0, x1, y1};
}

}  // namespace

// Each control point starts one span and the indices wrap round, so 4 points at 10 per span give
// 40 points, the first not repeated at the end. Fewer than three points come back unchanged.
Points smooth(const Points& ctrl, int perSpan) {
  const std::size_t n = ctrl.size() / 2;
  Points out;
  if (n < 3) return ctrl;
  out.reserve(n * static_cast<std::size_t>(perSpan) * 2);
  auto at = [&](std::size_t i) { return &ctrl[(i % n) * 2]; };
  // The previous point is written i + n - 1 because i is unsigned: i - 1 would wrap to a huge
  // number at 0, while the modulo in `at` brings this back to the last point.
  for (std::size_t i = 0; i < n; ++i) span(out, at(i + n - 1), at(i), at(i + 1), at(i + 2), perSpan, false);
  return out;
}

// Repeats the end points where a neighbour is missing, so the curve does not wrap. 4 control
// points at 10 per span make 3 spans and 31 points, the final control point included.
Points smoothOpen(const Points& ctrl, int perSpan) {
  const std::size_t n = ctrl.size() / 2;
  if (n < 3) return ctrl;
  Points out;
  auto at = [&](std::size_t i) { return &ctrl[std::min(i, n - 1) * 2]; };
  for (std::size_t i = 0; i + 1 < n; ++i)
    span(out, at(i == 0 ? 0 : i - 1), at(i), at(i + 1), at(i + 2), perSpan, i + 2 == n);
  return out;
}

// Treats the outline as closed and shifts each point along its normal by at most `amount`, since
// the two wave weights add up to 1. The result usually has more points than the input. The same
// seed gives the same waves, so a picture comes out alike each time it is painted.
Points wobbly(const Points& xy, int seed, double amount) {
  const std::size_t n = xy.size() / 2;
  if (n < 3 || amount == 0) return xy;
  // Walk the outline in short steps so long straight edges wobble too.
  Points pts;
  for (std::size_t i = 0; i < n; ++i) {
    const double ax = xy[2 * i], ay = xy[2 * i + 1];
    const double bx = xy[2 * ((i + 1) % n)], by = xy[2 * ((i + 1) % n) + 1];
    // Rounding down keeps the steps at 2.5 pixels or longer: an edge of 10 gets 4 steps, one of 6
    // gets 2 steps of 3. The minimum of 1 keeps the corners of very short edges.
    const int steps = std::max(1, int(std::hypot(bx - ax, by - ay) / 2.5));
    for (int s = 0; s < steps; ++s) {
      const double t = double(s) / steps;
      pts.push_back(ax + (bx - ax) * t);
      pts.push_back(ay + (by - ay) * t);
    }
  }
  const std::size_t m = pts.size() / 2;
  // Unsigned arithmetic lets the product wrap without undefined behaviour. Bits 0-9 and 10-19 of
  // the result become two separate phases between 0 and a full turn.
  const unsigned h = unsigned(seed) * 2654435761u + 12345u;
  const double p1 = (h & 1023) / 1023.0 * 2 * kPi, p2 = ((h >> 10) & 1023) / 1023.0 * 2 * kPi;
  Points out(pts.size());
  double along = 0;
  for (std::size_t i = 0; i < m; ++i) {
    // The direction at a point is taken from its two neighbours, which keeps the shift smooth
    // across corners. The floor on the length below avoids dividing by zero when the neighbours
    // coincide.
    const std::size_t a = (i + m - 1) % m, b = (i + 1) % m;
    double tx = pts[2 * b] - pts[2 * a], ty = pts[2 * b + 1] - pts[2 * a + 1];
    const double len = std::max(1e-6, std::hypot(tx, ty));
    tx /= len, ty /= len;
    if (i > 0) along += std::hypot(pts[2 * i] - pts[2 * i - 2], pts[2 * i + 1] - pts[2 * i - 1]);
    // Two slow waves along the line: about 40 and 17 pixels long.
    const double k = amount * (0.65 * std::sin(along / 6.5 + p1) + 0.35 * std::sin(along / 2.7 + p2));
    out[2 * i] = pts[2 * i] - ty * k;
    out[2 * i + 1] = pts[2 * i + 1] + tx * k;
  }
  return out;
}

Points ellipse(double cx, double cy, double rx, double ry, double angleDeg) {
  return art::ellipsePoints(cx, cy, rx, ry, angleDeg);
}

Points roundRect(double x, double y, double w, double h, double r) {
  // A radius too large for the box is cut to half its shorter side: 40 x 10 with r = 8 uses 5,
  // which makes both short ends half circles.
  r = std::min({r, w / 2, h / 2});
  Points out;
  const double cs[4][3] = {
      {x + w - r, y + r, 0}, {x + r, y + r, 90}, {x + r, y + h - r, 180}, {x + w - r, y + h - r, 270}};
  for (const auto& c : cs) {
    Points arc = art::arcPoints(c[0], c[1], r, c[2], c[2] + 90);
    out.insert(out.end(), arc.begin(), arc.end());
  }
  return out;
}

// The turn comes first and the shift after it, so (dx, dy) is not rotated. A positive angle turns
// the x axis towards the y axis.
Points turned(const Points& xy, double cx, double cy, double angleDeg, double dx, double dy) {
  const double a = angleDeg * kPi / 180, ca = std::cos(a), sa = std::sin(a);
  Points out(xy.size());
  for (std::size_t i = 0; i + 1 < xy.size(); i += 2) {
    const double x = xy[i] - cx, y = xy[i + 1] - cy;
    out[i] = cx + x * ca - y * sa + dx;
    out[i + 1] = cy + x * sa + y * ca + dy;
  }
  return out;
}

// Walks up the left side, round the end cap, back down the right side and round the start cap,
// giving 2n + 14 points for a path of n. The widths are full widths and change evenly by point
// index, not by length: 10 to 4 over three points gives half widths 5, 3.5 and 2.
Points band(const Points& path, double width0, double width1) {
  const std::size_t n = path.size() / 2;
  if (n < 2) return {};
  Points left, right;
  double nx0 = 0, ny0 = 0, nx1 = 0, ny1 = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t a = i == 0 ? 0 : i - 1, b = i + 1 == n ? i : i + 1;
    double tx = path[2 * b] - path[2 * a], ty = path[2 * b + 1] - path[2 * a + 1];
    const double len = std::max(1e-6, std::hypot(tx, ty));
    tx /= len, ty /= len;
    const double w = 0.5 * (width0 + (width1 - width0) * double(i) / double(n - 1));
    left.push_back(path[2 * i] - ty * w), left.push_back(path[2 * i + 1] + tx * w);
    right.push_back(path[2 * i] + ty * w), right.push_back(path[2 * i + 1] - tx * w);
    if (i == 0) nx0 = tx, ny0 = ty;
    if (i + 1 == n) nx1 = tx, ny1 = ty;
  }
  // Round caps at both ends.
  Points out = left;
  const double ex = path[2 * n - 2], ey = path[2 * n - 1], r1 = width1 / 2;
  // Runs from 1 to 7 because the angles 0 and 180 degrees are the side points already in the list.
  for (int i = 1; i < 8; ++i) {
    const double t = kPi * i / 8;
    // From the left side round the tip to the right side.
    const double lx = -ny1, ly = nx1;
    out.push_back(ex + r1 * (lx * std::cos(t) + nx1 * std::sin(t)));
    out.push_back(ey + r1 * (ly * std::cos(t) + ny1 * std::sin(t)));
  }
  for (std::size_t i = n; i-- > 0;) out.push_back(right[2 * i]), out.push_back(right[2 * i + 1]);
  const double sx = path[0], sy = path[1], r0 = width0 / 2;
  for (int i = 1; i < 8; ++i) {
    const double t = kPi * i / 8;
    // The start cap leaves from the right side and bulges backwards, against the path's direction,
    // to meet the first left point.
    const double rx = ny0, ry = -nx0;
    out.push_back(sx + r0 * (rx * std::cos(t) - nx0 * std::sin(t)));
    out.push_back(sy + r0 * (ry * std::cos(t) - ny0 * std::sin(t)));
  }
  return out;
}

void finishPart(Canvas& c, const Canvas& layer, PartLook look) {
  art::Look l;
  l.outlineWidth = look.outline;
  l.shadow = look.shadow;
  l.shadowAlpha = 0.4;
  // Outline and shadow cost by area: finish only the painted box and the room they need.
  int x0 = layer.width(), y0 = layer.height(), x1 = -1, y1 = -1;
  const std::vector<std::uint8_t>& px = layer.rgba();
  for (int y = 0; y < layer.height(); ++y)
    for (int x = 0; x < layer.width(); ++x)
      if (px[(std::size_t(y) * layer.width() + x) * 4 + 3]) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  // Still -1 when no pixel has any alpha: an empty layer draws nothing.
  if (x1 < 0) return;
  const int m = art::layerMargin(80, l);
  // The box may now reach past the canvas edges. With paint in columns 10..20 and a margin of 6 it
  // covers 4..26, 23 columns wide, and column 10 lands at 6 in the box. The copy and finishLayer
  // must use the same x0 and y0, or the part moves.
  x0 -= m, y0 -= m, x1 += m, y1 += m;
  Canvas box(x1 - x0 + 1, y1 - y0 + 1);
  box.blit(layer, -x0, -y0);
  art::finishLayer(c, box, x0, y0, 80, l);
}

void halo(Canvas& c, double cx, double cy, double r, int colour, double alpha) {
  // Rings crowd towards the centre, so the light falls off smoothly.
  const int n = 14;
  for (int i = n; i >= 1; --i) {
    // Squaring k crowds the rings: the 7th of 14 has a quarter of the full radius, not half.
    const double k = double(i) / n;
    c.fillCircle(cx, cy, r * k * k, colour, alpha * 0.17);
  }
}

void fillLit(Canvas& L, const Points& xy, int colour, double alpha) {
  const Points b = bounds(xy);
  // At least 1, so a flat or empty shape does not divide by zero below.
  const double w = std::max(1.0, b[2] - b[0]), h = std::max(1.0, b[3] - b[1]);
  const int light = art::lighten(colour, 0.32), dark = art::darken(colour, 0.3);
  L.fillPolygonShaded(
      xy,
      [=](double x, double y) {
        // Both blends meet at the true colour at t = 0.42. The middle of the box has t = 0.5,
        // already about 14% of the way to the dark shade.
        const double t = std::clamp(0.4 * (x - b[0]) / w + 0.6 * (y - b[1]) / h, 0.0, 1.0);
        return t < 0.42 ? art::mix(light, colour, t / 0.42) : art::mix(colour, dark, (t - 0.42) / 0.58);
      },
      alpha);
}

void ellipseLit(Canvas& L, double cx, double cy, double rx, double ry, int colour, double angleDeg) {
  fillLit(L, ellipse(cx, cy, rx, ry, angleDeg), colour);
}

void gloss(Canvas& L, double cx, double cy, double rx, double ry, double angleDeg, double alpha) {
  L.fillPolygon(ellipse(cx, cy, rx, ry, angleDeg), kWhite, alpha * 0.45);
  L.fillPolygon(ellipse(cx - rx * 0.1, cy - ry * 0.1, rx * 0.55, ry * 0.5, angleDeg), kWhite, alpha);
}

void stroke(Canvas& L, const Points& xy, double width, int colour, bool closed, double alpha) {
  L.strokePolygon(xy, width, colour, alpha, closed);
}

void eye(Canvas& L, double x, double y, double r, double lookX, double lookY) {
  L.fillCircle(x, y, r, kWhite);
  L.strokeCircle(x, y, r, std::max(1.5, r * 0.22), kInk);
  // The pupil's centre moves at most 0.38 r along an axis and its radius is 0.5 r, so looking
  // straight sideways it reaches 0.88 r and stays within the white.
  const double px = x + lookX * r * 0.38, py = y + lookY * r * 0.38;
  L.fillCircle(px, py, r * 0.5, kInk);
  L.fillCircle(px - r * 0.18, py - r * 0.2, std::max(1.0, r * 0.17), kWhite);
}

// A parabola through 13 points: the ends lie at cy and the middle at cy + h, so cy is the height
// of the corners of the mouth.
void smile(Canvas& L, double cx, double cy, double w, double h, double width) {
  Points xy;
  for (int i = 0; i <= 12; ++i) {
    const double u = i / 12.0, v = 2 * u - 1;
    xy.push_back(cx - w / 2 + w * u);
    xy.push_back(cy + h * (1 - v * v));
  }
  L.strokePolygon(xy, width, kInk, 1, false);
}

void blush(Canvas& L, double x, double y, double r) { L.fillEllipse(x, y, r, r * 0.62, pal::kPink, 0.55); }

void hatch(Canvas& L, const Points& segs, double width, int colour, double alpha) {
  // Four numbers make one stroke; a leftover of fewer than four is ignored.
  for (std::size_t i = 0; i + 3 < segs.size(); i += 4)
    L.line(segs[i], segs[i + 1], segs[i + 2], segs[i + 3], width, colour, alpha);
}

void label(Canvas& c, double x, double y, const char* s, double size, int fill, int outline) {
  art::paintOutlinedText(c, x, y, s, size, fill, outline, std::max(2.0, size * 0.14), -1,
                         Canvas::Face::SansBold, 1, false);
}

// The base needs a canvas of its own, because the rim is traced from the picture's alpha and
// anything already on c would be traced with it.
void paintUpgraded(Canvas& c, Painter base) {
  Canvas picture(c.width(), c.height());
  base(picture);
  paintUpgradedAround(c, picture);
}

void paintUpgradedAround(Canvas& c, const Canvas& picture) {
  // A gold rim round the picture's solid silhouette, outside its ink outline.
  Canvas rim(c.width(), c.height());
  // The 0.6 threshold leaves out soft pixels such as the parts' shadows, which finishPart asks for
  // at 0.4, so the rim hugs the solid shape.
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (picture.alphaAt(x, y) > 0.6) rim.fillRect(x, y, 1, 1, pal::kGold);
  rim.outlineSilhouette(2.5, pal::kGold);
  // Painted from back to front: halo, rim, picture, badge. The fixed positions from here on assume
  // the 96 x 96 sprite.
  halo(c, 48, 50, 46, art::lighten(pal::kGold, 0.2), 0.45);
  c.blit(rim, 0, 0);
  c.blit(picture, 0, 0);
  art::paintStar(c, 79, 18, 15, pal::kGold, 4, 0.5);
  art::Look plus;
  plus.outlineWidth = 2.5;
  plus.shadow = false;
  art::paintIcon(c, art::Icon::Plus, 79, 18, 15, kWhite, plus);
}

bool addDrawings(std::initializer_list<Drawing> drawings) {
  for (const Drawing& d : drawings) {
    SpriteDef def = centredSpriteDef(std::string("spr_") + d.cls, kSize, kSize, 1, kGroup);
    // The closures copy the function pointer rather than refer to d, whose list may be gone by the
    // time the sprite is painted.
    const Painter p = d.paint;
    def.paint = [p](Canvas& c, int) { p(c); };
    Sprites::add(def);
    if (!d.upgraded) continue;
    // The definition is reused, so the upgraded sprite keeps the base's size and group and differs
    // only in name and painter.
    def.name = std::string("spr_") + d.upgraded;
    def.paint = [p](Canvas& c, int) { paintUpgraded(c, p); };
    Sprites::add(std::move(def));
  }
  return true;
}

}  // namespace glorp::item_art
