/*
 * Draws shapes, interface pieces, outlined text and icons onto a canvas from plain geometry and
 * colour mixes. Painters other than the two glows draw in a callback given to layered, which
 * receives a layer and an offset dx, dy to add to the canvas coordinates. layerMargin and
 * finishLayer use the same outline and shadow formulas, so the room reckoned round a shape agrees
 * with the effects put on it. Geometry helpers return flat lists of x, y pairs, with y growing
 * downwards.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/art/glow.h"
#include "platform/art/kit.h"
#include "platform/gfx.h"

namespace glorp::art {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;
constexpr int kWhite = 0xFFFFFF;

// layerMargin reserves room for what finishLayer draws, so both must take the shadow's size from
// these helpers. At size 100 the offset is 5 and the blur 8.
double shadowOffset(double size) { return std::clamp(size * 0.05, 2.0, 8.0); }
double shadowBlur(double size) { return std::clamp(size * 0.08, 3.0, 12.0); }
// A negative width asks for the default for this size; zero is kept and means no outline, since
// finishLayer then skips that step.
double outlineOf(double size, const Look& look) {
  return look.outlineWidth < 0 ? outlineFor(size) : look.outlineWidth;
}
}  // namespace

// ---- colour ----

int mix(int a, int b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  auto ch = [&](int s) {
    double x = (a >> s) & 255, y = (b >> s) & 255;
    return int(std::lround(x + (y - x) * t)) & 255;
  };
  // Black and white at t 0.5 give 127.5 per channel, rounded to 128, hence 0x808080. Bits above
  // the low 24 are dropped.
  return ch(0) | (ch(8) << 8) | (ch(16) << 16);
}
int lighten(int c, double t) { return mix(c, kWhite, t); }
int darken(int c, double t) { return mix(c, 0, t); }

int hsv(double h, double s, double v) { return makeColourHsv(h, s, v); }

// The red weight 0.299 falls on the lowest byte, so colours are packed with red low and blue high.
// The weights add up to 1, which puts the result between 0 and 1.
double luminance(int c) {
  return (0.299 * (c & 255) + 0.587 * ((c >> 8) & 255) + 0.114 * ((c >> 16) & 255)) / 255.0;
}

int readableOn(int background) { return luminance(background) > 0.62 ? pal::kInk : pal::kText; }

// Blends towards a grey of the same luminance, so colour drains out while brightness roughly
// holds. Pure red scores 0.299, and 0.299 * 255 rounds to grey level 76.
int desaturate(int c, double t) {
  int l = int(std::lround(luminance(c) * 255));
  return mix(c, rgb(l, l, l), t);
}

double outlineFor(double size) { return std::clamp(size * 0.07, 2.0, 8.0); }

// At size 100 with the default outline and a shadow this is 7 + 1 + 5 + 8 * 1.6 = 25.8, rounded up
// to 26, plus 1 more pixel: 27.
int layerMargin(double size, const Look& look) {
  double m = outlineOf(size, look) + 1;
  if (look.shadow) m += shadowOffset(size) + shadowBlur(size) * 1.6;
  return int(std::ceil(m)) + 1;
}

// Changes the layer before copying it. The outline goes first so that the shadow is cast by the
// outlined shape, not by the bare body. Size and look must match those given to layerMargin.
void finishLayer(Canvas& dst, Canvas& layer, int x0, int y0, double size, const Look& look) {
  double w = outlineOf(size, look);
  if (w > 0) layer.outlineSilhouette(w, look.outline);
  if (look.shadow) layer.dropShadow(0, shadowOffset(size), shadowBlur(size), look.shadowAlpha);
  dst.blit(layer, x0, y0);
}

// ---- geometry ----

std::vector<double> starPoints(double cx, double cy, double r, double inner, int points, double rotation) {
  points = std::max(2, points);
  std::vector<double> xy;
  xy.reserve(4 * points);
  for (int i = 0; i < 2 * points; ++i) {
    // Angle 0 points straight up and grows clockwise. With 5 points the step is 36 degrees: even
    // steps land on the tips at r, odd ones on the notches at r * inner.
    double a = (rotation + 180.0 * i / points) * kDeg;
    double rr = i % 2 ? r * inner : r;
    xy.push_back(cx + rr * std::sin(a));
    xy.push_back(cy - rr * std::cos(a));
  }
  return xy;
}

std::vector<double> heartPoints(double cx, double cy, double size) {
  // The classic heart curve spans x -16..16 and y -12..17 (screen down); scale it to size.
  const int n = 96;
  double k = size / 34.0;
  std::vector<double> xy;
  xy.reserve(2 * n);
  for (int i = 0; i < n; ++i) {
    double t = 2 * kPi * i / n;
    double s = std::sin(t);
    double x = 16 * s * s * s;
    double y = -(13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t));
    xy.push_back(cx + x * k);
    // 2.5 is the middle of the curve's range from -12 to 17, so subtracting it centres the heart
    // vertically on cy.
    xy.push_back(cy + (y - 2.5) * k);
  }
  return xy;
}

std::vector<double> ellipsePoints(double cx, double cy, double rx, double ry, double angleDeg) {
  int n = std::clamp(int((rx + ry) * 1.2), 24, 256);
  double ca = std::cos(angleDeg * kDeg), sa = std::sin(angleDeg * kDeg);
  std::vector<double> xy;
  xy.reserve(2 * n);
  for (int i = 0; i < n; ++i) {
    double t = 2 * kPi * i / n;
    double ex = rx * std::cos(t), ey = ry * std::sin(t);
    xy.push_back(cx + ex * ca + ey * sa);
    xy.push_back(cy - ex * sa + ey * ca);
  }
  return xy;
}

std::vector<double> arcPoints(double cx, double cy, double r, double fromDeg, double toDeg) {
  // About one point for every 4 degrees, both ends included: 200 to 340 gives 35 + 2 = 37. The
  // minimum of 2 also keeps n - 1 below from being zero.
  int n = std::clamp(int(std::abs(toDeg - fromDeg) / 4) + 2, 2, 180);
  std::vector<double> xy;
  xy.reserve(2 * n);
  for (int i = 0; i < n; ++i) {
    double a = (fromDeg + (toDeg - fromDeg) * i / (n - 1)) * kDeg;
    // Angles run anticlockwise from the right, unlike starPoints, which starts at the top and runs
    // clockwise.
    xy.push_back(cx + r * std::cos(a));
    xy.push_back(cy - r * std::sin(a));
  }
  return xy;
}

// ---- shapes ----

namespace {

// A sphere lit from the upper left. Picture nested circles that drift towards the light
// as they shrink (centre c - d t, radius r (1 - k t) for t from 0 to 1); a pixel takes the
// colour of the innermost circle holding it, found by solving for the largest such t, so
// the shading is smooth and costs one pass. Then a rim light along the lower edge.
Canvas::Shader sphereShader(double x, double y, double r, int colour) {
  int dark = darken(colour, 0.32), light = lighten(colour, 0.3);
  // The centre drifts by about 0.4 r in all while the radius shrinks by 0.62 r, so each circle
  // stays inside the one before. That also makes A negative for any nonzero r, so 2 * A can be
  // divided by. New values must keep the drift below the shrink.
  const double dx = 0.26 * r, dy = 0.3 * r, k = 0.62;
  const double A = dx * dx + dy * dy - r * r * k * k;
  return [=](double px, double py) {
    double qx = px - x, qy = py - y;
    double B = 2 * (-(qx * dx + qy * dy)) + 2 * r * r * k;
    double C = qx * qx + qy * qy - r * r;
    double t = 1;
    double disc = B * B - 4 * A * C;
    if (disc >= 0) {
      double sq = std::sqrt(disc);
      double r1 = (-B + sq) / (2 * A), r2 = (-B - sq) / (2 * A);
      double lo = std::min(r1, r2), hi = std::max(r1, r2);
      // Inside the disc both roots are positive, and the smaller is where the pixel drops out of
      // the shrinking circles. At the very centre they are about 0.98 and 4.48, so t is 0.98.
      double first = lo > 0 ? lo : (hi > 0 ? hi : 2);
      t = std::clamp(first, 0.0, 1.0);
    }
    // Both ramps give the plain colour at 0.55, so no step shows where they meet.
    return t < 0.55 ? mix(dark, colour, t / 0.55) : mix(colour, light, (t - 0.55) / 0.45);
  };
}

// The angles 200 to 340 lie evenly about 270, which is straight down.
void rimLight(Canvas& L, double x, double y, double r, int colour) {
  L.strokePolygon(arcPoints(x, y, r * 0.8, 200, 340), r * 0.07, lighten(colour, 0.45), 0.35, false);
}

void gloss(Canvas& L, double x, double y, double r) {
  L.fillPolygon(ellipsePoints(x - 0.3 * r, y - 0.44 * r, 0.36 * r, 0.2 * r, 30), kWhite, 0.32);
  L.fillPolygon(ellipsePoints(x - 0.34 * r, y - 0.46 * r, 0.2 * r, 0.1 * r, 30), kWhite, 0.8);
}

}  // namespace

void paintGlossyDisc(Canvas& c, double cx, double cy, double r, int colour, const Look& look) {
  double w = outlineOf(2 * r, look);
  // r is the outer limit with the outline included: at r 50 the default outline is 7 and the body
  // 43. The floor of 0.5 keeps a dot when the outline would use up the whole radius.
  double body = std::max(0.5, r - w);
  layered(c, cx - r, cy - r, cx + r, cy + r, 2 * r, look, [&](Canvas& L, double dx, double dy) {
    double x = cx + dx, y = cy + dy;
    L.fillCircleShaded(x, y, body, sphereShader(x, y, body, colour));
    rimLight(L, x, y, body, colour);
    gloss(L, x, y, body);
  });
}

void paintBlob(Canvas& c, double cx, double cy, double r, int colour, int seed, double wobble,
               const Look& look) {
  double w = outlineOf(2 * r, look);
  // The three wave weights below add up to 1, so the rim stays within body * (1 + wobble).
  // Dividing here keeps that peak at r - w, and the blob fits the same circle as a disc.
  double body = std::max(0.5, r - w) / (1 + wobble);
  // Three slow waves round the rim, phased by the seed, read as a hand-drawn edge.
  unsigned h = unsigned(seed) * 2654435761u;
  // Each phase takes its own ten bits of the hash, scaled to one turn, so the same seed gives the
  // same blob. The unsigned product wraps on overflow, which is well defined.
  double p1 = (h & 1023) / 1023.0 * 2 * kPi, p2 = ((h >> 10) & 1023) / 1023.0 * 2 * kPi,
         p3 = ((h >> 20) & 1023) / 1023.0 * 2 * kPi;
  layered(c, cx - r, cy - r, cx + r, cy + r, 2 * r, look, [&](Canvas& L, double dx, double dy) {
    double x = cx + dx, y = cy + dy;
    std::vector<double> xy;
    const int n = 120;
    for (int i = 0; i < n; ++i) {
      double t = 2 * kPi * i / n;
      // Whole numbers of waves per turn (3, 5 and 7) let the rim close without a jump where t
      // comes round to 0.
      double k =
          1 + wobble * (0.5 * std::sin(3 * t + p1) + 0.3 * std::sin(5 * t + p2) + 0.2 * std::sin(7 * t + p3));
      xy.push_back(x + body * k * std::cos(t));
      xy.push_back(y + body * k * std::sin(t));
    }
    // The shader gets the widest radius the rim can reach, so that the sphere it shades covers the
    // whole blob.
    L.fillPolygonShaded(xy, sphereShader(x, y, body * (1 + wobble), colour));
    rimLight(L, x, y, body, colour);
    gloss(L, x, y, body);
  });
}

void paintStar(Canvas& c, double cx, double cy, double r, int colour, int points, double inner,
               const Look& look) {
  double w = outlineOf(2 * r, look);
  double body = std::max(0.5, r - w);
  layered(c, cx - r, cy - r, cx + r, cy + r, 2 * r, look, [&](Canvas& L, double dx, double dy) {
    double x = cx + dx, y = cy + dy;
    L.fillPolygonVertical(starPoints(x, y, body, inner, points), lighten(colour, 0.2), darken(colour, 0.22));
    L.fillPolygon(starPoints(x, y - body * 0.05, body * 0.56, inner, points), lighten(colour, 0.35), 0.55);
    L.fillPolygon(ellipsePoints(x - body * 0.22, y - body * 0.3, body * 0.18, body * 0.09, 35), kWhite, 0.75);
  });
}

void paintHeart(Canvas& c, double cx, double cy, double size, int colour, const Look& look) {
  double w = outlineOf(size, look);
  // size is the full extent here, not a radius, so the outline comes off both sides: size 100
  // leaves 86.
  double body = std::max(1.0, size - 2 * w);
  double half = size / 2;
  layered(c, cx - half, cy - half, cx + half, cy + half, size, look, [&](Canvas& L, double dx, double dy) {
    double x = cx + dx, y = cy + dy;
    L.fillPolygonVertical(heartPoints(x, y, body), lighten(colour, 0.18), darken(colour, 0.28));
    // This is the scale heartPoints uses, so the highlights are placed in the curve's own units
    // and stay on the left lobe at any size.
    double k = body / 34.0;
    L.fillPolygon(ellipsePoints(x - 8 * k, y - 7 * k, 4.6 * k, 2.6 * k, 35), kWhite, 0.35);
    L.fillPolygon(ellipsePoints(x - 8.5 * k, y - 7.5 * k, 2.6 * k, 1.3 * k, 35), kWhite, 0.85);
  });
}

void paintCoin(Canvas& c, double cx, double cy, double r, double turn, const Look& look) {
  double w = outlineOf(2 * r, look);
  double body = std::max(0.5, r - w);
  // turn counts whole rotations: 0 shows the face, 0.25 the edge, 0.5 the face mirrored.
  double a = 2 * kPi * turn;
  double sx = std::cos(a);
  // The floor of 14 percent keeps a visible sliver when the coin stands edge-on and the cosine is
  // near 0.
  double rx = std::max(body * 0.14, body * std::abs(sx));
  // The sign puts the rim on one side for the first half turn and on the other for the second; it
  // is thickest, 0.24 of the body, at a quarter turn.
  double thick = body * 0.24 * std::sin(a);
  const int gold = pal::kGold, deep = pal::kGoldDark;
  layered(c, cx - r - std::abs(thick), cy - r, cx + r + std::abs(thick), cy + r, 2 * r, look,
          [&](Canvas& L, double dx, double dy) {
            // The rim reaches from x to x + thick, so moving the face back by half of that keeps
            // the two together centred on cx.
            double x = cx + dx - thick / 2, y = cy + dy;
            // The rim seen edge-on as the coin turns.
            for (int i = 1; i <= 6; ++i) L.fillEllipse(x + thick * i / 6, y, rx, body, darken(deep, 0.15));
            L.fillEllipseVertical(x, y, rx, body, lighten(gold, 0.2), darken(gold, 0.15));
            L.strokeEllipse(x, y, rx * 0.74, body * 0.74, body * 0.08, deep, 0.85);
            // Built round the origin so that its x alone can be scaled by sx below; a negative sx
            // mirrors the star.
            std::vector<double> star = starPoints(0, 0, body * 0.46, 0.48, 5);
            std::vector<double> emboss = star, face = star;
            for (std::size_t i = 0; i < star.size(); i += 2) {
              emboss[i] = x + star[i] * sx, emboss[i + 1] = y + star[i + 1] + body * 0.05;
              face[i] = x + star[i] * sx, face[i + 1] = y + star[i + 1];
            }
            // Within about 11.5 degrees of edge-on the star would be a thin streak, so it is left
            // out.
            if (std::abs(sx) > 0.2) {
              L.fillPolygon(emboss, deep, 0.9);
              L.fillPolygon(face, lighten(gold, 0.45));
            }
            L.fillPolygon(
                ellipsePoints(x - rx * 0.38, y - body * 0.45, rx * 0.3, body * 0.13, 30 * (sx < 0 ? -1 : 1)),
                kWhite, 0.7);
          });
}

void paintArrow(Canvas& c, double x1, double y1, double x2, double y2, double width, int colour,
                const Look& look) {
  double len = std::hypot(x2 - x1, y2 - y1);
  // Ends on the same spot give no direction, and the division below would be by zero.
  if (len <= 0) return;
  double ux = (x2 - x1) / len, uy = (y2 - y1) / len;
  // Width 10 and length 100 give a head 24 long; at length 20 the 60 percent limit makes it 12, so
  // some shaft is left.
  double headLen = std::min(len * 0.6, width * 2.4), headHalf = width * 1.6;
  // Outline and shadow follow the width, so a longer arrow does not get a heavier rim.
  double size = std::max(width * 3, 8.0);
  double pad = headHalf + width;
  layered(c, std::min(x1, x2) - pad, std::min(y1, y2) - pad, std::max(x1, x2) + pad, std::max(y1, y2) + pad,
          size, look, [&](Canvas& L, double dx, double dy) {
            double ax = x1 + dx, ay = y1 + dy, bx = x2 + dx, by = y2 + dy;
            double hx = bx - ux * headLen, hy = by - uy * headLen;
            // The shaft runs half a width into the head so that no gap opens at the joint.
            L.line(ax, ay, hx + ux * width * 0.5, hy + uy * width * 0.5, width, colour);
            L.fillPolygon(
                {bx, by, hx - uy * headHalf, hy + ux * headHalf, hx + uy * headHalf, hy - ux * headHalf},
                colour);
            // A lighter stripe along the shaft keeps the arrow from reading flat.
            L.line(ax - uy * width * 0.18, ay + ux * width * 0.18, hx - uy * width * 0.18,
                   hy + ux * width * 0.18, width * 0.25, lighten(colour, 0.4), 0.6);
          });
}

void paintGlow(Canvas& c, double cx, double cy, double r, int colour, double alpha) {
  // Rings crowd towards the centre, so the light falls off smoothly instead of reading
  // as a flat disc.
  const int n = 56;
  std::vector<double> radii;
  radii.reserve(n);
  for (int i = n; i >= 1; --i) {
    double k = double(i) / n;
    // Squaring puts the ring at k 0.5 at a quarter of r, so half of the 56 rings lie within that
    // quarter.
    radii.push_back(r * k * k);
  }
  c.fillConcentricCircles(cx, cy, radii, colour, alpha * 0.05);
}

void paintGlowAlone(Canvas& c, int cx, int cy, double r, int colour, double alpha) {
  // Round a pixel corner the rings cover the four quarters alike, mirrored, and over an empty
  // canvas a pixel copied whole comes out as painted: paint the upper left quarter, mirror it
  // to the right pixel by pixel, and the upper half down row by row. The faintest edge keeps
  // its colour at alpha 0; a copy skips such pixels, so they are put back one by one.
  const int q = int(std::ceil(std::abs(r))) + 1;
  Canvas left(q, q);
  paintGlow(left, q, q, r, colour, alpha);
  Canvas top(2 * q, q);
  top.blit(left, 0, 0);
  constexpr double kClear = 1e-9;  // blends the colour in and leaves alpha at 0
  std::vector<std::pair<int, int>> clear;  // pixels of the upper half with colour but no alpha
  for (int y = 0; y < q; ++y)
    for (int x = 0; x < q; ++x) {
      const std::uint32_t p = left.pixel(x, y);
      if (!p) continue;
      const int a = int(p >> 24), rgb = int(p & 0xFFFFFF);
      // Column x goes to 2 * q - 1 - x, so 0 lands in the last column and q - 1 right beside the
      // centre.
      top.fillRect(2 * q - 1 - x, y, 1, 1, rgb, a ? a / 255.0 : kClear);
      if (!a) {
        top.fillRect(x, y, 1, 1, rgb, kClear);
        clear.emplace_back(x, y);
        clear.emplace_back(2 * q - 1 - x, y);
      }
    }
  c.blit(top, cx - q, cy - q);
  Canvas row(2 * q, 1);
  for (int y = 0; y < q; ++y) {
    row.clear();
    // Shifting top up by q - 1 - y leaves just that row on the one-row canvas: y 0 takes the row
    // next to the centre, and the lower half comes out mirrored.
    row.blit(top, 0, -(q - 1 - y));
    c.blit(row, cx - q, cy + y);
  }
  for (auto [x, y] : clear) {
    const int rgb = int(top.pixel(x, y) & 0xFFFFFF);
    c.fillRect(cx - q + x, cy - q + y, 1, 1, rgb, kClear);
    c.fillRect(cx - q + x, cy + q - 1 - y, 1, 1, rgb, kClear);
  }
}

// ---- interface pieces ----

void paintPanel(Canvas& c, double x, double y, double w, double h, int colour, double radius,
                const Look& look) {
  double size = std::min(w, h) * 0.5;
  // The dark base shows under the face as a strip this deep, 5 for a height of 100.
  double depth = std::clamp(h * 0.05, 3.0, 8.0);
  layered(c, x, y, x + w, y + h, size, look, [&](Canvas& L, double dx, double dy) {
    double px = x + dx, py = y + dy;
    L.fillRoundRect(px, py, w, h, radius, darken(colour, 0.4));
    L.fillRoundRectVertical(px, py, w, h - depth, radius, lighten(colour, 0.1), darken(colour, 0.06));
    // The radius shrinks by the same 3 as the inset, so the line's corners run parallel to the
    // panel's; the floor stops it going negative.
    L.strokeRoundRect(px + 3, py + 3, w - 6, h - depth - 6, std::max(0.0, radius - 3), 2, kWhite, 0.1);
    L.fillRoundRect(px + radius * 0.7, py + 5, w - radius * 1.4, 3, 1.5, kWhite, 0.2);
  });
}

double buttonLip(double h) { return std::clamp(h * 0.12, 3.0, 10.0); }

// Repeats the shift paintButton gives a pressed face, so the two must be changed together. For h
// 50 and y 0 the lip is 6: the centre is 22, or 26.2 when pressed.
double buttonFaceCentreY(double y, double h, ButtonState state) {
  double lip = buttonLip(h);
  double top = state == ButtonState::Pressed ? y + lip * 0.7 : y;
  return top + (h - lip) / 2;
}

void paintButton(Canvas& c, double x, double y, double w, double h, int colour, ButtonState state,
                 double radius, const Look& look) {
  int face = colour;
  if (state == ButtonState::Hover) face = lighten(colour, 0.14);
  if (state == ButtonState::Pressed) face = darken(colour, 0.06);
  if (state == ButtonState::Disabled) face = darken(desaturate(colour, 0.85), 0.25);
  double lip = buttonLip(h);
  double top = state == ButtonState::Pressed ? y + lip * 0.7 : y;
  double fh = h - lip;
  Look lk = look;
  if (state == ButtonState::Pressed) lk.shadowAlpha *= 0.5;
  layered(c, x, y, x + w, y + h, std::min(w, h) * 0.6, lk, [&](Canvas& L, double dx, double dy) {
    double px = x + dx, py = top + dy, base = y + dy;
    // The height is counted to the unpressed bottom, so the lower edge stays at y + h while the
    // top sinks.
    L.fillRoundRect(px, py, w, base + h - py, radius, darken(face, 0.42));
    L.fillRoundRectVertical(px, py, w, fh, radius, lighten(face, 0.16), darken(face, 0.1));
    L.fillRoundRect(px + 4, py + 4, w - 8, fh * 0.42, std::max(0.0, radius - 4), kWhite,
                    state == ButtonState::Disabled ? 0.05 : 0.16);
    L.strokeRoundRect(px + 2, py + 2, w - 4, fh - 4, std::max(0.0, radius - 2), 1.5, kWhite, 0.14);
  });
}

void paintOutlinedText(Canvas& c, double x, double y, std::string_view s, double size, int fill, int outline,
                       double outlineWidth, double maxWidth, Canvas::Face face, int halign, bool shadow) {
  if (s.empty() || size <= 0) return;
  double tw = Canvas::textWidth(s, size, face);
  if (maxWidth > 0 && tw > maxWidth) {
    // Width 200 at size 40 with maxWidth 150 gives size 30. The text is measured again because its
    // left edge and the layer's bounds depend on the width. Size stops at 4, so a very long text
    // can still exceed maxWidth.
    size = std::max(4.0, std::floor(size * maxWidth / tw));
    tw = Canvas::textWidth(s, size, face);
  }
  Look look;
  look.outline = outline;
  look.outlineWidth = outlineWidth < 0 ? std::clamp(size * 0.13, 2.0, 7.0) : outlineWidth;
  look.shadow = shadow;
  look.shadowAlpha = 0.5;
  // These bounds must agree with the alignment passed on to L.text: 1 centres on x, 2 ends there,
  // other values start there.
  double left = halign == 1 ? x - tw / 2 : halign == 2 ? x - tw : x;
  layered(c, left, y - size * 0.75, left + tw, y + size * 0.75, size, look,
          [&](Canvas& L, double dx, double dy) { L.text(x + dx, y + dy, s, size, fill, 1, face, halign); });
}

void paintNumberPlate(Canvas& c, double x, double y, double w, double h, std::string_view text, int colour,
                      int textColour, const Look& look) {
  double radius = h * 0.32;
  layered(c, x, y, x + w, y + h, h, look, [&](Canvas& L, double dx, double dy) {
    double px = x + dx, py = y + dy;
    L.fillRoundRectVertical(px, py, w, h, radius, lighten(colour, 0.1), darken(colour, 0.18));
    L.strokeRoundRect(px + 2.5, py + 2.5, w - 5, h - 5, std::max(0.0, radius - 2.5), 1.5, kWhite, 0.14);
  });
  // Light text gets the ink outline and dark text a pale tint of the plate, so the letters stand
  // out either way.
  int outline = luminance(textColour) > 0.5 ? pal::kInk : lighten(colour, 0.6);
  // Painted after the plate so that it lies on top. At h 40 the size is 24, shrunk if fewer than 6
  // pixels would be left on each side.
  paintOutlinedText(c, x + w / 2, y + h / 2, text, h * 0.6, textColour, outline, std::max(2.0, h * 0.08),
                    w - h * 0.3, Canvas::Face::SansBold, 1, false);
}

// ---- icons ----

void paintIcon(Canvas& c, Icon icon, double cx, double cy, double size, int colour, const Look& look) {
  double half = size / 2;
  double s = half - outlineOf(size, look);  // the glyph's half extent
  layered(c, cx - half, cy - half, cx + half, cy + half, size, look, [&](Canvas& L, double dx, double dy) {
    double x = cx + dx, y = cy + dy;
    switch (icon) {
      case Icon::Pause:
        L.fillRoundRect(x - 0.62 * s, y - 0.78 * s, 0.44 * s, 1.56 * s, 0.12 * s, colour);
        L.fillRoundRect(x + 0.18 * s, y - 0.78 * s, 0.44 * s, 1.56 * s, 0.12 * s, colour);
        break;
      case Icon::Play: {
        std::vector<double> tri{x - 0.5 * s, y - 0.72 * s, x + 0.78 * s, y, x - 0.5 * s, y + 0.72 * s};
        L.fillPolygon(tri, colour);
        L.strokePolygon(tri, 0.16 * s, colour);
        break;
      }
      case Icon::Close:
        L.line(x - 0.62 * s, y - 0.62 * s, x + 0.62 * s, y + 0.62 * s, 0.34 * s, colour);
        L.line(x + 0.62 * s, y - 0.62 * s, x - 0.62 * s, y + 0.62 * s, 0.34 * s, colour);
        break;
      case Icon::Check:
        L.strokePolygon({x - 0.72 * s, y + 0.02 * s, x - 0.22 * s, y + 0.52 * s, x + 0.74 * s, y - 0.56 * s},
                        0.32 * s, colour, 1, false);
        break;
      case Icon::Gear: {
        std::vector<double> teeth;
        const int n = 8;
        for (int i = 0; i < n * 4; ++i) {
          double a = 2 * kPi * (i - 0.5) / (n * 4);
          // Four points make a tooth: two on the tip circle at 0.95 s and two on the root circle
          // at 0.7 s, so 8 teeth take 32 points.
          double rr = (i % 4 == 1 || i % 4 == 2) ? 0.95 * s : 0.7 * s;
          teeth.push_back(x + rr * std::cos(a));
          teeth.push_back(y + rr * std::sin(a));
        }
        std::vector<double> hole = ellipsePoints(x, y, 0.3 * s, 0.3 * s);
        std::vector<double> rev;
        // Reverses the hole point by point so that it runs against the teeth and cancels their
        // winding, leaving the centre open. Stopping at 2 keeps the unsigned index from wrapping
        // below 0.
        for (std::size_t i = hole.size(); i >= 2; i -= 2)
          rev.push_back(hole[i - 2]), rev.push_back(hole[i - 1]);
        L.fillContours({teeth, rev}, colour);
        break;
      }
      case Icon::Restart: {
        // A circular arrow turning anticlockwise, its head at the top.
        L.strokePolygon(arcPoints(x, y, 0.6 * s, 120, 400), 0.26 * s, colour, 1, false);
        double ax = x + 0.6 * s * std::cos(120 * kDeg), ay = y - 0.6 * s * std::sin(120 * kDeg);
        double tx = -std::sin(120 * kDeg), ty = -std::cos(120 * kDeg);  // direction of travel
        double nx = -ty, ny = tx;
        L.fillPolygon({ax + tx * 0.5 * s, ay + ty * 0.5 * s, ax + nx * 0.42 * s, ay + ny * 0.42 * s,
                       ax - nx * 0.42 * s, ay - ny * 0.42 * s},
                      colour);
        break;
      }
      case Icon::Lock:
        L.strokePolygon(arcPoints(x, y - 0.2 * s, 0.4 * s, 0, 180), 0.2 * s, colour, 1, false);
        // The legs start at the ends of the half circle and run 0.2 s into the body, which begins
        // at y - 0.1 s, so no gap shows.
        L.line(x - 0.4 * s, y - 0.2 * s, x - 0.4 * s, y + 0.1 * s, 0.2 * s, colour);
        L.line(x + 0.4 * s, y - 0.2 * s, x + 0.4 * s, y + 0.1 * s, 0.2 * s, colour);
        L.fillRoundRect(x - 0.68 * s, y - 0.1 * s, 1.36 * s, 0.95 * s, 0.16 * s, colour);
        L.fillCircle(x, y + 0.28 * s, 0.13 * s, pal::kInk);
        L.line(x, y + 0.3 * s, x, y + 0.56 * s, 0.12 * s, pal::kInk);
        break;
      case Icon::Sound:
        L.fillPolygon({x - 0.85 * s, y - 0.28 * s, x - 0.42 * s, y - 0.28 * s, x + 0.02 * s, y - 0.72 * s,
                       x + 0.02 * s, y + 0.72 * s, x - 0.42 * s, y + 0.28 * s, x - 0.85 * s, y + 0.28 * s},
                      colour);
        L.strokePolygon(arcPoints(x + 0.05 * s, y, 0.42 * s, -45, 45), 0.14 * s, colour, 1, false);
        L.strokePolygon(arcPoints(x + 0.05 * s, y, 0.76 * s, -48, 48), 0.14 * s, colour, 1, false);
        break;
      case Icon::Music:
        L.fillPolygon(ellipsePoints(x - 0.48 * s, y + 0.5 * s, 0.28 * s, 0.21 * s, 25), colour);
        L.fillPolygon(ellipsePoints(x + 0.42 * s, y + 0.34 * s, 0.28 * s, 0.21 * s, 25), colour);
        L.line(x - 0.25 * s, y + 0.45 * s, x - 0.25 * s, y - 0.58 * s, 0.13 * s, colour);
        L.line(x + 0.65 * s, y + 0.29 * s, x + 0.65 * s, y - 0.74 * s, 0.13 * s, colour);
        L.fillPolygon({x - 0.31 * s, y - 0.52 * s, x + 0.71 * s, y - 0.84 * s, x + 0.71 * s, y - 0.56 * s,
                       x - 0.31 * s, y - 0.24 * s},
                      colour);
        break;
      case Icon::Plus:
        L.line(x - 0.66 * s, y, x + 0.66 * s, y, 0.34 * s, colour);
        L.line(x, y - 0.66 * s, x, y + 0.66 * s, 0.34 * s, colour);
        break;
      case Icon::Minus:
        L.line(x - 0.66 * s, y, x + 0.66 * s, y, 0.34 * s, colour);
        break;
      case Icon::Info:
        L.fillCircle(x, y, 0.92 * s, colour);
        // The dot and stem take readableOn(colour), so the letter shows on a light disc as well as
        // a dark one.
        L.fillCircle(x, y - 0.46 * s, 0.15 * s, readableOn(colour));
        L.fillRoundRect(x - 0.13 * s, y - 0.2 * s, 0.26 * s, 0.76 * s, 0.1 * s, readableOn(colour));
        break;
    }
  });
}

}  // namespace glorp::art
