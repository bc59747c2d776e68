// The skins' pictures. A ball skin is drawn once, flat and upright (body, pattern, face,
// anything it wears), and each rolling frame turns that drawing about the centre and lays
// the fixed light over it, so the face rolls while the shine stays put like the plain
// ball's. Its launcher keeps the board launcher's build (barrel under a round body with a
// window) in the skin's own colours and trim, with the skin's ball waiting in the window.
#include "meta/skin_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>

#include "board/board_art.h"
#include "items/art/drawing.h"
#include "items/item_skins.h"
#include "platform/art/kit.h"
#include "platform/art/share.h"
#include "platform/canvas.h"

namespace glorp::skin_art {

namespace {

using namespace item_art;  // the item pictures' tools: parts, lit fills, eyes, smiles

constexpr int kBallSize = 64;  // room round the ball for hats, horns and wings
constexpr double kC = kBallSize / 2.0;
// One pixel more than the radius of the collision mask set in ids(), so the painted disc reaches
// just past the circle that collides.
constexpr double kR = kGlorpRadius + 1;
constexpr int kLauncherSize = 128;

const PartLook kFlat{3, false};

// ---- turning a drawing ----

// Premultiplied bilinear sample of the source at (x, y), in pixel units.
struct Sample {
  double r = 0, g = 0, b = 0, a = 0;
};
// Pixel centres lie at half coordinates, hence the shift by 0.5: x = 10.5 gives tx = 0 and takes
// pixel 10 alone, while x = 11 takes half of pixel 10 and half of pixel 11. The colours are
// weighted by alpha too, so a transparent neighbour does not tint the edge of a shape.
Sample sampleAt(const Canvas& src, double x, double y) {
  Sample s;
  const double fx = x - 0.5, fy = y - 0.5;
  const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  const double tx = fx - x0, ty = fy - y0;
  for (int j = 0; j <= 1; ++j)
    for (int i = 0; i <= 1; ++i) {
      const double w = (i ? tx : 1 - tx) * (j ? ty : 1 - ty);
      if (w <= 0) continue;
      // A pixel holds red in its lowest byte, then green, blue and alpha at the top. The corners
      // of a turned drawing map to places outside the source, so pixel() is also asked for
      // coordinates beyond its edges and has to accept them.
      const std::uint32_t p = src.pixel(x0 + i, y0 + j);
      const double a = ((p >> 24) & 255) / 255.0 * w;
      s.r += (p & 255) * a;
      s.g += ((p >> 8) & 255) * a;
      s.b += ((p >> 16) & 255) * a;
      s.a += a;
    }
  return s;
}

// Draws `src` (centred on its own middle) onto `dst` centred at (cx, cy), turned by
// `deg` and scaled by `scale`, only within `clip` pixels of the centre when clip > 0.
void drawTurned(Canvas& dst, const Canvas& src, double cx, double cy, double deg, double scale, double clip = 0) {
  // Since y grows downwards, a positive angle turns the drawing clockwise: at 90 degrees a point
  // to the right of the source's middle lands below (cx, cy).
  const double a = deg * kPi / 180, ca = std::cos(a), sa = std::sin(a);
  const double sx = src.width() / 2.0, sy = src.height() / 2.0;
  // Without a clip the reach is half the diagonal, enough for the corners at whatever angle: 45.3
  // pixels for a 64 pixel square at scale 1. The extra pixels in the bounds cover rounding and the
  // soft edge, and the bounds are cut to the destination, so a drawing near its border is trimmed.
  const double reach = clip > 0 ? clip : std::hypot(sx, sy) * scale;
  const int x0 = std::max(0, static_cast<int>(cx - reach) - 1), x1 = std::min(dst.width(), static_cast<int>(cx + reach) + 2);
  const int y0 = std::max(0, static_cast<int>(cy - reach) - 1), y1 = std::min(dst.height(), static_cast<int>(cy + reach) + 2);
  // The walk is over destination pixels, each looked up in the source. Walking the source and
  // placing its pixels would leave gaps in a turned or enlarged picture.
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      double edge = 1;
      if (clip > 0) {
        const double d = std::hypot(dx, dy);
        if (d > clip + 0.5) continue;
        // The clip edge fades over one pixel. With a clip of 13, a pixel centre 12.5 away keeps
        // its full strength, one at 13 gets half and one at 13.5 gets nothing.
        edge = std::clamp(clip + 0.5 - d, 0.0, 1.0);
      }
      // Back from the destination into the upright drawing.
      const double ux = (dx * ca + dy * sa) / scale + sx, uy = (-dx * sa + dy * ca) / scale + sy;
      const Sample s = sampleAt(src, ux, uy);
      // Nearly empty samples are dropped before the colour is divided by its alpha. The division
      // undoes the premultiplying: a red sum of 100 at alpha 0.5 is a red of 200, laid down at
      // half strength. Leaving it out would darken the soft edges.
      if (s.a <= 0.004) continue;
      const int colour = rgb(static_cast<int>(s.r / s.a + 0.5), static_cast<int>(s.g / s.a + 0.5),
                             static_cast<int>(s.b / s.a + 0.5));
      dst.fillRect(x, y, 1, 1, colour, std::min(1.0, s.a) * edge);
    }
}

// The plain ball's light, over whatever the skin drew on its disc: a darker lower rim and
// a soft shine up and to the left.
void ballLight(Canvas& c, double cx, double cy, double r) {
  // The sizes and offsets are shares of r, so the light keeps its shape for whatever radius the
  // caller gives. The strokes are translucent, which lets the skin's pattern show through.
  c.strokeCircle(cx + r * 0.06, cy + r * 0.06, r * 0.8, r * 0.2, kInk, 0.16);
  c.fillEllipse(cx - r * 0.36, cy - r * 0.42, r * 0.34, r * 0.22, kWhite, 0.32);
  c.fillCircle(cx - r * 0.42, cy - r * 0.46, r * 0.1, kWhite, 0.75);
}

// ---- the ball skins ----

struct Face {
  // Offsets from the ball's centre in pixels, with negative y upwards. A look names just the
  // fields it changes, so a change to a default here moves the faces of several skins at once.
  double eyeY = -5, eyeSpread = 7, eyeR = 5.2;
  bool eyes = true, mouth = true;
  double mouthY = 6, mouthW = 13, mouthH = 4;
};

void faceOn(Canvas& L, const Face& f) {
  if (f.eyes)
    for (double side : {-1.0, 1.0}) eye(L, kC + side * f.eyeSpread, kC + f.eyeY, f.eyeR, 0.3, 0.2);
  if (f.mouth) smile(L, kC, kC + f.mouthY, f.mouthW, f.mouthH, 2.5);
}

// The body disc, flat-lit in the skin's colour (the light comes later, fixed).
void disc(Canvas& L, int colour) { L.fillCircle(kC, kC, kR, colour); }

// Layers of a skin's upright drawing: behind the body (wings, hair, horns), the body and
// what is painted on it, and in front (hats, noses, glasses).
struct BallLook {
  // The disc's colour. The frog repeats its colour for the bumps behind the disc, so there the two
  // have to be changed together.
  int body;
  // Each of the three may be null, and the painters below test for that before calling. They draw
  // on a canvas of kBallSize pixels a side with the ball's centre at kC, and just onBody is cut to
  // the disc.
  std::function<void(Canvas&)> behind, onBody, front;
};

// What sits behind the face and the body with its ink ring; then what is worn in front,
// outlined on its own so a hat's brim crosses the ball's edge cleanly.
void paintBack(Canvas& c, const BallLook& look) {
  if (look.behind) part(c, look.behind, kFlat);
  // The body is put together on its own canvas and laid over the back parts at the end, so the
  // wings and horns are covered where the disc passes in front of them.
  Canvas body(c.width(), c.height());
  disc(body, look.body);
  if (look.onBody) {
    // The pattern needs a canvas of its own for the mask: masking the body canvas directly would
    // cut the disc along with it. This is why many looks simply paint bands across the whole
    // width.
    Canvas on(c.width(), c.height());
    look.onBody(on);
    Canvas mask(c.width(), c.height());
    disc(mask, kWhite);
    on.maskBy(mask);  // patterns stay on the ball
    body.blit(on, 0, 0);
  }
  // The ring comes after the pattern, because it covers the cut edge the mask leaves. It is drawn
  // 1.5 pixels inside kR at a width of 3, which puts its outer edge on the disc's edge.
  body.strokeCircle(kC, kC, kR - 1.5, 3, kInk);
  c.blit(body, 0, 0);
}

// Kept apart from paintBack so that paintBallFrame can lay the light between the two: a hat or a
// nose is then not shaded as if it were part of the ball.
void paintFront(Canvas& c, const BallLook& look) {
  if (look.front) part(c, look.front, kFlat);
}

// The whole look without turn or light, as the launcher's window needs it.
void paintUpright(Canvas& c, const BallLook& look) {
  paintBack(c, look);
  paintFront(c, look);
}

// The list alternates x and y measured from the ball's centre. Because the centre has the same x
// and y, one offset serves both: {0, -18} becomes {32, 14}.
Points at(std::initializer_list<double> xy) {
  Points p(xy);
  for (std::size_t i = 0; i < p.size(); ++i) p[i] += kC;
  return p;
}

// Built once, on first use. The position in the table is the skin's number, and launcherLooks() is
// read with the same number, so the two must keep the same order. The length 21 also stands in
// launcherLooks(), Ids and the tests around them; a new skin needs them all raised together.
const std::array<BallLook, 21>& ballLooks() {
  static const std::array<BallLook, 21> looks = [] {
    std::array<BallLook, 21> v{};
    v[0] = {pal::kGreen, nullptr, [](Canvas& L) { faceOn(L, {}); }, nullptr};
    // 1 frog: eye bumps on top, a wide grin, a pale belly and spots.
    v[1] = {rgb(96, 190, 64),
            [](Canvas& L) {
              // The bumps have the body's own green and sit behind it, so they read as one shape
              // with the disc. The eyes in front are centred one pixel higher, at -17 against -16.
              for (double s : {-1.0, 1.0}) L.fillCircle(kC + s * 10, kC - 16, 8, rgb(96, 190, 64));
            },
            [](Canvas& L) {
              L.fillEllipse(kC, kC + 11, 14, 9, rgb(210, 240, 150));
              // The first entry is spelled as a pair of doubles to fix the element type of the
              // list; the plain braces after it are converted to that type. The tuple lists
              // further down work in the same way.
              for (auto [x, y] : {std::pair{-14.0, -2.0}, {13, -6}, {-9, 8}})
                L.fillCircle(kC + x, kC + y, 2.6, rgb(50, 120, 40));
              L.strokePolygon(smoothOpen(at({-13, 3, -6, 8, 0, 9, 6, 8, 13, 3})), 2.5, kInk, 1, false);
              blush(L, kC - 12, kC + 6, 3);
              blush(L, kC + 12, kC + 6, 3);
            },
            [](Canvas& L) {
              // These eyes belong to the front layer because they stick out over the top of the
              // ball; painted in onBody, the disc mask would cut them.
              for (double s : {-1.0, 1.0}) eye(L, kC + s * 10, kC - 17, 5, 0.1, 0.2);
            }};
    // 2 wumple: a fuzzy, striped caterpillar ball with feelers.
    v[2] = {rgb(240, 150, 60),
            [](Canvas& L) {
              // The fur is one spike repeated 22 times, about 16.4 degrees apart. Its foot lies 2
              // pixels inside kR, hidden under the disc, so no gap shows between fur and ball; the
              // tip stands 5 pixels outside.
              for (int i = 0; i < 22; ++i) {
                L.fillPolygon(turned(at({-3, -kR + 2, 0, -kR - 5, 3, -kR + 2}), kC, kC, i * 360.0 / 22),
                              rgb(200, 100, 40));
              }
              for (double s : {-1.0, 1.0}) {
                L.strokePolygon(smoothOpen(at({s * 5, -18, s * 9, -26, s * 14, -28})), 2.5, kInk, 1, false);
                L.fillCircle(kC + s * 14, kC - 28, 3.2, pal::kYellow);
              }
            },
            [](Canvas& L) {
              // Four stripes, at -14, -4, 6 and 16. They run over the full canvas and the mask
              // rounds their ends. The face is painted after them, or they would cross the eyes.
              for (double y = -14; y <= 16; y += 10) L.fillRect(0, kC + y, kBallSize, 4, rgb(250, 214, 90));
              faceOn(L, {.eyeY = -6, .eyeSpread = 6.5, .eyeR = 4.6, .mouthY = 6, .mouthW = 9, .mouthH = 3});
            },
            nullptr};
    // 3 cheese: a yellow wedge colour, holes, a sly grin.
    v[3] = {rgb(255, 214, 70), nullptr,
            [](Canvas& L) {
              for (auto [x, y, r] : {std::tuple{-12.0, 8.0, 4.0}, {10, 11, 3}, {14, -10, 3.5}, {-3, 15, 2.2},
                                     {-15, -9, 2.5}, {4, -16, 2}})
                L.fillCircle(kC + x, kC + y, r, rgb(214, 156, 30));
              faceOn(L, {.eyeY = -4, .eyeSpread = 6, .mouthY = 6, .mouthW = 10, .mouthH = -1});
              L.fillCircle(kC + 7, kC + 6, 2, pal::kRed);
            },
            nullptr};
    // 4 clown: white face, diamond eye paint, red nose, orange tufts.
    v[4] = {rgb(248, 244, 236),
            [](Canvas& L) {
              // Three circles on each side, at x 19, 21 and 23 and y -8, -2 and 4, overlap into
              // one tuft. Being behind the body, they show just their outer part.
              for (double s : {-1.0, 1.0})
                for (int k = 0; k < 3; ++k)
                  L.fillCircle(kC + s * (19 + k * 2), kC - 8 + k * 6, 7, rgb(255, 120, 30));
            },
            [](Canvas& L) {
              for (double s : {-1.0, 1.0})
                L.fillPolygon(at({s * 7, -13, s * 10, -6, s * 7, 1, s * 4, -6}), rgb(70, 120, 250));
              faceOn(L, {.eyeY = -6, .eyeR = 4, .mouthY = 8, .mouthW = 16, .mouthH = 6});
              L.strokePolygon(smoothOpen(at({-10, 8, 0, 14, 10, 8})), 5, pal::kRed, 0.7, false);
            },
            [](Canvas& L) { ellipseLit(L, kC, kC + 1, 5, 5, pal::kRed); }};
    // 5 cyborg: half metal plating with rivets and a red lens.
    v[5] = {rgb(110, 200, 120), nullptr,
            [](Canvas& L) {
              // The plating starts at the centre line and runs off the canvas to the right. The
              // mask gives it its round edge, so its size does not depend on kR. The seam is drawn
              // over its left edge.
              L.fillRect(kC, 0, kBallSize, kBallSize, rgb(170, 176, 196));
              L.line(kC, 0, kC, kBallSize, 2, rgb(90, 96, 120));
              for (double y : {-14.0, -2.0, 10.0}) L.fillCircle(kC + 16, kC + y, 1.6, rgb(90, 96, 120));
              eye(L, kC - 7, kC - 5, 5);
              // The lens is stacked from dark to bright: an ink socket, the red glow on it, then
              // the light core. In another order the socket would hide the glow.
              L.fillCircle(kC + 8, kC - 5, 6, kInk);
              art::paintGlow(L, kC + 8, kC - 5, 6, pal::kRed, 0.9);
              L.fillCircle(kC + 8, kC - 5, 3, rgb(255, 90, 90));
              L.line(kC - 6, kC + 7, kC + 10, kC + 7, 2.5, kInk);
              for (double x : {0.0, 4.0, 8.0}) L.line(kC + x, kC + 5, kC + x, kC + 9, 1.5, kInk);
            },
            nullptr};
    // 6 parasitic: pale, veined, one big eye and tendrils.
    v[6] = {rgb(230, 180, 210),
            [](Canvas& L) {
              // One tendril is described pointing straight up and then turned about the ball's
              // centre. Its root, 18 pixels out, is covered by the body, and it narrows towards
              // the tip. The uneven angles keep the four from looking like spokes.
              for (double a : {30.0, 140.0, 220.0, 320.0})
                L.fillPolygon(band(smoothOpen(turned(at({0, -18, 4, -26, -2, -31}), kC, kC, a)), 4, 1),
                              rgb(150, 70, 170));
            },
            [](Canvas& L) {
              // The veins use the same trick inwards: each runs from 20 pixels out to about 4 from
              // the centre. The big eye and the mouth are painted over their inner ends.
              for (double a : {0.0, 70.0, 150.0, 250.0})
                L.strokePolygon(smoothOpen(turned(at({0, 20, 5, 12, 2, 4}), kC, kC, a)), 1.6, rgb(170, 60, 130),
                                0.8, false);
              eye(L, kC, kC - 3, 9, 0.2, 0.1);
              L.fillEllipse(kC, kC + 11, 5, 2.5, kInk);
            },
            nullptr};
    // 7 half: split down the middle in two colours, eyes to match.
    v[7] = {rgb(70, 130, 250), nullptr,
            [](Canvas& L) {
              // The second colour covers the right half and overshoots the disc on three sides for
              // the mask to trim. Its straight edge on the centre line is then hidden by the ink
              // line.
              L.fillPolygon(at({0, -30, 30, -30, 30, 30, 0, 30}), rgb(255, 140, 50));
              L.line(kC, 0, kC, kBallSize, 2, kInk);
              eye(L, kC - 7, kC - 5, 5.5, 0.3, 0.2);
              L.fillCircle(kC + 7, kC - 5, 4.2, kWhite);
              L.fillRect(kC + 3, kC - 5.5, 8, 2.2, kInk);
              smile(L, kC, kC + 6, 12, 3, 2.5);
            },
            nullptr};
    // 8 olchap: monocle, a great moustache and a little top hat.
    v[8] = {rgb(230, 190, 150), nullptr,
            [](Canvas& L) {
              eye(L, kC - 7, kC - 5, 4.5, 0.2, 0.2);
              eye(L, kC + 7, kC - 5, 4.5, 0.2, 0.2);
            },
            [](Canvas& L) {
              L.strokeCircle(kC + 7, kC - 5, 6.5, 2.2, pal::kGold);
              L.line(kC + 12, kC - 1, kC + 16, kC + 12, 1.2, pal::kGold);
              L.fillPolygon(smooth(at({-14, 6, -7, 2, 0, 4, 7, 2, 14, 6, 8, 8, 0, 7, -8, 8})), rgb(110, 70, 40));
              // The hat's top is at kC - 32, which is y = 0, the edge of the canvas. There is no
              // room left to make it taller without enlarging kBallSize.
              L.fillRect(kC - 9, kC - 32, 18, 14, rgb(40, 36, 50));
              L.fillRoundRect(kC - 14, kC - 20, 28, 4, 2, rgb(40, 36, 50));
              L.fillRect(kC - 9, kC - 23, 18, 3, pal::kRed);
            }};
    // 9 party: striped cone hat, confetti and a blower.
    v[9] = {rgb(120, 210, 255), nullptr,
            [](Canvas& L) {
              // The third number picks one of the four colours in the array, so it has to stay
              // between 0 and 3.
              for (auto [x, y, k] : {std::tuple{-14.0, 4.0, 0}, {12, 10, 1}, {-6, 14, 2}, {15, -6, 3}, {-15, -8, 1}})
                L.fillRect(kC + x, kC + y, 3, 3, std::array{pal::kPink, pal::kYellow, pal::kGreen, pal::kOrange}[k]);
              faceOn(L, {.eyeY = -3, .mouthY = 7, .mouthW = 8, .mouthH = 3});
            },
            [](Canvas& L) {
              L.fillPolygon(at({-10, -16, 10, -16, 2, -33}), pal::kPink);
              // The stripes follow the sloping sides of the cone. At height t the left side is at
              // -10 + 12t and the right one at 10 - 8t, because the tip leans to x = 2. For t =
              // 0.33 the stripe runs from about -6 to 7.4 at y -21.6. Moving the tip means
              // changing these factors too.
              for (double t : {0.33, 0.66})
                L.line(kC - 10 + 12 * t, kC - 16 - 17 * t, kC + 10 - 8 * t, kC - 16 - 17 * t, 3, pal::kYellow);
              L.fillCircle(kC + 2, kC - 33, 3.5, pal::kYellow);
              L.fillPolygon(at({2, 7, 16, 5, 16, 9, 2, 9}), pal::kOrange);
            }};
    // 10 punk: lavender, a pink mohawk, shades and a lip ring.
    v[10] = {rgb(180, 160, 230),
             [](Canvas& L) {
               // Five copies of one spike, turned by -36, -18, 0, 18 and 36 degrees about the
               // ball's centre, fan out over its top. The spikes' feet are hidden by the disc.
               for (int i = -2; i <= 2; ++i)
                 L.fillPolygon(turned(at({-4, -16, 0, -32, 4, -16}), kC, kC, i * 18.0), pal::kPink);
             },
             [](Canvas& L) {
               smile(L, kC, kC + 7, 10, -2, 2.5);
               L.strokeCircle(kC + 3, kC + 10, 2.2, 1.4, rgb(210, 210, 220));
             },
             [](Canvas& L) {
               for (double s : {-1.0, 1.0}) L.fillRoundRect(kC + s * 8 - 6, kC - 9, 12, 7, 3, kInk);
               L.line(kC - 3, kC - 6, kC + 3, kC - 6, 2, kInk);
               L.line(kC - 11, kC - 8, kC - 7, kC - 8, 1.5, kWhite, 0.7);
             }};
    // 11 teratoma: lumpy, mismatched eyes, stray hairs and teeth.
    v[11] = {rgb(236, 170, 150),
             [](Canvas& L) {
               for (auto [x, y, r] : {std::tuple{-16.0, -12.0, 8.0}, {17, 4, 7}, {-6, 18, 6}})
                 L.fillCircle(kC + x, kC + y, r, rgb(220, 150, 130));
               for (double x : {-3.0, 2.0, 6.0})
                 L.strokePolygon(smoothOpen(at({x, -19, x + 2, -26, x - 1, -30})), 1.5, rgb(60, 40, 30), 1, false);
             },
             [](Canvas& L) {
               eye(L, kC - 8, kC - 6, 6, 0.4, 0.1);
               eye(L, kC + 8, kC - 3, 3.5, -0.2, 0.3);
               L.fillEllipse(kC, kC + 9, 9, 4, kInk);
               // The teeth are separate squares hung from the upper part of the dark mouth, so
               // they have to come after it.
               for (double x : {-6.0, -2.0, 2.0, 6.0}) L.fillRect(kC + x - 1.5, kC + 5.5, 3, 3, kWhite);
             },
             nullptr};
    // 12 babyface: peach, big lashed eyes, a curl and a dummy.
    v[12] = {rgb(255, 214, 190),
             [](Canvas& L) {
               L.strokePolygon(smoothOpen(at({0, -19, 5, -25, 0, -30, -5, -27, -3, -23})), 3.5, rgb(170, 110, 60), 1,
                               false);
             },
             [](Canvas& L) {
               for (double s : {-1.0, 1.0}) {
                 eye(L, kC + s * 8, kC - 4, 6.5, 0.1, 0.1);
                 L.line(kC + s * 13, kC - 9, kC + s * 15, kC - 11, 1.5, kInk);
                 blush(L, kC + s * 13, kC + 5, 3.5);
               }
             },
             [](Canvas& L) {
               L.fillEllipse(kC, kC + 9, 7, 4, pal::kCyan);
               L.strokeCircle(kC, kC + 12, 3, 2, pal::kPink);
             }};
    // 13 goat: pale, curled horns, a beard and sideways pupils.
    v[13] = {rgb(236, 230, 220),
             [](Canvas& L) {
               // The factor s mirrors one horn to the other side, here as in the other looks that
               // use it. The band narrows from the root to the curled tip, and the root lies
               // behind the body.
               for (double s : {-1.0, 1.0})
                 L.fillPolygon(band(smoothOpen(at({s * 8, -16, s * 16, -27, s * 24, -22, s * 20, -14})), 6, 2),
                               rgb(170, 140, 100));
               L.fillPolygon(at({-5, 16, 5, 16, 0, 30}), rgb(200, 190, 176));
             },
             [](Canvas& L) {
               for (double s : {-1.0, 1.0}) {
                 L.fillCircle(kC + s * 8, kC - 4, 5, rgb(250, 220, 120));
                 L.fillRect(kC + s * 8 - 3.5, kC - 5, 7, 2.2, kInk);
                 L.strokeCircle(kC + s * 8, kC - 4, 5, 1.4, kInk);
               }
               L.fillEllipse(kC, kC + 7, 5, 3, rgb(200, 150, 150));
             },
             nullptr};
    // 14 prototype: a blueprint ball, grid lines, square eyes.
    v[14] = {rgb(40, 80, 170), nullptr,
             [](Canvas& L) {
               // Nine lines each way, from -24 to 24 in steps of 6, drawn from edge to edge of the
               // canvas and trimmed by the mask. The inner circle, eyes and mouth follow, so the
               // grid does not cross them.
               for (double d = -24; d <= 24; d += 6) {
                 L.line(kC + d, 0, kC + d, kBallSize, 0.8, rgb(140, 190, 255), 0.7);
                 L.line(0, kC + d, kBallSize, kC + d, 0.8, rgb(140, 190, 255), 0.7);
               }
               L.strokeCircle(kC, kC, kR - 5, 1.2, kWhite, 0.8);
               for (double s : {-1.0, 1.0}) L.strokeRoundRect(kC + s * 7 - 4, kC - 9, 8, 8, 1, 1.8, kWhite);
               L.line(kC - 7, kC + 7, kC + 7, kC + 7, 1.8, kWhite);
               L.text(kC + 11, kC + 13, "v0", 7, kWhite, 0.9);
             },
             nullptr};
    // 15 tonyfan: a red cap with its brim and a foam finger badge.
    v[15] = {rgb(250, 200, 120), nullptr,
             [](Canvas& L) {
               faceOn(L, {.eyeY = -2, .mouthY = 8, .mouthW = 14, .mouthH = 5});
               // The shirt is a plain rectangle as wide as the canvas; the mask curves it to the
               // ball. The text comes last, on top of it.
               L.fillRect(0, kC + 14, kBallSize, 10, pal::kBlue);
               L.text(kC, kC + 17, "#1", 8, kWhite);
             },
             [](Canvas& L) {
               L.fillPolygon(smooth(at({-18, -10, -12, -20, 0, -24, 12, -20, 18, -10})), pal::kRed);
               L.fillRoundRect(kC - 4, kC - 13, 26, 5, 2.5, rgb(200, 30, 50));
               L.fillCircle(kC, kC - 23, 2.5, kWhite);
             }};
    // 16 farmer: a wide straw hat, freckles and a stalk to chew.
    v[16] = {rgb(240, 190, 150), nullptr,
             [](Canvas& L) {
               faceOn(L, {.eyeY = -2, .eyeR = 4.5, .mouthY = 8, .mouthW = 10, .mouthH = 3});
               // The offset d moves a freckle both outwards and down, so the three on a cheek lie
               // on a slant: x 10, 13 and 15 at y 1, 4 and 6.
               for (double s : {-1.0, 1.0})
                 for (double d : {-2.0, 1.0, 3.0}) L.fillCircle(kC + s * (12 + d), kC + 3 + d, 0.9, rgb(170, 90, 50));
             },
             [](Canvas& L) {
               // The brim reaches 27 pixels to each side of the centre, leaving 5 to the canvas
               // edge. It is painted before the crown and the ribbon, which stand on it.
               L.fillEllipse(kC, kC - 12, 27, 6, rgb(240, 200, 90));
               L.fillPolygon(smooth(at({-12, -12, -10, -22, 0, -25, 10, -22, 12, -12})), rgb(240, 200, 90));
               L.fillRect(kC - 12, kC - 15, 24, 3, pal::kRed);
               L.line(kC + 4, kC + 9, kC + 18, kC + 4, 1.8, rgb(220, 190, 80));
             }};
    // 17 butterfly: painted wings on both sides and feelers.
    v[17] = {rgb(110, 70, 160),
             [](Canvas& L) {
               for (double s : {-1.0, 1.0}) {
                 // The wings reach 31 pixels out, one short of the canvas edge. Their inner
                 // corners lie 8 pixels from the centre, well under the body, so body and wings
                 // join without a seam.
                 L.fillPolygon(smooth(at({s * 8, -6, s * 26, -26, s * 31, -6, s * 20, 2})), pal::kOrange);
                 L.fillPolygon(smooth(at({s * 8, 4, s * 26, 8, s * 22, 24, s * 10, 14})), pal::kPink);
                 L.fillCircle(kC + s * 22, kC - 11, 3.5, kWhite);
                 L.fillCircle(kC + s * 19, kC + 12, 2.5, pal::kYellow);
                 L.strokePolygon(smoothOpen(at({s * 4, -18, s * 8, -26, s * 12, -29})), 2, kInk, 1, false);
               }
             },
             [](Canvas& L) {
               for (double y = -10; y <= 14; y += 8) L.fillRect(0, kC + y, kBallSize, 2.5, rgb(150, 110, 200));
               faceOn(L, {.eyeY = -5, .eyeR = 4.6, .mouthY = 6, .mouthW = 8, .mouthH = 3});
             },
             nullptr};
    // 18 marble: clear glass with coloured swirls, a calm face.
    v[18] = {rgb(170, 220, 240), nullptr,
             [](Canvas& L) {
               for (auto [a, col] : {std::pair{0.0, pal::kRed}, {120.0, pal::kBlue}, {240.0, pal::kYellow}}) {
                 Points swirl;
                 // Seventeen points make a spiral of 200 degrees while the radius grows from 3 to
                 // 21. Halfway, at t = 0.5, the point is 100 degrees past the start and 12 pixels
                 // out. The three colours start 120 degrees apart and so keep clear of one
                 // another.
                 for (int i = 0; i <= 16; ++i) {
                   const double t = i / 16.0, ang = (a + t * 200) * kPi / 180, r = 3 + t * 18;
                   swirl.push_back(kC + std::cos(ang) * r);
                   swirl.push_back(kC + std::sin(ang) * r);
                 }
                 // The band widens along the spiral, and its partial opacity lets the glass colour
                 // through.
                 L.fillPolygon(band(swirl, 1.5, 5), col, 0.75);
               }
               faceOn(L, {.eyeY = -4, .eyeR = 4, .mouthY = 6, .mouthW = 8, .mouthH = 2});
             },
             nullptr};
    // 19 staremployee: a teal visor with a star and a name tag.
    v[19] = {rgb(250, 210, 170), nullptr,
             [](Canvas& L) {
               faceOn(L, {.eyeY = -1, .eyeR = 4.6, .mouthY = 8, .mouthW = 12, .mouthH = 4});
               L.fillRect(0, kC + 14, kBallSize, 12, rgb(40, 170, 160));
               L.fillRoundRect(kC + 3, kC + 15, 11, 5, 1, kWhite);
             },
             [](Canvas& L) {
               L.fillPolygon(smooth(at({-19, -8, -12, -17, 0, -20, 12, -17, 19, -8})), rgb(40, 170, 160));
               L.fillRoundRect(kC - 20, kC - 10, 30, 5, 2.5, rgb(30, 130, 120));
               L.fillPolygon(art::starPoints(kC, kC - 15, 5, 0.45, 5), pal::kGold);
             }};
    // 20 car: a red coupe of a ball, windscreen eyes and wheels.
    v[20] = {rgb(230, 40, 50),
             [](Canvas& L) {
               // The wheels are centred 19 pixels below the middle and go behind the body, so the
               // disc hides their upper part and the car seems to stand on them.
               for (double s : {-1.0, 1.0}) {
                 L.fillCircle(kC + s * 13, kC + 19, 7, rgb(40, 40, 50));
                 L.fillCircle(kC + s * 13, kC + 19, 3, rgb(200, 200, 210));
               }
             },
             [](Canvas& L) {
               L.fillPolygon(smooth(at({-14, -4, -9, -16, 9, -16, 14, -4})), rgb(150, 220, 250));
               L.line(kC, kC - 16, kC, kC - 4, 2, kInk);
               for (double s : {-1.0, 1.0}) {
                 L.fillCircle(kC + s * 6, kC - 9, 2.6, kInk);
                 L.fillCircle(kC + s * 15, kC + 5, 3, pal::kYellow);
               }
               L.fillRect(kC - 8, kC + 6, 16, 3, rgb(200, 200, 210));
               L.fillRect(0, kC - 1, kBallSize, 2, kWhite);
             },
             nullptr};
    return v;
  }();
  return looks;
}

// The explosive challenge's ball: a round bomb with a lit fuse, a hazard band and a scowl.
const BallLook& explosiveLook() {
  // Kept outside the numbered table, so no skin number leads to it; ids() gives it sprites of its
  // own.
  static const BallLook look = {
      rgb(62, 66, 88), nullptr,
      [](Canvas& L) {
        L.fillRect(0, kC + 9, kBallSize, 8, pal::kYellow);
        // Nine leaning stripes, each 4 pixels wide with a gap of 4. The lower edge is shifted 4 to
        // the right, and the row begins left of the canvas so that the slant leaves no bare
        // corner. Their y values, 9 to 17, match the yellow band below them.
        for (double x = -36; x < 36; x += 8)
          L.fillPolygon(at({x, 9, x + 4, 9, x + 8, 17, x + 4, 17}), kInk);
        for (double s : {-1.0, 1.0}) {
          eye(L, kC + s * 7, kC - 3, 4.6, -0.1 * s, 0.1);
          // The inner end of the brow is at -8 and the outer one at -11, so the brows drop towards
          // the middle, which makes the scowl.
          L.line(kC + s * 3, kC - 8, kC + s * 12, kC - 11, 2.5, kInk);
        }
        L.fillRoundRect(kC - 5, kC + 3, 10, 4, 1.5, kWhite);
        L.line(kC, kC + 3, kC, kC + 7, 1, kInk);
      },
      [](Canvas& L) {
        // The cap and the fuse are placed by kR, so they stay on the rim if the ball's size
        // changes. The cap is 7 high and starts 4 above the rim, overlapping the ball by 3.
        L.fillRoundRect(kC - 5, kC - kR - 4, 10, 7, 2, rgb(150, 150, 170));
        L.strokePolygon(smoothOpen(at({0, -kR - 4, 3, -kR - 8, 7, -kR - 7})), 2.5, rgb(200, 160, 90), 1, false);
        L.fillPolygon(art::starPoints(kC + 8, kC - kR - 7, 4.5, 0.4, 6), pal::kOrange);
        L.fillCircle(kC + 8, kC - kR - 7, 1.8, pal::kYellow);
      }};
  return look;
}

void paintBallFrame(Canvas& c, const BallLook& look, int frame) {
  // The frames divide one full turn, counter-clockwise as the picture turns. The last frame stops
  // one step short of 360 degrees, because that position is frame 0 again and a repeat would make
  // the roll stutter.
  const double turn = -360.0 * frame / kGlorpFrames;
  Canvas back(kBallSize, kBallSize);
  paintBack(back, look);
  drawTurned(c, back, kC, kC, turn, 1);
  // The light is added after the turn, at a fixed place, and reaches about to the inner edge of
  // the ink ring. The worn parts come later, so they stay unshaded.
  ballLight(c, kC, kC, kR - 3);
  if (look.front) {
    Canvas front(kBallSize, kBallSize);
    paintFront(front, look);
    // The front takes the same angle as the back, or the hat would slide over the ball.
    drawTurned(c, front, kC, kC, turn, 1);
  }
}

// The index goes into the table unchecked; the callers in ids() pass 1 to 20.
void paintBallFrame(Canvas& c, int index, int frame) {
  paintBallFrame(c, ballLooks()[static_cast<std::size_t>(index)], frame);
}

// ---- launchers ----

struct LauncherLook {
  int barrel, tip, body;
  // Called with the body's centre and radius on an otherwise empty canvas. It may be null, and it
  // may draw past the radius because paintLauncherFrame masks the result.
  std::function<void(Canvas&, double cx, double cy, double r)> trim;  // on the body
};

// Together with dirY this turns degrees counted counter-clockwise into a canvas direction. The
// minus in dirY is there because y grows downwards: 90 degrees gives (0, -1), which is up.
double dirX(double deg) { return std::cos(deg * kPi / 180); }
double dirY(double deg) { return -std::sin(deg * kPi / 180); }

// Read with the same number as ballLooks(), so entry n has to suit ball n. The entries carry no
// numbers, so the order alone ties them together.
const std::array<LauncherLook, 21>& launcherLooks() {
  using Trim = std::function<void(Canvas&, double, double, double)>;
  auto spots = [](int colour, int n, double size) -> Trim {
    // The values are captured by copy because the trim outlives this helper's call: it is kept in
    // the static table and run whenever a launcher is painted.
    return [=](Canvas& c, double cx, double cy, double r) {
      for (int i = 0; i < n; ++i) {
        // The spots stand evenly on a ring at 0.7 of the radius, the first one 20 degrees round.
        // With five spots the angles are 20, 92, 164, 236 and 308.
        const double a = (i * 360.0 / n + 20) * kPi / 180;
        c.fillCircle(cx + std::cos(a) * r * 0.7, cy + std::sin(a) * r * 0.7, size, colour);
      }
    };
  };
  auto stripes = [](int colour) -> Trim {
    return [=](Canvas& c, double cx, double cy, double r) {
      // Four stripes, at -0.6, -0.2, 0.2 and 0.6 of the radius. The limit is 0.61 because repeated
      // adding of 0.4 may end slightly above 0.6, which would lose the last stripe.
      for (double d = -0.6; d <= 0.61; d += 0.4) {
        // Half the width of the circle a little below the stripe's top, so the stripe fits the
        // round body. With a radius of 31, the top stripe reaches 26.8 pixels to each side and the
        // bottom one 22.1. The max keeps the square root from a negative number.
        const double h = std::sqrt(std::max(0.0, 1 - (d + 0.1) * (d + 0.1))) * r;
        c.fillRect(cx - h, cy + d * r, 2 * h, r * 0.14, colour);
      }
    };
  };
  static const std::array<LauncherLook, 21> looks = {{
      {pal::kPanelLight, pal::kGold, pal::kPurple, nullptr},
      {rgb(60, 140, 50), rgb(210, 240, 150), rgb(96, 190, 64), spots(rgb(50, 120, 40), 5, 4)},
      {rgb(200, 100, 40), pal::kYellow, rgb(240, 150, 60), stripes(rgb(250, 214, 90))},
      {rgb(214, 156, 30), rgb(255, 240, 160), rgb(255, 214, 70), spots(rgb(214, 156, 30), 6, 5)},
      {pal::kRed, pal::kYellow, rgb(248, 244, 236), spots(rgb(70, 120, 250), 6, 4.5)},
      {rgb(120, 126, 150), pal::kRed, rgb(170, 176, 196),
       [](Canvas& c, double cx, double cy, double r) {
         c.line(cx - r, cy, cx + r, cy, 2, rgb(90, 96, 120));
         for (int i = 0; i < 8; ++i) {
           const double a = i * kPi / 4;
           c.fillCircle(cx + std::cos(a) * r * 0.8, cy + std::sin(a) * r * 0.8, 2.2, rgb(90, 96, 120));
         }
       }},
      {rgb(150, 70, 170), rgb(230, 180, 210), rgb(230, 180, 210),
       [](Canvas& c, double cx, double cy, double r) {
         for (double a : {20.0, 110.0, 200.0, 290.0})
           c.strokePolygon(smoothOpen(turned({cx, cy + r * 0.95, cx + 6, cy + r * 0.6, cx + 2, cy + r * 0.3}, cx, cy, a)),
                           2, rgb(170, 60, 130), 0.9, false);
       }},
      {rgb(255, 140, 50), rgb(70, 130, 250), rgb(70, 130, 250),
       [](Canvas& c, double cx, double cy, double r) {
         // The arc's two ends lie on the vertical diameter, so filling it gives the right half.
         // The line then covers the join.
         c.fillPolygon(art::arcPoints(cx, cy, r, -90, 90), rgb(255, 140, 50));
         c.line(cx, cy - r, cx, cy + r, 2.5, kInk);
       }},
      {rgb(40, 36, 50), pal::kGold, rgb(110, 70, 40),
       [](Canvas& c, double cx, double cy, double r) {
         c.strokeCircle(cx, cy, r * 0.8, 2.5, pal::kGold);
         c.strokeCircle(cx, cy, r * 0.7, 1, pal::kGold, 0.6);
       }},
      {pal::kPink, pal::kYellow, rgb(120, 210, 255),
       [](Canvas& c, double cx, double cy, double r) {
         const int cols[] = {pal::kPink, pal::kYellow, pal::kGreen, pal::kOrange};
         for (int i = 0; i < 10; ++i) {
           const double a = (i * 36 + 10) * kPi / 180;
           // Subtracting 2 centres the 4 pixel square on its place on the ring, and i % 4 runs
           // through the colours again for the later pieces.
           c.fillRect(cx + std::cos(a) * r * 0.72 - 2, cy + std::sin(a) * r * 0.72 - 2, 4, 4, cols[i % 4]);
         }
       }},
      {kInk, pal::kPink, rgb(180, 160, 230),
       [](Canvas& c, double cx, double cy, double r) {
         for (int i = 0; i < 10; ++i) {
           const double a = i * 36 * kPi / 180;
           c.fillPolygon(art::starPoints(cx + std::cos(a) * r * 0.78, cy + std::sin(a) * r * 0.78, 3.5, 0.4, 4),
                         rgb(210, 210, 220));
         }
       }},
      {rgb(200, 130, 110), kWhite, rgb(236, 170, 150), spots(rgb(220, 150, 130), 4, 6)},
      {pal::kCyan, pal::kPink, rgb(255, 214, 190), spots(pal::kPink, 8, 2.5)},
      {rgb(170, 140, 100), rgb(236, 230, 220), rgb(236, 230, 220),
       [](Canvas& c, double cx, double cy, double r) {
         for (double s : {-1.0, 1.0})
           c.strokePolygon(art::arcPoints(cx + s * r * 0.45, cy - r * 0.1, r * 0.35, s > 0 ? 180 : 0, s > 0 ? 400 : 220),
                           3.5, rgb(170, 140, 100), 1, false);
       }},
      {rgb(140, 190, 255), kWhite, rgb(40, 80, 170),
       [](Canvas& c, double cx, double cy, double r) {
         for (double d = -r; d <= r; d += 7) {
           // Half the chord at distance d from the centre. It serves both directions because the
           // circle is the same either way: with a radius of 31, the line at -24 reaches 19.6
           // pixels to each side. The first line, at -r, has no length.
           const double h = std::sqrt(std::max(0.0, r * r - d * d));
           c.line(cx + d, cy - h, cx + d, cy + h, 0.8, rgb(140, 190, 255), 0.8);
           c.line(cx - h, cy + d, cx + h, cy + d, 0.8, rgb(140, 190, 255), 0.8);
         }
       }},
      {pal::kBlue, kWhite, pal::kRed, stripes(pal::kBlue)},
      {rgb(170, 120, 60), pal::kRed, rgb(240, 200, 90),
       [](Canvas& c, double cx, double cy, double r) {
         // Each straw leans 6 pixels over its height. The lines fill a square round the body, and
         // the mask in paintLauncherFrame cuts it to a circle.
         for (double d = -r; d <= r; d += 5) c.line(cx + d, cy - r, cx + d + 6, cy + r, 1, rgb(200, 150, 60), 0.8);
       }},
      {rgb(110, 70, 160), pal::kYellow, pal::kOrange,
       [](Canvas& c, double cx, double cy, double r) {
         for (double s : {-1.0, 1.0}) {
           c.fillCircle(cx + s * r * 0.55, cy - r * 0.25, r * 0.28, pal::kPink);
           c.fillCircle(cx + s * r * 0.55, cy - r * 0.25, r * 0.12, kWhite);
         }
       }},
      {rgb(120, 170, 200), kWhite, rgb(170, 220, 240),
       [](Canvas& c, double cx, double cy, double r) {
         for (auto [a, col] : {std::pair{0.0, pal::kRed}, {120.0, pal::kBlue}, {240.0, pal::kYellow}}) {
           Points swirl;
           for (int i = 0; i <= 16; ++i) {
             const double t = i / 16.0, ang = (a + t * 200) * kPi / 180, rr = r * (0.2 + t * 0.75);
             swirl.push_back(cx + std::cos(ang) * rr);
             swirl.push_back(cy + std::sin(ang) * rr);
           }
           c.fillPolygon(band(swirl, 2, 6), col, 0.7);
         }
       }},
      {rgb(30, 130, 120), pal::kGold, rgb(40, 170, 160),
       [](Canvas& c, double cx, double cy, double r) {
         for (int i = 0; i < 5; ++i) {
           const double a = (i * 72 - 90) * kPi / 180;
           c.fillPolygon(art::starPoints(cx + std::cos(a) * r * 0.72, cy + std::sin(a) * r * 0.72, 5, 0.45, 5),
                         pal::kGold);
         }
       }},
      {rgb(60, 60, 70), pal::kYellow, rgb(230, 40, 50),
       [](Canvas& c, double cx, double cy, double r) {
         c.fillRect(cx - r, cy - r * 0.12, 2 * r, r * 0.24, kWhite);
         c.fillRect(cx - r, cy - r * 0.04, 2 * r, r * 0.08, rgb(230, 40, 50));
       }},
  }};
  return looks;
}

// The explosive launcher: a dark mortar with a red muzzle and hazard stripes round its body.
const LauncherLook& explosiveLauncherLook() {
  static const LauncherLook look = {
      rgb(74, 76, 92), pal::kRed, rgb(62, 66, 88), [](Canvas& c, double cx, double cy, double r) {
        c.strokeCircle(cx, cy, r * 0.8, r * 0.3, pal::kYellow);
        for (int i = 0; i < 12; ++i) {
          // Each wedge is 15 degrees wide and they start 30 degrees apart, so ink and yellow
          // alternate evenly. They begin at 0.62 of the radius and end just outside it; the ring
          // under them is covered across its full width and the overhang is masked away.
          const double a = i * kPi / 6, b = a + kPi / 12;
          c.fillPolygon({cx + std::cos(a) * r * 0.62, cy + std::sin(a) * r * 0.62, cx + std::cos(a) * r * 1.02,
                         cy + std::sin(a) * r * 1.02, cx + std::cos(b) * r * 1.02, cy + std::sin(b) * r * 1.02,
                         cx + std::cos(b) * r * 0.62, cy + std::sin(b) * r * 0.62},
                        kInk);
        }
      }};
  return look;
}

void paintLauncherFrame(Canvas& c, const LauncherLook& look, const BallLook& waiting, int frame) {
  // The barrel swings 9 degrees a frame: frame 0 points left, frame 10 straight down to (64, 120)
  // and frame 20 right. Code that picks a frame from an aiming angle depends on this step and
  // start.
  const double aim = 180 + 9.0 * frame, cx = 64, cy = 64;
  const double ex = cx + dirX(aim) * 56, ey = cy + dirY(aim) * 56;
  c.line(cx, cy, ex, ey, 30, kInk);
  c.line(cx, cy, ex, ey, 22, look.barrel);
  c.line(cx, cy, cx + dirX(aim) * 52, cy + dirY(aim) * 52, 8, lighten(look.barrel, 0.35), 0.6);
  c.fillCircle(ex, ey, 15, kInk);
  c.fillCircle(ex, ey, 11, look.tip);
  c.fillCircle(ex, ey, 6, kInk);
  art::Look body;
  body.outlineWidth = 4;
  art::paintGlossyDisc(c, cx, cy, 34, look.body, body);
  if (look.trim) {
    // The trim gets its own canvas so that the mask cuts the trim and not the barrel. Its radius
    // of 31 is smaller than the body's 34, which keeps it off most of the outline.
    Canvas trim(kLauncherSize, kLauncherSize);
    look.trim(trim, cx, cy, 31);
    Canvas mask(kLauncherSize, kLauncherSize);
    mask.fillCircle(cx, cy, 31, kWhite);
    trim.maskBy(mask);
    c.blit(trim, 0, 0);
  }
  // The skin's own ball waits in the window.
  c.fillCircle(cx, cy, 16, kInk);
  Canvas ball(kBallSize, kBallSize);
  paintUpright(ball, waiting);
  // The waiting ball is upright, at 0.6 of its size, and clipped at 13 pixels inside the dark
  // circle of 16, which leaves a rim of 3. At that scale the window shows what lies within about
  // 21.7 pixels of the ball's own centre, so tall hats and wide wings are cut.
  drawTurned(c, ball, cx, cy, 0, 0.6, 13);
  c.fillCircle(cx - 5, cy - 5, 3.5, kWhite, 0.7);
}

// One number chooses both the launcher and the ball in its window. It is not checked here.
void paintLauncherFrame(Canvas& c, int index, int frame) {
  const auto i = static_cast<std::size_t>(index);
  paintLauncherFrame(c, launcherLooks()[i], ballLooks()[i], frame);
}

// ---- item skins ----

// A small star with an ink edge, flat: cheaper than a lit one and as readable at this size.
void flatStar(Canvas& c, double x, double y, double r) {
  const Points star = art::starPoints(x, y, r, 0.45, 5);
  c.fillPolygon(star, pal::kYellow);
  c.strokePolygon(star, 1.5, kInk);
}

// Each skin's picture, in the item pictures' manner (parts with one outline, lit fills).
void paintSealStatue(Canvas& c) {
  // The parts are painted from back to front, each with its own outline. The plinth goes first so
  // that the figure's outline crosses its top. The face and the shine are drawn straight on the
  // canvas, because they lie within a finished shape.
  part(c, [](Canvas& L) { L.fillRoundRect(20, 72, 56, 14, 4, rgb(120, 100, 150)); });
  part(c, [](Canvas& L) {
    fillLit(L, wobbly(smooth({30, 72, 24, 50, 34, 28, 50, 20, 62, 30, 60, 50, 72, 64, 70, 72}), 4, 0.5), pal::kGold);
    fillLit(L, smooth({58, 60, 76, 56, 80, 66, 68, 70}), pal::kGoldDark);
  });
  eye(c, 46, 34, 4, 0.2, 0.1);
  eye(c, 56, 34, 4, 0.2, 0.1);
  c.fillEllipse(52, 42, 4, 2.6, kInk);
  smile(c, 52, 46, 8, 2);
  gloss(c, 40, 40, 4, 10, -20, 0.6);
  label(c, 48, 80, "1st", 10, kWhite);
}

void paintCrystalPyramid(Canvas& c) {
  halo(c, 48, 50, 40, pal::kCyan, 0.35);
  part(c, [](Canvas& L) {
    fillLit(L, {48, 12, 86, 80, 10, 80}, rgb(120, 220, 250));
    // The right half is painted again in a darker blue, from the tip to the middle of the base,
    // which gives the flat triangle two faces.
    L.fillPolygon({48, 12, 86, 80, 48, 80}, rgb(70, 170, 230), 0.6);
  });
  // The lines end on the pyramid's sides: these spread 38 pixels over a height of 68, about 0.56 a
  // pixel from the tip at y = 12. At y = 40 the half-width is 15.7 and at y = 60 it is 26.9.
  for (double y : {40.0, 60.0}) c.line(48 - (y - 12) * 0.56, y, 48 + (y - 12) * 0.56, y, 1.5, kWhite, 0.5);
  c.fillEllipse(48, 52, 12, 7, kWhite);
  c.fillCircle(48, 52, 5, rgb(200, 60, 160));
  c.fillCircle(48, 52, 2.2, kInk);
  c.strokeEllipse(48, 52, 12, 7, 2, kInk);
  gloss(c, 40, 34, 3, 10, 30, 0.8);
}

void paintBonsai(Canvas& c) {
  part(c, [](Canvas& L) {
    L.fillPolygon(band(smoothOpen({48, 72, 44, 58, 54, 46, 46, 34}), 8, 4), rgb(130, 84, 50));
    L.fillPolygon(band(smoothOpen({50, 52, 64, 44, 72, 38}), 4, 2), rgb(130, 84, 50));
    fillLit(L, {24, 70, 72, 70, 66, 88, 30, 88}, rgb(120, 90, 200));
  });
  c.line(26, 71, 70, 71, 2.5, kInk);
  // Centre and radius of each bloom. The list is used twice, for the crowns and then for their
  // white dots, so that the dots follow when a bloom moves.
  constexpr std::array<std::array<double, 3>, 3> kBlooms = {{{44, 28, 14}, {66, 34, 11}, {28, 40, 10}}};
  part(c, [&](Canvas& L) {
    for (const auto& [x, y, r] : kBlooms)
      fillLit(L, wobbly(ellipse(x, y, r, r * 0.8), static_cast<int>(x), 0.8), pal::kPink);
  });
  // The four dots spread from -0.4 to 0.5 of the radius and alternate between 2 above and 2 below
  // the middle. They wait for a second loop because the blooms overlap and a later one would cover
  // them.
  for (const auto& [x, y, r] : kBlooms)
    for (int k = 0; k < 4; ++k) c.fillCircle(x - r * 0.4 + k * r * 0.3, y - 2 + (k % 2) * 4, 1.8, kWhite, 0.9);
}

void paintJellyBeans(Canvas& c) {
  const int cols[] = {pal::kRed, pal::kGreen, rgb(250, 180, 40), pal::kPurple};
  // Place and angle of each bean, in the order of the colours above. The bean itself is described
  // round the origin, then turned and moved. The four share one part, so they get one common
  // outline, and the shine is added on top by the same positions.
  const double pos[][3] = {{30, 60, -30}, {58, 66, 20}, {44, 40, 70}, {68, 40, -10}};
  part(c, [&](Canvas& L) {
    for (int i = 0; i < 4; ++i)
      fillLit(L, smooth(turned({-14, -4, -4, -9, 8, -8, 14, 0, 6, 8, -6, 6}, 0, 0, pos[i][2], pos[i][0], pos[i][1])),
              cols[i]);
  });
  for (int i = 0; i < 4; ++i) gloss(c, pos[i][0] - 3, pos[i][1] - 3, 5, 2, pos[i][2], 0.7);
}

void paintNeonCube(Canvas& c) {
  halo(c, 48, 50, 42, pal::kPink, 0.5);
  part(c, [](Canvas& L) {
    L.fillPolygon({20, 34, 48, 20, 76, 34, 48, 48}, rgb(255, 140, 230));
    L.fillPolygon({20, 34, 48, 48, 48, 82, 20, 66}, rgb(200, 60, 200));
    L.fillPolygon({48, 48, 76, 34, 76, 66, 48, 82}, rgb(140, 40, 170));
  });
  // The edges reuse the corners of the three faces: a V along the top face's front and the upright
  // where the two side faces meet. The lines are left open, because closing the V would draw a
  // stroke across the top face.
  for (const Points& e : {Points{20, 34, 48, 48, 76, 34}, Points{48, 48, 48, 82}})
    c.strokePolygon(e, 2, pal::kCyan, 0.9, false);
  label(c, 34, 60, "E", 16, pal::kCyan);
}

void paintCoolAvocado(Canvas& c) {
  part(c, [](Canvas& L) {
    fillLit(L, wobbly(smooth({48, 10, 70, 34, 76, 64, 60, 86, 36, 86, 20, 64, 26, 34}), 3, 0.5), rgb(60, 110, 40));
    L.fillPolygon(wobbly(smooth({48, 18, 64, 38, 68, 62, 56, 78, 40, 78, 28, 62, 32, 38}), 5, 0.5), rgb(200, 230, 120));
  });
  part(c, [](Canvas& L) { ellipseLit(L, 48, 62, 12, 13, rgb(150, 90, 50)); });
  // The shades are ink already: no outline of their own.
  c.fillRoundRect(27, 35, 19, 12, 5, kInk);
  c.fillRoundRect(50, 35, 19, 12, 5, kInk);
  c.line(44, 40, 52, 40, 3, kInk);
  c.line(31, 38, 37, 38, 2, kWhite, 0.7);
  smile(c, 48, 50, 10, 3, 2.5);
}

void paintDenimShorts(Canvas& c) {
  part(c, [](Canvas& L) {
    fillLit(L, {22, 22, 74, 22, 82, 72, 54, 76, 48, 50, 42, 76, 14, 72}, rgb(70, 110, 190));
    L.fillRect(22, 22, 52, 9, rgb(50, 80, 150));
  });
  c.strokePolygon({26, 34, 30, 66}, 1.5, rgb(250, 200, 80), 0.9, false);
  c.strokePolygon({70, 34, 66, 66}, 1.5, rgb(250, 200, 80), 0.9, false);
  part(c, [](Canvas& L) {
    L.fillPolygon(art::starPoints(64, 54, 9, 0.45, 5), pal::kRed);
    L.fillRoundRect(22, 50, 14, 12, 2, pal::kYellow);
  });
  // Two crossing stitches, within the yellow patch at (22, 50) that the part above has just drawn.
  // They have to move with it.
  hatch(c, {24, 52, 34, 60, 34, 52, 24, 60}, 1.2);
  c.fillCircle(48, 27, 2.5, pal::kGold);
}

void paintPillow(Canvas& c) {
  part(c, [](Canvas& L) {
    fillLit(L, wobbly(smooth({14, 34, 48, 26, 82, 34, 86, 66, 48, 74, 10, 66}), 2, 0.6), rgb(240, 236, 255));
  });
  c.strokePolygon(smoothOpen({20, 42, 48, 36, 76, 42}), 1.5, rgb(190, 180, 230), 0.8, false);
  constexpr std::array<std::array<double, 3>, 3> kFeathers = {{{30, 22, -30}, {64, 18, 20}, {76, 82, 60}}};
  for (const auto& [x, y, a] : kFeathers) {
    const Points f = turned(ellipse(x, y, 10, 4), x, y, a);
    fillLit(c, f, pal::kCyan);
    c.strokePolygon(f, 2.5, kInk);
  }
  // The quill runs 10 pixels each way along the feather's angle, the same as the ellipse's long
  // radius, so it ends at the tips. It reuses kFeathers so that both stay aligned.
  for (const auto& [x, y, a] : kFeathers)
    c.line(x - std::cos(a * kPi / 180) * 10, y - std::sin(a * kPi / 180) * 10, x + std::cos(a * kPi / 180) * 10,
           y + std::sin(a * kPi / 180) * 10, 1.2, kInk, 0.7);
  c.fillCircle(40, 54, 2.5, kInk);
  c.fillCircle(56, 54, 2.5, kInk);
  smile(c, 48, 60, 8, 2, 2);
}

void paintGalaxyDonut(Canvas& c) {
  part(c, [](Canvas& L) {
    fillLit(L, ellipse(48, 52, 38, 32), rgb(230, 170, 100));
    L.fillPolygon(wobbly(ellipse(48, 48, 33, 26), 6, 1.2), rgb(60, 30, 120));
  });
  // The middle is an ellipse in the dough's colour with an ink edge, painted over the icing. It is
  // not an opening, so the background does not show through it.
  c.fillEllipse(48, 49, 10, 8, rgb(230, 170, 100));
  c.strokeEllipse(48, 49, 10, 8, 3, kInk);
  for (auto [x, y] : {std::pair{28.0, 40.0}, {66, 36}, {36, 64}, {64, 62}, {48, 30}})
    flatStar(c, x, y, 4);
  c.fillCircle(74, 50, 2, kWhite);
  c.fillCircle(22, 54, 1.6, pal::kCyan);
}

void paintGlowShroom(Canvas& c) {
  halo(c, 48, 40, 40, pal::kCyan, 0.5);
  // The halo comes first so that the glow stays behind. The stalk starts at y = 48, above the
  // cap's lower edge, and the cap painted next hides its top.
  part(c, [](Canvas& L) { fillLit(L, {40, 48, 56, 48, 60, 86, 36, 86}, rgb(230, 240, 250)); });
  part(c, [](Canvas& L) {
    fillLit(L, wobbly(smooth({10, 52, 20, 22, 48, 10, 76, 22, 86, 52, 48, 56}), 7, 0.6), rgb(60, 140, 240));
  });
  for (auto [x, y, r] : {std::tuple{30.0, 34.0, 5.0}, {52, 22, 4}, {66, 38, 6}, {44, 44, 3}})
    c.fillCircle(x, y, r, rgb(190, 250, 255));
}

void paintRamenBox(Canvas& c) {
  part(c, [](Canvas& L) {
    L.fillPolygon(band(smoothOpen({40, 40, 36, 20, 42, 8}), 3, 2), rgb(250, 230, 150));
    L.fillPolygon(band(smoothOpen({52, 40, 56, 22, 50, 10}), 3, 2), rgb(250, 230, 150));
  });
  part(c, [](Canvas& L) { fillLit(L, {22, 36, 74, 36, 66, 86, 30, 86}, rgb(250, 250, 245)); });
  // The chopsticks are drawn after the box and end at y = 44, 8 pixels below its rim. The ink line
  // of 7 under one of 4 makes their outline, since they are not inside a part. The noodles,
  // painted before the box, have their lower ends hidden by it.
  for (auto [x0, y0, x1] : {std::tuple{60.0, 6.0, 44.0}, {68, 8, 50}}) {
    c.line(x0, y0, x1, 44, 7, kInk);
    c.line(x0, y0, x1, 44, 4, rgb(190, 140, 80));
  }
  c.fillPolygon({28, 52, 68, 52, 66, 66, 30, 66}, pal::kRed);
  flatStar(c, 48, 59, 5);
  c.line(24, 42, 72, 42, 2, rgb(210, 210, 200));
}

void paintMarbleBust(Canvas& c) {
  part(c, [](Canvas& L) { fillLit(L, {30, 72, 66, 72, 74, 88, 22, 88}, rgb(180, 176, 200)); });
  part(c, [](Canvas& L) {
    fillLit(L, wobbly(smooth({48, 12, 68, 22, 70, 48, 60, 66, 48, 72, 36, 66, 26, 48, 28, 22}), 9, 0.4),
            rgb(236, 234, 240));
    // Seven curls across the brow, 6 pixels apart. Odd ones sit 3 higher and the two at the ends 6
    // lower, so the heights run 24, 15, 18, 15, 18, 15 and 24 and follow the round of the head.
    for (int i = 0; i < 7; ++i) L.fillCircle(30 + i * 6, 18 - (i % 2) * 3 + (i == 0 || i == 6 ? 6 : 0), 5, rgb(220, 218, 230));
  });
  c.strokePolygon(smoothOpen({34, 36, 40, 33, 46, 36}), 2, kInk, 1, false);
  c.strokePolygon(smoothOpen({52, 36, 58, 33, 64, 36}), 2, kInk, 1, false);
  c.strokePolygon(smoothOpen({48, 38, 46, 50, 50, 50}), 1.5, rgb(150, 146, 170), 1, false);
  c.line(42, 58, 56, 58, 2, rgb(150, 146, 170));
  c.strokePolygon(smoothOpen({62, 30, 58, 44, 64, 54}), 1, rgb(170, 168, 190), 0.7, false);
}

void paintCandySnail(Canvas& c) {
  part(c, [](Canvas& L) {
    fillLit(L, band(smoothOpen({10, 80, 40, 82, 72, 78, 82, 62}), 12, 8), rgb(170, 230, 140));
    L.line(80, 60, 78, 42, 3, rgb(170, 230, 140));
    L.line(86, 62, 90, 46, 3, rgb(170, 230, 140));
  });
  part(c, [](Canvas& L) { ellipseLit(L, 42, 50, 28, 26, rgb(255, 150, 190)); });
  Points spiral;
  for (int i = 0; i <= 40; ++i) {
    // The spiral makes 2.1 turns while its radius shrinks evenly from 22 to 0, so it starts at
    // (64, 50) and ends in the shell's centre. The same points are stroked twice, wide in white
    // and thin in pink, which puts a line along the middle of the cream.
    const double t = i / 40.0, a = t * 4.2 * kPi, r = 22 * (1 - t);
    spiral.push_back(42 + std::cos(a) * r);
    spiral.push_back(50 + std::sin(a) * r);
  }
  c.strokePolygon(spiral, 5, kWhite, 0.9, false);
  c.strokePolygon(spiral, 1.5, rgb(200, 60, 120), 0.8, false);
  c.fillCircle(78, 41, 3.5, kInk);
  c.fillCircle(90, 45, 3.5, kInk);
}

void paintCactus(Canvas& c) {
  part(c, [](Canvas& L) { fillLit(L, {26, 66, 70, 66, 64, 88, 32, 88}, rgb(220, 110, 60)); });
  part(c, [](Canvas& L) {
    fillLit(L, roundRect(38, 20, 20, 50, 10), rgb(80, 170, 90));
    fillLit(L, band(smoothOpen({40, 50, 26, 46, 24, 30}), 9, 8), rgb(80, 170, 90));
    fillLit(L, band(smoothOpen({56, 44, 70, 40, 72, 26}), 9, 8), rgb(80, 170, 90));
  });
  // Five rows of spines, from y = 28 to 60, with a short stroke near each side of the trunk. The
  // flower follows, so it lies over the trunk's top.
  for (double y = 28; y < 64; y += 8) hatch(c, {44, y, 42, y - 2, 52, y + 3, 54, y + 1}, 1.2, kWhite);
  const Points flower = art::starPoints(48, 18, 8, 0.5, 6);
  c.fillPolygon(flower, pal::kPink);
  c.strokePolygon(flower, 2.5, kInk);
  c.fillCircle(48, 18, 3, pal::kYellow);
}

void paintClayRobot(Canvas& c) {
  part(c, [](Canvas& L) {
    fillLit(L, roundRect(28, 44, 40, 32, 6), rgb(150, 170, 200));
    fillLit(L, roundRect(32, 16, 32, 26, 6), rgb(170, 190, 220));
    L.fillRect(30, 76, 10, 12, rgb(110, 120, 150));
    L.fillRect(56, 76, 10, 12, rgb(110, 120, 150));
    L.fillRect(16, 48, 12, 8, rgb(110, 120, 150));
    L.fillRect(68, 48, 12, 8, rgb(110, 120, 150));
  });
  c.line(48, 16, 48, 6, 2, kInk);
  c.fillCircle(48, 6, 3.5, pal::kRed);
  c.fillRoundRect(36, 24, 24, 10, 4, kInk);
  c.fillCircle(42, 29, 2.5, pal::kCyan);
  c.fillCircle(54, 29, 2.5, pal::kCyan);
  c.fillRoundRect(38, 52, 20, 14, 3, rgb(60, 70, 100));
  for (int i = 0; i < 3; ++i) c.fillCircle(43 + i * 5, 59, 1.8, std::array{pal::kGreen, pal::kYellow, pal::kRed}[i]);
}

void paintSoftServe(Canvas& c) {
  part(c, [](Canvas& L) {
    fillLit(L, {30, 56, 66, 56, 50, 90, 46, 90}, rgb(230, 170, 90));
  });
  for (double d = -12; d <= 12; d += 6) c.line(48 + d, 58, 48 + d * 0.3, 84, 1, rgb(180, 120, 50), 0.7);
  part(c, [](Canvas& L) {
    // The scoops go from the lowest and widest to the highest, each overlapping the one before.
    // Their half-widths are 24, 18 and 12, and the two alternating pinks keep the layers apart.
    fillLit(L, wobbly(ellipse(48, 52, 24, 8), 2, 0.4), rgb(255, 236, 246));
    fillLit(L, wobbly(ellipse(48, 40, 18, 8), 3, 0.4), rgb(255, 220, 236));
    fillLit(L, wobbly(ellipse(48, 29, 12, 7), 4, 0.4), rgb(255, 236, 246));
    L.fillPolygon(smooth({42, 26, 48, 10, 54, 24}), rgb(255, 220, 236));
  });
  c.fillCircle(48, 12, 3.5, pal::kRed);
  for (auto [x, y, k] : {std::tuple{36.0, 46.0, 0}, {56, 38, 1}, {44, 32, 2}, {60, 50, 0}})
    c.fillRoundRect(x, y, 5, 2, 1, std::array{pal::kBlue, pal::kGreen, pal::kYellow}[k]);
}

void paintDeepCucumber(Canvas& c) {
  halo(c, 48, 50, 42, pal::kPurple, 0.4);
  part(c, [](Canvas& L) {
    fillLit(L, wobbly(band(smoothOpen({12, 60, 34, 44, 60, 48, 84, 36}), 22, 16), 5, 0.8), rgb(240, 110, 150));
  });
  for (auto [x, y] : {std::pair{20.0, 58.0}, {32, 48}, {46, 46}, {60, 46}, {74, 38}})
    c.fillCircle(x, y, 2.6, rgb(190, 255, 240));
  for (double x : {24.0, 42.0, 62.0}) c.strokePolygon(smoothOpen({x, 58, x + 3, 66, x + 1, 70}), 2, kInk, 0.8, false);
  eye(c, 78, 34, 3.5, 0.3, 0.2);
}

void paintKoi(Canvas& c) {
  part(c, [](Canvas& L) {
    // The tail is painted before the body, which covers its root between x 70 and 74. Both are in
    // one part, so no outline separates them.
    L.fillPolygon(smooth({70, 48, 88, 30, 84, 48, 88, 66}), rgb(255, 120, 50));
    fillLit(L, smooth({12, 48, 30, 30, 56, 32, 74, 48, 56, 64, 30, 66}), rgb(250, 246, 240));
  });
  for (auto [x, y, r] : {std::tuple{34.0, 40.0, 8.0}, {52, 52, 7}, {60, 38, 5}})
    c.fillEllipse(x, y, r, r * 0.8, rgb(255, 110, 40));
  c.strokePolygon(smoothOpen({38, 64, 44, 76, 52, 64}), 3, kInk, 0.8, false);
  eye(c, 24, 44, 3.5, -0.2, 0.1);
  c.strokePolygon(smoothOpen({12, 50, 6, 58, 10, 64}), 1.5, kInk, 0.8, false);
}

void paintWizardSquid(Canvas& c) {
  part(c, [](Canvas& L) {
    for (int i = 0; i < 5; ++i) {
      const double x = 30 + i * 9;
      // The arms bend in turn to the left and to the right, by 4 pixels. Their upper ends at y =
      // 56 lie under the mantle, which is filled after them. The hat is a later part because its
      // brim has to cover the mantle's top.
      L.fillPolygon(band(smoothOpen({x, 56, x + (i % 2 ? 4 : -4), 74, x, 88}), 6, 2), rgb(180, 110, 230));
    }
    fillLit(L, wobbly(smooth({28, 60, 30, 38, 48, 30, 66, 38, 68, 60}), 2, 0.4), rgb(190, 120, 240));
  });
  for (double x : {34.0, 48.0, 62.0}) c.line(x, 62, x, 68, 1.5, darken(rgb(180, 110, 230), 0.35));
  part(c, [](Canvas& L) {
    L.fillPolygon({26, 38, 70, 38, 52, 6}, rgb(50, 60, 150));
    L.fillRoundRect(22, 36, 52, 6, 3, rgb(40, 50, 130));
  });
  flatStar(c, 46, 24, 5);
  c.fillCircle(58, 32, 1.8, pal::kYellow);
  eye(c, 41, 50, 4.5);
  eye(c, 55, 50, 4.5);
}

// The position is the item skin's number, used both for the sprite's name and by itemSkin().
// Inserting a painter in the middle would therefore give the later numbers other pictures.
constexpr std::array<Painter, kItemSkins> kItemPainters = {
    paintSealStatue, paintCrystalPyramid, paintBonsai,     paintJellyBeans,   paintNeonCube,
    paintCoolAvocado, paintDenimShorts,   paintPillow,     paintGalaxyDonut,  paintGlowShroom,
    paintRamenBox,   paintMarbleBust,     paintCandySnail, paintCactus,       paintClayRobot,
    paintSoftServe,  paintDeepCucumber,   paintKoi,        paintWizardSquid,
};

// The mystery picture of the marble skin: a glass ball in a shroud of question marks.
void paintMarbleMystery(Canvas& c, int) {
  // The sizes are taken from the canvas. At the 128 pixels registered below, cx is 64, the glass
  // ball has a radius of about 35 and the swirls reach about 31, so they stay within the glass.
  const double cx = c.width() / 2.0, cy = c.height() / 2.0;
  art::paintGlow(c, cx, cy, cx - 2, pal::kCyan, 0.5);
  art::Look look;
  look.outlineWidth = 4;
  art::paintGlossyDisc(c, cx, cy, cx * 0.55, rgb(60, 70, 120), look);
  for (auto [a, col] : {std::pair{0.0, pal::kRed}, {120.0, pal::kBlue}, {240.0, pal::kYellow}}) {
    Points swirl;
    for (int i = 0; i <= 16; ++i) {
      const double t = i / 16.0, ang = (a + t * 200) * kPi / 180, r = cx * (0.08 + t * 0.4);
      swirl.push_back(cx + std::cos(ang) * r);
      swirl.push_back(cy + std::sin(ang) * r);
    }
    c.fillPolygon(band(swirl, 2, 6), col, 0.35);
  }
  // The mark comes last and at full strength, over swirls that were kept faint to leave it
  // readable.
  art::paintOutlinedText(c, cx, cy + 2, "?", cx * 0.7, kWhite);
}

// Both forms of an item skin show the same drawing, the upgraded one inside its rim: the
// form painted first leaves it for the other.
void sharedDrawing(Canvas& into, const std::string& stem, Painter p) {
  static art::PaintShare share;
  // The 2 is the number of sprites that ids() registers for a stem. The stem is the key, so two
  // skins must not have the same one, or they would share a picture.
  share.get(stem, 2, into, [p](Canvas& c) { p(c); });
}

struct Ids {
  // The first index is the skin's number, the second 0 for the ball and 1 for the launcher. The
  // item array is laid out alike, with 0 for the base form and 1 for the upgraded one.
  std::array<std::array<SpriteId, 2>, 21> ball{};
  std::array<std::array<SpriteId, 2>, kItemSkins> item{};
  SpriteId marble = kNoSprite;
  std::array<SpriteId, 2> explosive{};
};

// The sprites are defined once, in this fixed order, by whoever calls first; later calls return
// the same ids. The function-local static also makes this work during the program's static
// start-up, whatever ran before.
const Ids& ids() {
  static const Ids v = [] {
    Ids i;
    // Number 0 gets no sprites here. ballSkin() answers kNoSprite for it too.
    i.ball[0] = {kNoSprite, kNoSprite};
    for (int s = 1; s < 21; ++s) {
      SpriteDef ball = centredSpriteDef("spr_GlorpSkin" + std::to_string(s), kBallSize, kBallSize, kGlorpFrames, kGroup);
      // The same round mask as the plain ball, whatever the skin wears round it.
      ball.mask = MaskKind::Circle;
      // The mask is measured from the sprite's origin and not from what is painted, so a fuse, hat
      // or wing does not widen the area that collides.
      ball.maskLeft = ball.xorigin - kGlorpRadius;
      ball.maskTop = ball.yorigin - kGlorpRadius;
      ball.maskRight = ball.xorigin + kGlorpRadius;
      ball.maskBottom = ball.yorigin + kGlorpRadius;
      // The painter copies s, so each sprite keeps its own skin number after the loop has moved
      // on. The launcher's painter does the same, and so do the item painters with p and stem.
      i.ball[static_cast<std::size_t>(s)][0] =
          defineSprite(ball, [s](Canvas& c, int frame) { paintBallFrame(c, s, frame); });
      SpriteDef launcher =
          centredSpriteDef("spr_GlorpSkinLauncher" + std::to_string(s), kLauncherSize, kLauncherSize, kLauncherFrames, kGroup, 0);
      i.ball[static_cast<std::size_t>(s)][1] =
          defineSprite(launcher, [s](Canvas& c, int frame) { paintLauncherFrame(c, s, frame); });
    }
    for (int s = 0; s < kItemSkins; ++s) {
      const Painter p = kItemPainters[static_cast<std::size_t>(s)];
      const std::string stem = "spr_ItemSkin" + std::to_string(s) + "_";
      i.item[static_cast<std::size_t>(s)][0] = defineSprite(centredSpriteDef(stem + "0", kSize, kSize, 1, kGroup),
                                                            [p, stem](Canvas& c, int) { sharedDrawing(c, stem, p); });
      i.item[static_cast<std::size_t>(s)][1] =
          defineSprite(centredSpriteDef(stem + "1", kSize, kSize, 1, kGroup), [p, stem](Canvas& c, int) {
            // The drawing is fetched onto a separate canvas because paintUpgradedAround needs the
            // finished picture as an input beside the canvas it paints on.
            Canvas picture(c.width(), c.height());
            sharedDrawing(picture, stem, p);
            paintUpgradedAround(c, picture);
          });
    }
    i.marble = defineSprite(centredSpriteDef("spr_MysterySkinMarble", 128, 128, 1, kGroup), paintMarbleMystery);
    SpriteDef bomb = centredSpriteDef("spr_GlorpExplosive", kBallSize, kBallSize, kGlorpFrames, kGroup);
    bomb.mask = MaskKind::Circle;
    // The same circle as for the skins above, so the challenge's ball collides like them.
    bomb.maskLeft = bomb.xorigin - kGlorpRadius;
    bomb.maskTop = bomb.yorigin - kGlorpRadius;
    bomb.maskRight = bomb.xorigin + kGlorpRadius;
    bomb.maskBottom = bomb.yorigin + kGlorpRadius;
    i.explosive[0] = defineSprite(bomb, [](Canvas& c, int frame) { paintBallFrame(c, explosiveLook(), frame); });
    i.explosive[1] = defineSprite(
        centredSpriteDef("spr_GlorpExplosiveLauncher", kLauncherSize, kLauncherSize, kLauncherFrames, kGroup, 0),
        [](Canvas& c, int frame) { paintLauncherFrame(c, explosiveLauncherLook(), explosiveLook(), frame); });
    return i;
  }();
  return v;
}


// Setting this constant at start-up calls ids(), so the sprites are registered even if nothing has
// asked for one yet. Removing it as unused would delay the registration until the first lookup.
[[maybe_unused]] const bool kRegistered = (ids(), true);

}  // namespace

SpriteId ballSkin(int index, int which) {
  // Ball skins count from 1, so 0 and numbers past the table give kNoSprite instead of reading
  // outside it.
  if (index < 1 || index >= 21) return kNoSprite;
  return ids().ball[static_cast<std::size_t>(index)][which == 0 ? 0 : 1];
}

SpriteId itemSkin(int skin, int level) {
  // Item skins count from 0, unlike the ball skins. The level must be exactly 0 or 1, while
  // ballSkin() and explosive() take any value other than 0 as the launcher.
  if (skin < 0 || skin >= kItemSkins || (level != 0 && level != 1)) return kNoSprite;
  return ids().item[static_cast<std::size_t>(skin)][static_cast<std::size_t>(level)];
}

SpriteId marbleMystery() { return ids().marble; }

SpriteId explosive(int which) { return ids().explosive[which == 0 ? 0 : 1]; }

}  // namespace glorp::skin_art
