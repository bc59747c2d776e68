/*
 * Paints the scenery behind the board with canvas calls and registers it as sprites. A zone
 * picture starts as a row in kPictures: picture() finds the row by name, registers a sprite with
 * its size, origin and paint function the first time it is asked for, and notes its texel size,
 * which texelSize() hands back when the picture is drawn. Decorations skip that table and go
 * through centred(), with their ids kept in function-local statics. The zone painters work in room
 * coordinates through Frame, while the decoration painters use fractions of their own canvas.
 */
#include "presentation/backdrop_art.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/art/kit.h"
#include "platform/canvas.h"
#include "platform/gfx.h"

namespace glorp::backdrop_art {

namespace {

namespace pal = art::pal;
using art::darken;
using art::lighten;
using art::mix;

constexpr double kPi = 3.14159265358979323846;

// A fixed scatter for stars and windows: the same picture every time it is painted.
double hash01(int i, int salt) {
  // The arithmetic is unsigned, so the multiplications wrap around by rule instead of overflowing.
  std::uint32_t h = static_cast<std::uint32_t>(i) * 2654435761u ^ static_cast<std::uint32_t>(salt) * 40503u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  // The low 24 bits divided by 2^24 give a value from 0 up to but not including 1; i = 0 with salt
  // 0 gives exactly 0.
  return (h & 0xFFFFFF) / double(0x1000000);
}

// Maps room coordinates onto a picture canvas that covers the whole backdrop area.
struct Frame {
  // Held by reference, so a Frame must not outlive the canvas it was made from.
  const Canvas& c;
  double top = kCoverTop, height = kCoverHeight;
  // Canvas pixels per room unit. A 1305 by 1245 zone canvas gives 0.5 on both axes, while the
  // Galaxy's 1044 by 1245 gives 0.4 across and 0.5 down, because that picture is stretched wider
  // when drawn.
  double sx() const { return c.width() / kCoverWidth; }
  double sy() const { return c.height() / height; }
  double x(double rx) const { return (rx - kCoverLeft) * sx(); }
  double y(double ry) const { return (ry - top) * sy(); }
  // Lengths use the horizontal scale on both axes, so a circle is round on the canvas. A radius of
  // 10 in the Galaxy picture is 4 pixels, drawn 10 wide and 8 tall in the room.
  double len(double r) const { return r * sx(); }
};

// Scatters n dots over the full cover width between two room heights. Star i takes four values, at
// salt to salt + 3, for x, y, size and opacity, so its look does not depend on n.
void stars(Canvas& c, const Frame& f, int n, double top, double bottom, int salt, int colour = pal::kText) {
  for (int i = 0; i < n; ++i) {
    const double x = f.x(kCoverLeft + hash01(i, salt) * kCoverWidth);
    const double y = f.y(top + hash01(i, salt + 1) * (bottom - top));
    const double big = hash01(i, salt + 2);
    c.fillCircle(x, y, f.len(big > 0.93 ? 3.2 : 1.6), colour, 0.25 + 0.5 * hash01(i, salt + 3));
    if (big > 0.97) art::paintGlow(c, x, y, f.len(16), colour, 0.25);
  }
}

// The board stands in a calm, dark well so its pegs and numbers read over any zone.
void boardWell(Canvas& c, const Frame& f) {
  // The well's edges in room units. Painters that use the well call this last, or the scenery
  // would be drawn over it.
  const double l = 600, r = 1290, t = 330, b = 1110;
  // Six translucent rectangles, the widest first and 14 units apart, make the soft edge. They
  // overlap inward, so darkness grows from 0.09 at 84 units out to 1 - 0.91^6, about 0.43, beside
  // the well.
  for (int i = 6; i >= 1; --i) {
    const double g = i * 14;
    c.fillRoundRect(f.x(l - g), f.y(t - g), f.len(r - l + 2 * g), f.len(b - t + 2 * g), f.len(40 + g),
                    pal::kBoardDeep, 0.09);
  }
  c.fillRoundRect(f.x(l), f.y(t), f.len(r - l), f.len(b - t), f.len(36), pal::kBoardDeep, 0.78);
}

// A silhouette of boxes standing on `base` (room y), as one polygon per box.
void skyline(Canvas& c, const Frame& f, const std::vector<std::vector<double>>& boxes, double base, int top,
             int bottom) {
  for (const auto& b : boxes) {  // x, width, height
    c.fillRectVertical(f.x(b[0]), f.y(base - b[2]), f.len(b[1]), f.len(b[2]) + 2, top, bottom);
  }
}

void gear(Canvas& c, double cx, double cy, double r, int teeth, int colour, double alpha) {
  std::vector<double> pts;
  // Four points make a tooth, two on the outer radius and two at 0.82 of it. Twelve teeth give 48
  // points, 7.5 degrees apart.
  for (int i = 0; i < teeth * 4; ++i) {
    const double a = 2 * kPi * i / (teeth * 4.0);
    const double rr = (i % 4 == 0 || i % 4 == 1) ? r : r * 0.82;
    pts.push_back(cx + std::cos(a) * rr);
    pts.push_back(cy + std::sin(a) * rr);
  }
  c.fillPolygon(pts, colour, alpha);
  c.fillCircle(cx, cy, r * 0.3, darken(colour, 0.5), alpha);
}

// ---- the zone pictures ----

void paintFactory(Canvas& c, int) {
  const Frame f{c};
  const double w = c.width(), h = c.height();
  // Each strip starts in the colour the one above ends in, so the joins at kPlaceY and at 300 do
  // not show. On this canvas they fall at rows 384 and 855.
  c.fillRectVertical(0, 0, w, f.y(kPlaceY), rgb(14, 8, 16), rgb(34, 18, 32));
  c.fillRectVertical(0, f.y(kPlaceY), w, f.y(300) - f.y(kPlaceY), rgb(34, 18, 32), rgb(78, 36, 40));
  c.fillRectVertical(0, f.y(300), w, h - f.y(300), rgb(78, 36, 40), rgb(120, 58, 36));
  // Smog hangs high over the works, a few stars through its gaps.
  stars(c, f, 70, kCoverTop, -500, 11, rgb(255, 210, 190));
  for (int i = 0; i < 6; ++i)
    art::paintGlow(c, f.x(-100 + i * 420 + 120 * hash01(i, 12)), f.y(-1100 + 500 * hash01(i, 13)), f.len(420),
                   rgb(110, 60, 70), 0.18);
  art::paintGlow(c, f.x(960), f.y(760), f.len(1300), rgb(255, 120, 40), 0.22);
  // Far halls with saw-tooth roofs.
  const int far = rgb(92, 46, 52), farLow = rgb(70, 34, 44);
  // The hall begun at -480 covers the strip from the cover's left edge at -345 to -300, which
  // would otherwise stay bare.
  for (double x = -300 - 180; x < kCoverRight; x += 180) {  // from -300 in steps, past the left edge
    const double top = 700 + 40 * std::sin(x * 0.013);
    std::vector<double> roof = {f.x(x), f.y(top + 60), f.x(x + 120), f.y(top), f.x(x + 120), f.y(top + 60),
                                f.x(x + 180), f.y(top + 60), f.x(x + 180), f.y(1080), f.x(x), f.y(1080)};
    c.fillPolygonVertical(roof, far, farLow);
  }
  // Near works with the chimneys the smoke rises from.
  const int near = rgb(48, 26, 38), nearLow = rgb(28, 16, 26);
  skyline(c, f, {{-320, 260, 300}, {-60, 200, 420}, {180, 240, 260}, {1400, 300, 330}, {1700, 260, 440},
                 {1960, 300, 300}},
          1080, near, nearLow);
  struct Chimney {
    double x, top, width;
  };
  // createDecorations in backdrops.cpp places its smoke by these: the same x, 33 to 51 units above
  // the top, and half-size puffs over the chimneys 46 wide. Moving a chimney means moving its puff
  // there.
  const Chimney chimneys[] = {{1840, 520, 70}, {1518, 650, 46}, {302, 310, 80},
                              {75, 640, 46},   {-25, 476, 70},  {2067, 455, 70}};
  for (const Chimney& ch : chimneys) {
    c.fillRectVertical(f.x(ch.x - ch.width / 2), f.y(ch.top), f.len(ch.width), f.y(1080) - f.y(ch.top), near,
                       nearLow);
    c.fillRect(f.x(ch.x - ch.width / 2 - 8), f.y(ch.top), f.len(ch.width + 16), f.len(18), rgb(66, 36, 46));
    for (double y = ch.top + 60; y < 1000; y += 90)
      c.fillRect(f.x(ch.x - ch.width / 2), f.y(y), f.len(ch.width), f.len(6), rgb(90, 44, 40), 0.7);
  }
  // Lit windows.
  for (int i = 0; i < 90; ++i) {
    // Salt 7 picks the side and salt 8 the place within it: -300 to 460 or 1400 to 2220, so no
    // window falls behind the board.
    const double rx = hash01(i, 7) < 0.5 ? -300 + hash01(i, 8) * 760 : 1400 + hash01(i, 8) * 820;
    const double ry = 800 + hash01(i, 9) * 240;
    c.fillRect(f.x(rx), f.y(ry), f.len(18), f.len(24), rgb(255, 176, 70), 0.25 + 0.4 * hash01(i, 10));
  }
  // Slow gears and a pipe run along the floor.
  gear(c, f.x(1620), f.y(190), f.len(150), 12, rgb(70, 38, 46), 0.8);
  gear(c, f.x(1790), f.y(300), f.len(90), 9, rgb(64, 34, 42), 0.8);
  gear(c, f.x(180), f.y(60), f.len(120), 10, rgb(66, 36, 44), 0.7);
  c.fillRectVertical(0, f.y(1010), w, f.len(40), rgb(110, 70, 60), rgb(60, 34, 36));
  c.fillRect(0, f.y(1014), w, f.len(6), rgb(190, 120, 80), 0.4);
  boardWell(c, f);
}

void paintStratosphere(Canvas& c, int) {
  const Frame f{c};
  const double w = c.width(), h = c.height();
  c.fillRectVertical(0, 0, w, f.y(kPlaceY), rgb(0, 0, 10), rgb(4, 6, 30));
  c.fillRectVertical(0, f.y(kPlaceY), w, f.y(200) - f.y(kPlaceY), rgb(4, 6, 30), rgb(16, 34, 96));
  c.fillRectVertical(0, f.y(200), w, h - f.y(200), rgb(16, 34, 96), rgb(64, 132, 210));
  stars(c, f, 160, kPlaceY, 250, 21);
  stars(c, f, 200, kCoverTop, kPlaceY, 22);
  // The curve of the world far below, with its thin bright air.
  const double cx = f.x(960), cy = f.y(3300), r = f.len(2500);
  art::paintGlow(c, cx, cy - r * 0.02, r * 1.08, rgb(130, 210, 255), 0.35);
  c.fillCircleRadial(cx, cy, r, rgb(20, 70, 120), rgb(60, 150, 200));
  c.strokeCircle(cx, cy, r, f.len(10), rgb(200, 240, 255), 0.6);
  // Long thin bands of high cloud.
  for (int i = 0; i < 7; ++i) {
    const double ry = 120 + i * 130 + 30 * hash01(i, 3);
    const double rx = -300 + hash01(i, 4) * 2000;
    c.fillEllipse(f.x(rx + 300), f.y(ry), f.len(420 + 200 * hash01(i, 5)), f.len(16), rgb(190, 220, 255),
                  0.12);
  }
  boardWell(c, f);
}

// Shared by the Moon's ground and the rocks, in canvas pixels. The inner ellipse sits a little
// right and down, leaving a darker crescent on the upper left that reads as depth.
void crater(Canvas& c, double x, double y, double r, int ground) {
  c.fillEllipse(x, y, r, r * 0.38, darken(ground, 0.35));
  c.fillEllipse(x + r * 0.08, y + r * 0.06, r * 0.86, r * 0.28, darken(ground, 0.2));
  // The rim never gets thinner than a pixel: on the 180-pixel rock r is 10.8 and 0.07 r would be
  // 0.76.
  c.strokeEllipse(x, y, r, r * 0.38, std::max(1.0, r * 0.07), lighten(ground, 0.25), 0.7);
}

void paintMoon(Canvas& c, int) {
  const Frame f{c};
  const double w = c.width(), h = c.height();
  c.fillRectVertical(0, 0, w, f.y(kPlaceY), rgb(2, 2, 6), rgb(4, 4, 12));
  c.fillRectVertical(0, f.y(kPlaceY), w, h - f.y(kPlaceY), rgb(4, 4, 12), rgb(20, 22, 40));
  stars(c, f, 420, kPlaceY, 800, 31);
  stars(c, f, 260, kCoverTop, kPlaceY, 32);
  // Home, far away.
  const double ex = f.x(1650), ey = f.y(170), er = f.len(110);
  art::paintGlow(c, ex, ey, er * 2.2, rgb(90, 170, 255), 0.3);
  c.fillCircleRadial(ex, ey, er, rgb(90, 170, 255), rgb(20, 60, 140));
  c.fillEllipse(ex + er * 0.2, ey - er * 0.2, er * 0.35, er * 0.22, rgb(80, 190, 110), 0.9);
  c.fillEllipse(ex - er * 0.35, ey + er * 0.3, er * 0.3, er * 0.2, rgb(80, 190, 110), 0.9);
  c.fillEllipse(ex, ey + er * 0.05, er * 0.5, er * 0.09, kWhite, 0.35);
  c.strokeCircle(ex, ey, er, f.len(4), rgb(180, 220, 255), 0.5);
  // Far ridges, then the grey ground with its craters.
  std::vector<double> ridge = {0, f.y(1080)};
  // The crest runs from -360 to 2280, past both cover edges, and the first and last points close
  // the polygon along the bottom. Two sines of different length keep the ridge from looking
  // regular, within 80 units of 760.
  for (double x = -300 - 60; x <= kCoverRight + 60; x += 60)
    ridge.insert(ridge.end(), {f.x(x), f.y(760 + 50 * std::sin(x * 0.006) + 30 * std::sin(x * 0.019))});
  ridge.insert(ridge.end(), {w, f.y(1080)});
  c.fillPolygonVertical(ridge, rgb(70, 72, 92), rgb(40, 42, 58));
  const int ground = rgb(88, 90, 108);
  std::vector<double> land = {0, h};
  for (double x = -300 - 80; x <= kCoverRight + 40; x += 40)
    land.insert(land.end(), {f.x(x), f.y(880 + 36 * std::sin(x * 0.004 + 1) + 14 * std::sin(x * 0.02))});
  land.insert(land.end(), {w, h});
  c.fillPolygonVertical(land, ground, rgb(56, 58, 74));
  const double craters[][3] = {{-120, 960, 90}, {180, 1010, 60}, {380, 930, 44},  {1440, 960, 70},
                               {1690, 1020, 110}, {1980, 940, 60}, {2140, 1040, 80}, {60, 900, 34}};
  for (const auto& k : craters) crater(c, f.x(k[0]), f.y(k[1]), f.len(k[2]), ground);
  boardWell(c, f);
}

void paintSunTemple(Canvas& c, int) {
  const Frame f{c};
  const double w = c.width(), h = c.height();
  c.fillRectVertical(0, 0, w, f.y(kPlaceY), rgb(16, 6, 28), rgb(40, 16, 52));
  c.fillRectVertical(0, f.y(kPlaceY), w, f.y(250) - f.y(kPlaceY), rgb(40, 16, 52), rgb(120, 46, 62));
  stars(c, f, 90, kCoverTop, kPlaceY + 200, 41, rgb(255, 220, 200));
  c.fillRectVertical(0, f.y(250), w, h - f.y(250), rgb(120, 46, 62), rgb(236, 132, 52));
  // The sun the temple faces.
  const double sx = f.x(340), sy = f.y(560), sr = f.len(230);
  art::paintGlow(c, sx, sy, sr * 3, rgb(255, 190, 80), 0.45);
  // Sixteen rays start 22.5 degrees apart and are 9 degrees wide, so 13.5 degrees stay open
  // between them. The disc is painted afterwards and covers the point where they meet.
  for (int i = 0; i < 16; ++i) {
    const double a = 2 * kPi * i / 16.0, a2 = a + 2 * kPi / 40.0;
    c.fillPolygon({sx, sy, sx + std::cos(a) * sr * 4, sy + std::sin(a) * sr * 4, sx + std::cos(a2) * sr * 4,
                   sy + std::sin(a2) * sr * 4},
                  rgb(255, 220, 140), 0.07);
  }
  c.fillCircleRadial(sx, sy, sr, rgb(255, 244, 190), rgb(255, 170, 60));
  // Stepped temples.
  auto temple = [&](double cx, double base, double width, int steps, double stepH) {
    // Steps are laid from the ground up, shrinking evenly. With width 760 and 6 steps they run
    // 760, 651, down to 217, and the shrine on top takes the next size, 760 / 7 = 109.
    for (int s = 0; s < steps; ++s) {
      const double sw = width * (1 - s / double(steps + 1));
      const int top = mix(rgb(120, 52, 46), rgb(84, 34, 44), s / double(steps));
      // One extra pixel of height laps over the step below, which is already painted, and closes
      // the seam between them.
      c.fillRectVertical(f.x(cx - sw / 2), f.y(base - (s + 1) * stepH), f.len(sw), f.len(stepH) + 1,
                         lighten(top, 0.12), top);
      c.fillRect(f.x(cx - sw / 2), f.y(base - (s + 1) * stepH), f.len(sw), f.len(5), rgb(255, 190, 110), 0.35);
    }
    const double tw = width / (steps + 1);
    c.fillRectVertical(f.x(cx - tw / 2), f.y(base - steps * stepH - stepH * 1.6), f.len(tw), f.len(stepH * 1.6),
                       rgb(150, 70, 50), rgb(100, 44, 44));
    c.fillRect(f.x(cx - tw * 0.2), f.y(base - steps * stepH - stepH * 1.1), f.len(tw * 0.4), f.len(stepH * 1.1),
               rgb(40, 16, 30));
  };
  temple(1720, 1080, 760, 6, 70);
  temple(-40, 1080, 520, 4, 64);
  // A colonnade along the middle distance.
  for (double x = 120; x < kCoverRight; x += 150) {
    // Leaves out the columns from 570 to 1320, behind the board; the last one on the left is at
    // 420 and the first on the right at 1470.
    if (x > 560 && x < 1330) continue;
    c.fillRectVertical(f.x(x), f.y(800), f.len(40), f.len(280), rgb(150, 74, 58), rgb(90, 40, 44));
    c.fillRect(f.x(x - 10), f.y(790), f.len(60), f.len(18), rgb(170, 90, 64));
  }
  c.fillRectVertical(0, f.y(1040), w, f.len(40), rgb(120, 60, 46), rgb(70, 30, 36));
  boardWell(c, f);
}

// Painted small and stretched far: only broad, soft light.
void paintVictory(Canvas& c, int) {
  const Frame f{c};
  const double w = c.width(), h = c.height();
  // Split on a whole row: two part-covered rows would leave a dark seam, stretched tall.
  const double split = std::round(f.y(400));
  // Unrounded, the two joins would fall at rows 204.8 and 482.67; they are moved to 205 and 483.
  const double high = std::round(f.y(kPlaceY));
  c.fillRectVertical(0, 0, w, high, rgb(20, 14, 60), rgb(46, 30, 110));
  c.fillRectVertical(0, high, w, split - high, rgb(46, 30, 110), rgb(190, 80, 150));
  c.fillRectVertical(0, split, w, h - split, rgb(190, 80, 150), rgb(255, 190, 90));
  const double cx = f.x(960), cy = f.y(1080);
  // The upper half turn, from pi to 2 pi with y pointing down, is cut into 24 slices of 7.5
  // degrees. Skipping the odd ones leaves 12 rays with equal gaps.
  for (int i = 0; i < 24; ++i) {
    if (i % 2) continue;
    const double a = kPi + kPi * i / 24.0, a2 = kPi + kPi * (i + 1) / 24.0;
    c.fillPolygon({cx, cy, cx + std::cos(a) * w, cy + std::sin(a) * w, cx + std::cos(a2) * w,
                   cy + std::sin(a2) * w},
                  rgb(255, 236, 180), 0.12);
  }
  art::paintGlow(c, cx, cy, w * 0.5, rgb(255, 230, 150), 0.6);
  stars(c, f, 50, kCoverTop, 100, 51, rgb(255, 240, 200));
  // No well behind the board: this picture, and the Galaxy after it, are moved sideways by
  // the screen's shape, and a well would stand beside the board on a 4:3 screen.
}

void paintGalaxy(Canvas& c, int) {
  const Frame f{c};
  const double w = c.width(), h = c.height();
  c.fillRectVertical(0, 0, w, h, rgb(10, 4, 26), rgb(4, 2, 12));
  art::paintGlow(c, f.x(300), f.y(300), f.len(900), rgb(150, 50, 200), 0.35);
  art::paintGlow(c, f.x(1700), f.y(800), f.len(800), rgb(40, 110, 200), 0.3);
  art::paintGlow(c, f.x(900), f.y(-200), f.len(700), rgb(220, 70, 140), 0.22);
  stars(c, f, 700, kPlaceY, 1080, 61);
  stars(c, f, 300, kCoverTop, kPlaceY, 62);
  art::paintGlow(c, f.x(1500), f.y(-1050), f.len(650), rgb(90, 60, 200), 0.25);
  // A spiral galaxy, dots along two arms.
  const double gx = f.x(1560), gy = f.y(260);
  art::paintGlow(c, gx, gy, f.len(260), rgb(255, 220, 200), 0.3);
  for (int arm = 0; arm < 2; ++arm)
    for (int i = 0; i < 260; ++i) {
      // t runs from the core to the tip. An arm starts half a turn from the other, winds 1.6 turns
      // and widens from 30 to 360 units.
      const double t = i / 260.0, a = arm * kPi + t * 3.2 * kPi;
      // Jitter moves a dot at most 13 units in or out. Adding 1000 per arm gives the second arm
      // its own scatter instead of a copy of the first.
      const double r = f.len(30 + 330 * t), jitter = f.len(26) * (hash01(i + arm * 1000, 71) - 0.5);
      const double x = gx + std::cos(a) * (r + jitter), y = gy + std::sin(a) * (r + jitter) * 0.45;
      c.fillCircle(x, y, f.len(2 + 3 * (1 - t)), mix(rgb(255, 230, 210), rgb(150, 120, 255), t),
                   0.35 * (1 - t) + 0.1);
    }
}

void paintTitleTile(Canvas& c, int) {
  // The tile covers room y -642 to 1080 and not the full cover height, so Frame gets its own top
  // and height; with the defaults the well's top would fall at row 161 instead of 130.
  const Frame f{c, kTileCoverTop, kTileCoverHeight};
  const double w = c.width(), h = c.height();
  c.fillRectVertical(0, 0, w, h, rgb(40, 26, 86), pal::kBoardDeep);
  art::paintGlow(c, f.x(300), f.y(200), f.len(900), pal::kPurple, 0.3);
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 12; ++col) {
      const double x = f.x(-260 + col * 230 + (row % 2) * 115), y = f.y(-600 + row * 230);
      c.fillCircle(x, y, f.len(30), pal::kPanelLight, 0.12);
    }
  boardWell(c, f);
}

// ---- decorations ----

void paintSmoke(Canvas& c, int frame) {
  const double w = c.width(), cx = w / 2, cy = c.height() / 2;
  // The 8 is the frame count factorySmoke() registers, so t goes from 0 to 7/8. Each frame turns
  // the ring of puffs by 0.3 / 8 of a turn, 13.5 degrees.
  const double t = frame / 8.0;
  for (int i = 0; i < 7; ++i) {
    const double a = 2 * kPi * (i / 7.0 + t * 0.3);
    const double r = w * (0.14 + 0.03 * std::sin(2 * kPi * (t + i * 0.37)));
    const double px = cx + std::cos(a) * w * 0.18, py = cy + std::sin(a) * w * 0.12 - w * 0.06;
    art::paintGlow(c, px, py, r * 1.6, rgb(150, 120, 130), 0.5);
    c.fillCircle(px, py, r, rgb(120, 96, 108), 0.35);
  }
  art::paintGlow(c, cx, cy + w * 0.15, w * 0.2, rgb(255, 150, 80), 0.25);
}

void paintCloud(Canvas& c, int n) {
  const double w = c.width(), h = c.height();
  // The number picks both the lump count, 5 to 7, and the scatter, so the three clouds differ in
  // shape and not just in size.
  const int lumps = 4 + n;
  for (int i = 0; i < lumps; ++i) {
    const double t = (i + 0.5) / lumps;
    const double x = w * (0.12 + 0.76 * t), r = h * (0.22 + 0.16 * std::sin(kPi * t) + 0.05 * hash01(i, n));
    const double y = h * 0.62 - r * 0.4;
    c.fillCircle(x, y + r * 0.12, r, rgb(150, 180, 220), 0.55);
    c.fillCircle(x - r * 0.1, y, r * 0.94, rgb(236, 244, 255), 0.55);
  }
  c.fillRoundRect(w * 0.08, h * 0.6, w * 0.84, h * 0.22, h * 0.11, rgb(200, 220, 245), 0.5);
}

void paintCone(Canvas& c, int n) {
  const double w = c.width(), h = c.height(), cx = w / 2;
  const int colour = n == 1 ? rgb(255, 190, 70) : n == 2 ? rgb(90, 210, 200) : rgb(240, 120, 90);
  art::paintGlow(c, cx, h * 0.86, w * 0.45, colour, 0.3);
  // Points inside the callback add dx and dy, the offset art::layered passes in. A point drawn
  // without it would come apart from the rest of the shape.
  art::layered(c, cx - w * 0.3, h * 0.1, cx + w * 0.3, h * 0.8, w * 0.6, art::Look{pal::kInk, 4, true, 0.3},
               [&](Canvas& l, double dx, double dy) {
                 l.fillPolygonVertical({cx + dx, h * 0.12 + dy, cx + w * 0.28 + dx, h * 0.62 + dy, cx + dx,
                                        h * 0.78 + dy, cx - w * 0.28 + dx, h * 0.62 + dy},
                                       lighten(colour, 0.3), darken(colour, 0.35));
                 l.fillPolygon({cx + dx, h * 0.12 + dy, cx + dx, h * 0.78 + dy, cx - w * 0.28 + dx, h * 0.62 + dy},
                               kWhite, 0.18);
                 l.fillCircle(cx + dx, h * 0.5 + dy, w * 0.07, rgb(255, 250, 220), 0.9);
               });
}

void paintAlien(Canvas& c, int) {
  const double w = c.width(), cx = w / 2, cy = c.height() / 2;
  art::layered(c, w * 0.12, w * 0.12, w * 0.88, w * 0.88, w * 0.7, art::Look{pal::kInk, 5, true, 0.3},
               [&](Canvas& l, double dx, double dy) {
                 l.fillEllipse(cx + dx, cy + w * 0.12 + dy, w * 0.36, w * 0.12, rgb(150, 150, 190));
                 l.fillEllipse(cx + dx, cy + w * 0.08 + dy, w * 0.34, w * 0.06, rgb(200, 200, 230));
                 l.fillCircleRadial(cx + dx, cy - w * 0.06 + dy, w * 0.2, rgb(150, 255, 150), rgb(50, 170, 80));
                 for (double s : {-1.0, 1.0}) {
                   l.line(cx + s * w * 0.08 + dx, cy - w * 0.22 + dy, cx + s * w * 0.14 + dx, cy - w * 0.34 + dy,
                          w * 0.025, rgb(60, 170, 80));
                   l.fillCircle(cx + s * w * 0.14 + dx, cy - w * 0.34 + dy, w * 0.04, rgb(255, 120, 200));
                   l.fillEllipse(cx + s * w * 0.08 + dx, cy - w * 0.08 + dy, w * 0.05, w * 0.07, pal::kInk);
                 }
               });
}

void paintRock(Canvas& c, int n) {
  const double w = c.width(), cx = w / 2, cy = c.height() / 2;
  std::vector<double> pts;
  const int sides = 9 + n;
  for (int i = 0; i < sides; ++i) {
    // Corners sit at even angles with the radius varied between 0.3 and 0.39 of the width, so the
    // outline is rough but never crosses itself.
    const double a = 2 * kPi * i / sides, r = w * (0.3 + 0.09 * hash01(i, 80 + n));
    pts.push_back(cx + std::cos(a) * r);
    pts.push_back(cy + std::sin(a) * r * (n == 2 ? 0.75 : 1));
  }
  const int colour = n == 1 ? rgb(140, 120, 110) : n == 2 ? rgb(110, 110, 140) : rgb(150, 110, 150);
  art::layered(c, w * 0.1, w * 0.1, w * 0.9, w * 0.9, w * 0.7, art::Look{pal::kInk, 5, true, 0.3},
               [&](Canvas& l, double dx, double dy) {
                 // Copies the outline before shifting it, because the offset belongs to this call
                 // and pts must stay as it was for any further call.
                 std::vector<double> p = pts;
                 for (std::size_t i = 0; i < p.size(); i += 2) p[i] += dx, p[i + 1] += dy;
                 l.fillPolygonVertical(p, lighten(colour, 0.2), darken(colour, 0.4));
                 for (int k = 0; k < 3; ++k)
                   crater(l, cx + dx + w * (hash01(k, n) - 0.5) * 0.3, cy + dy + w * (hash01(k, n + 9) - 0.5) * 0.3,
                          w * 0.06, colour);
               });
}

void paintEyeball(Canvas& c, int) {
  const double w = c.width(), cx = w / 2, cy = c.height() / 2;
  art::layered(c, w * 0.1, w * 0.1, w * 0.9, w * 0.9, w * 0.8, art::Look{pal::kInk, 6, true, 0.3},
               [&](Canvas& l, double dx, double dy) {
                 l.fillCircleRadial(cx + dx, cy + dy, w * 0.38, rgb(255, 250, 245), rgb(210, 180, 190));
                 for (int i = 0; i < 6; ++i) {
                   const double a = 2 * kPi * i / 6 + 0.3;
                   l.line(cx + std::cos(a) * w * 0.36 + dx, cy + std::sin(a) * w * 0.36 + dy,
                          cx + std::cos(a + 0.2) * w * 0.22 + dx, cy + std::sin(a + 0.2) * w * 0.22 + dy, w * 0.01,
                          rgb(230, 80, 90), 0.7);
                 }
                 l.fillCircleRadial(cx + w * 0.06 + dx, cy + w * 0.04 + dy, w * 0.17, rgb(120, 230, 200),
                                    rgb(30, 110, 120));
                 l.fillCircle(cx + w * 0.06 + dx, cy + w * 0.04 + dy, w * 0.08, pal::kInk);
                 l.fillCircle(cx + w * 0.02 + dx, cy + dy, w * 0.03, kWhite, 0.9);
               });
}

void paintPrize(Canvas& c, int) {
  const double w = c.width(), h = c.height(), cx = w / 2, cy = h / 2;
  c.fillEllipse(cx, cy, w * 0.5, h * 0.5, rgb(24, 14, 50), 0.85);
  for (int i = 0; i < 20; ++i) {
    const double a = 2 * kPi * i / 20.0, a2 = a + 2 * kPi / 44.0;
    c.fillPolygon({cx, cy, cx + std::cos(a) * w, cy + std::sin(a) * w, cx + std::cos(a2) * w,
                   cy + std::sin(a2) * w},
                  rgb(255, 210, 120), 0.1);
  }
  art::paintGlow(c, cx, cy, h * 0.5, rgb(255, 200, 120), 0.45);
}

// One row of the picture table. Paint is a plain function pointer so that the table can be a
// compile-time constant; a lambda with captures would not fit.
struct PictureDef {
  const char* name;
  int w, h;
  double texel;
  void (*paint)(Canvas&, int);
  const char* group = "General";
  // Rows use the texel and stretch together: a 2-unit texel at stretch 1 gives 768 / 2 = 384, and
  // Victory, at 0.5 and 7.5, gives 204.8. The stretches written in the table must match kLooks in
  // backdrops.cpp, or the picture stands off its place.
  double yorigin = 0;  // canvas rows above the holder's place
  double xorigin = 0;  // canvas columns left of it
};

// The rows above the place, for a picture drawn at vertical stretch `stretch`.
constexpr double rowsAbove(double texel, double stretch) { return (kPlaceY - kCoverTop) / (texel * stretch); }
// The columns left of it, at horizontal stretch `stretch`.
constexpr double colsLeft(double texel, double stretch) { return (kPlaceX - kCoverLeft) / (texel * stretch); }
// The canvas width that covers the backdrop area.
constexpr int coverCols(double texel, double stretch) { return static_cast<int>(kCoverWidth / (texel * stretch)); }

// Canvas sizes follow from the stretch each backdrop is drawn at.
constexpr PictureDef kPictures[] = {
    {"TitleBGTile", 336, 230, 1, paintTitleTile},
    {"ZoneBG_Factory_UP", coverCols(2, 1), 1245, 2, paintFactory, kRunStartGroup, rowsAbove(2, 1), colsLeft(2, 1)},
    {"ZoneBG_Stratosphere_UP", coverCols(2, 1), 1245, 2, paintStratosphere, "General", rowsAbove(2, 1),
     colsLeft(2, 1)},
    {"ZoneBG_Moon_UP", coverCols(2, 1), 1245, 2, paintMoon, "General", rowsAbove(2, 1), colsLeft(2, 1)},
    {"ZoneBG_SunTemple_UP", coverCols(2, 1), 1245, 2, paintSunTemple, "General", rowsAbove(2, 1), colsLeft(2, 1)},
    {"ZoneBG_Victory", coverCols(0.5, 15), 664, 0.5, paintVictory, "General", rowsAbove(0.5, 7.5),
     colsLeft(0.5, 15)},
    {"ZoneBG_Galaxy_UP", coverCols(2, 1.25), 1245, 2, paintGalaxy, "General", rowsAbove(2, 1), colsLeft(2, 1.25)},
};

// A function-local static is built on first use, so picture() can store into it while globals are
// still being set up, as kRunStartDefined makes it do.
std::map<SpriteId, double>& texels() {
  static std::map<SpriteId, double> m;
  return m;
}

// Adds a sprite without looking for the name first. Callers therefore keep the id in a static, so
// the add happens once however often they are asked.
SpriteId centred(const std::string& name, int w, int h, int frames, double speed,
                 std::function<void(Canvas&, int)> paint, const char* group = "General") {
  SpriteDef d = centredSpriteDef(name, w, h, frames, group, speed);
  d.paint = std::move(paint);
  return Sprites::add(std::move(d));
}

}  // namespace

// Walks the table and registers the picture on first request. Later calls return the sprite found
// by name, so holding on to the id is optional; a name outside the table gives kNoSprite and
// registers nothing.
SpriteId picture(std::string_view name) {
  for (const PictureDef& p : kPictures) {
    if (name != p.name) continue;
    if (SpriteId s = Sprites::find(name); s != kNoSprite) return s;
    SpriteDef d;
    d.name = p.name;
    d.width = p.w;
    d.height = p.h;
    d.yorigin = p.yorigin;
    d.xorigin = p.xorigin;
    d.paint = p.paint;
    d.group = p.group;
    const SpriteId s = Sprites::add(std::move(d));
    // Has to be recorded with the sprite: without it texelSize() answers 1 and a half-size picture
    // would be drawn at half its extent.
    texels()[s] = p.texel;
    return s;
  }
  return kNoSprite;
}

double texelSize(SpriteId s) {
  auto it = texels().find(s);
  return it == texels().end() ? 1 : it->second;
}

// Kept in the run-start group together with the Factory picture. The 8 frames must agree with the
// divisor in paintSmoke.
SpriteId factorySmoke() {
  static const SpriteId s = centred("EBGO_FactorySmoke", 300, 300, 8, 0.1, paintSmoke, kRunStartGroup);
  return s;
}

namespace {
// Defined up front so the pictures are in their group before the group is requested.
[[maybe_unused]] const bool kRunStartDefined = (picture("ZoneBG_Factory_UP"), factorySmoke(), true);
}  // namespace

// The first call registers the three clouds at once, whichever was asked for. A number outside 1
// to 3 gives the first cloud.
SpriteId cloud(int n) {
  static const SpriteId s[3] = {centred("StratCloud1", 420, 170, 1, 0, [](Canvas& c, int) { paintCloud(c, 1); }),
                                centred("StratCloud2", 520, 200, 1, 0, [](Canvas& c, int) { paintCloud(c, 2); }),
                                centred("StratCloud3", 340, 140, 1, 0, [](Canvas& c, int) { paintCloud(c, 3); })};
  return s[(n < 1 || n > 3) ? 0 : n - 1];
}

SpriteId floatCone(int n) {
  // The lambdas hand paintCone a fixed number, since the paint callback's own second argument is
  // the frame.
  static const SpriteId s[3] = {
      centred("EBGO_FloatCone1", 150, 230, 1, 0, [](Canvas& c, int) { paintCone(c, 1); }),
      centred("EBGO_FloatCone2", 130, 200, 1, 0, [](Canvas& c, int) { paintCone(c, 2); }),
      centred("EBGO_FloatCone3", 110, 170, 1, 0, [](Canvas& c, int) { paintCone(c, 3); })};
  return s[(n < 1 || n > 3) ? 0 : n - 1];
}

SpriteId alien() {
  static const SpriteId s = centred("EBGO_Alien", 200, 200, 1, 0, paintAlien);
  return s;
}

// Rock sizes are 180, 150 and 360 pixels; createDecorations scales the third down to a quarter, so
// it appears 90 wide.
SpriteId rock(int n) {
  static const SpriteId s[3] = {centred("EBGO_Rock1", 180, 180, 1, 0, [](Canvas& c, int) { paintRock(c, 1); }),
                                centred("EBGO_Rock2", 150, 150, 1, 0, [](Canvas& c, int) { paintRock(c, 2); }),
                                centred("EBGO_Rock3", 360, 360, 1, 0, [](Canvas& c, int) { paintRock(c, 3); })};
  return s[(n < 1 || n > 3) ? 0 : n - 1];
}

SpriteId eyeball() {
  static const SpriteId s = centred("EBGO_Eyeball", 300, 300, 1, 0, paintEyeball);
  return s;
}

SpriteId prizeBackdrop() {
  static const SpriteId s = centred("spr_PrizeBG", 700, 480, 1, 0, paintPrize);
  return s;
}

}  // namespace glorp::backdrop_art
