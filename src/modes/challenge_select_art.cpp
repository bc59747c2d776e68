/*
 * Paints the pictures of the challenge screen in code and hands them out as sprite ids. Each
 * painter draws one frame on a canvas whose size comes from the sprite's definition, and keeps no
 * state between calls. A static table ties painters to definitions the first time an accessor or
 * defineAll asks for it, so one call defines the whole set in a fixed order. Arrows, tier letters
 * and thumbnails share a painter per kind, told apart by a value their lambda holds. The thumbnail
 * pictures measure themselves as fractions of the canvas, so one painter serves both sizes.
 */
#include "modes/challenge_select_art.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/art/button_def.h"
#include "platform/art/kit.h"
#include "platform/canvas.h"
#include "platform/synth/sounds.h"
#include "platform/synth/synth.h"

namespace glorp::ch_art {

namespace {

namespace pal = art::pal;
constexpr double kPi = 3.14159265358979323846;
constexpr const char* kGroup = "TxGrp_Challenges";

// Both sizes go through paintThumb, which takes the canvas width as its unit; changing a number
// here rescales the picture without touching the thumbnail painters.
constexpr int kLargeThumb = 300, kSmallThumb = 128;
// The trial levels' colours, level 1..5 (as the game's table holds them).
constexpr int kLevelColour[] = {rgb(0, 204, 255), rgb(0, 255, 0), rgb(255, 174, 0), rgb(255, 0, 102), rgb(153, 0, 0)};
// The tier letters' colours, as their bursts have them.
constexpr int kTierColour[] = {rgb(255, 0, 0), rgb(255, 160, 64), rgb(255, 255, 0), rgb(0, 255, 0), rgb(0, 255, 255)};
// Read by tier - 1, as kTierColour is: tier 1 is a red D, tier 5 a cyan S. The two lists must keep
// the same order and length.
constexpr const char* kTierGlyph[] = {"D", "C", "B", "A", "S"};

SpriteDef pressable(const char* name, int w, int h, int frames, double m) {
  return art::buttonDef(name, w, h, frames, kGroup, m);
}

// Turns a frame number into the kit's button state. Idle is the fallback, so kGoIdle and any
// unknown frame look the same.
art::ButtonState goState(int frame) {
  switch (frame) {
    case kGoHover:
      return art::ButtonState::Hover;
    case kGoPressed:
      return art::ButtonState::Pressed;
    case kGoDisabled:
      return art::ButtonState::Disabled;
    default:
      return art::ButtonState::Idle;
  }
}

// Shifts a flat x, y, x, y list. The list is taken by value, so the caller's points stay as they
// were and can be used again. The i + 1 test leaves an odd last value alone and copes with an
// empty list. Example: {10, 20} moved by 3, -2 gives {13, 18}.
std::vector<double> moved(std::vector<double> xy, double dx, double dy) {
  for (std::size_t i = 0; i + 1 < xy.size(); i += 2) {
    xy[i] += dx;
    xy[i + 1] += dy;
  }
  return xy;
}

// ---------------------------------------------------------------- the screen

void paintScreen(Canvas& c, int frame) {
  // The panel leaves 14 on each side and 6 more below. At 920 by 640 it is 892 by 606 and runs
  // from y 14 to 620, so its centre is 317, 3 above the canvas middle. Painters that centre things
  // on such a panel take off the same 3.
  const double m = 14, w = c.width() - 2 * m, h = c.height() - 2 * m - 6;
  // Gold is tested first; the frames exclude each other, and everything but kBeaten and kAllBeaten
  // falls to the plain rim.
  const int rim = frame == kAllBeaten ? pal::kGold : frame == kBeaten ? pal::kGreen : pal::kPanelLight;
  art::paintPanel(c, m, m, w, h, pal::kPanelDark, 30);
  c.strokeRoundRect(m + 8, m + 8, w - 16, h - 16, 24, frame == kNotBeaten ? 4 : 8, rim, 0.95);
  c.strokeRoundRect(m + 22, m + 22, w - 44, h - 44, 16, 2, pal::kPanelLight, 0.5);
  // Rivets; a beaten page has them lit, a finished set has stars.
  for (double x : {m + 34.0, m + w - 34.0})
    for (double y : {m + 34.0, m + h - 34.0}) {
      if (frame == kAllBeaten)
        art::paintStar(c, x, y, 14, pal::kGold);
      else
        art::paintGlossyDisc(c, x, y, 8, frame == kBeaten ? pal::kGreen : pal::kGrey);
    }
  // Only the beaten look has the tick; the all-beaten look says it with gold and stars instead.
  if (frame == kBeaten) art::paintIcon(c, art::Icon::Check, m + w - 80, m + 64, 56, pal::kGreen);
}

// A soft glow in the middle and darker edges: the tile shows through it.
void paintBackdrop(Canvas& c, int) {
  // No opaque fill is laid down here, which is what lets the tile show. Positions are fractions of
  // the canvas, so kBgScale can change without moving the glows: at 480 by 270 the middle one sits
  // at 240, 148.5.
  const double w = c.width(), h = c.height();
  art::paintGlow(c, w * 0.5, h * 0.55, w * 0.42, pal::kPurple, 0.22);
  art::paintGlow(c, w * 0.2, h * 0.2, w * 0.2, pal::kPink, 0.1);
  art::paintGlow(c, w * 0.85, h * 0.8, w * 0.25, pal::kCyan, 0.1);
  c.fillRectVertical(0, h * 0.82, w, h * 0.18, rgb(20, 16, 44), rgb(10, 8, 24), 0.55);
}

// A repeating field of little trophies and pegs; the all-complete look turns it gold.
void paintTile(Canvas& c, int frame) {
  // The width stands for both sides, so the tile has to stay square.
  const double s = c.width();
  const bool gold = frame == 1;
  c.fillRect(0, 0, s, s, gold ? rgb(58, 40, 24) : rgb(30, 22, 64));
  const int spot = gold ? rgb(120, 86, 30) : rgb(46, 38, 96);
  // Each corner circle is cut to a quarter by the canvas edge. Laid side by side, four tiles join
  // their quarters into one whole peg, so all four corners need the same radius and colour or a
  // seam shows.
  for (double x : {0.0, s})
    for (double y : {0.0, s}) c.fillCircle(x, y, s * 0.09, spot);
  c.fillCircle(s / 2, s / 2, s * 0.06, spot);
  // A small cup in two of the quarters, a star in the others.
  const int cup = gold ? rgb(150, 110, 40) : rgb(54, 46, 112);
  // At 160 pixels the cups stand at 40, 120 and 120, 40; the stars below take the other diagonal.
  // Both stay clear of the edges, so nothing but the corner pegs crosses from tile to tile.
  for (auto [cx, cy] : {std::array{s * 0.25, s * 0.75}, std::array{s * 0.75, s * 0.25}}) {
    c.fillRoundRect(cx - s * 0.08, cy - s * 0.09, s * 0.16, s * 0.1, s * 0.04, cup);
    c.fillRect(cx - s * 0.015, cy, s * 0.03, s * 0.06, cup);
    c.fillRoundRect(cx - s * 0.06, cy + s * 0.055, s * 0.12, s * 0.03, s * 0.01, cup);
  }
  for (auto [cx, cy] : {std::array{s * 0.25, s * 0.25}, std::array{s * 0.75, s * 0.75}})
    c.fillPolygon(art::starPoints(cx, cy, s * 0.07, 0.45, 5), cup);
}

void paintTitle(Canvas& c, int) {
  const double m = 14;
  art::paintPanel(c, m, m, c.width() - 2 * m, c.height() - 2 * m - 6, pal::kPanel, 30);
  c.fillRoundRect(m + 12, m + 10, c.width() - 2 * m - 24, 10, 5, pal::kPanelLight, 0.7);
  for (double side : {-1.0, 1.0}) {
    // The trophies sit 62 in from either end: on a 640 wide plate at x 62 and 578, which leaves
    // the middle free.
    const double x = c.width() / 2.0 + side * (c.width() / 2.0 - 62), y = c.height() / 2.0 - 3;
    // A little trophy at each end.
    art::layered(c, x - 26, y - 26, x + 26, y + 26, 52, art::Look{}, [&](Canvas& l, double ox, double oy) {
      // Shapes inside a layered callback add ox and oy to their canvas coordinates. One drawn
      // without them would slip out of place against the rest whenever the offset is not zero.
      l.fillRoundRect(x - 18 + ox, y - 22 + oy, 36, 24, 10, pal::kGold);
      l.fillRect(x - 4 + ox, y + oy, 8, 12, pal::kGold);
      l.fillRoundRect(x - 14 + ox, y + 10 + oy, 28, 8, 3, pal::kGoldDark);
    });
  }
}

// "Done it all": a round gold seal with a star and a ribbon.
void paintSticker(Canvas& c, int) {
  // The seal sits 10 above the middle to make room for the ribbon. At 200 by 220, r is 68 and cy
  // is 100, so the longest tail ends at 100 + 1.45 * 68 = 198.6, inside the layer's lower bound of
  // 202.
  const double cx = c.width() / 2.0, cy = c.height() / 2.0 - 10, r = c.width() * 0.34;
  art::layered(c, cx - r * 1.1, cy - r, cx + r * 1.1, cy + r * 1.5, r * 2, art::Look{}, [&](Canvas& l, double ox, double oy) {
    // The ribbon tails go down first, so the seal painted after them hides their upper ends.
    for (double side : {-1.0, 1.0}) {
      l.fillPolygon({cx + ox + side * r * 0.2, cy + oy, cx + ox + side * r * 0.75, cy + oy + r * 1.4,
                     cx + ox + side * r * 0.5, cy + oy + r * 1.25, cx + ox + side * r * 0.3, cy + oy + r * 1.45},
                    pal::kRed);
    }
    l.fillPolygon(moved(art::starPoints(cx, cy, r, 0.82, 16), ox, oy), pal::kGold);
    l.fillCircle(cx + ox, cy + oy, r * 0.74, pal::kGoldDark);
    l.fillCircle(cx + ox, cy + oy, r * 0.66, pal::kGold);
  });
  // The star and the text are painted after the layer, on top of the finished seal.
  art::paintStar(c, cx, cy - 2, r * 0.46, pal::kYellow);
  art::paintOutlinedText(c, cx, cy + r * 0.52, "100%", r * 0.24, kWhite);
}

// An arrow on a round button; `dir` 1 points right, -1 left.
void paintPageArrow(Canvas& c, int frame, double dir) {
  // Multiplying the offsets by dir mirrors the arrow about the centre, so both buttons share one
  // painter. At 110 wide, r is 41.8: the right arrow runs from about 34 to 78, the left one from
  // about 76 to 32.
  const double cx = c.width() / 2.0, cy = c.height() / 2.0 - 3, r = c.width() * 0.38;
  art::paintGlossyDisc(c, cx, cy, r, frame == 1 ? art::lighten(pal::kOrange, 0.25) : pal::kOrange);
  art::paintArrow(c, cx - dir * r * 0.5, cy, cx + dir * r * 0.55, cy, r * 0.42, kWhite);
}

void paintGo(Canvas& c, int frame) {
  const double m = 14, h = c.height() - 2 * m - 6;
  const art::ButtonState st = goState(frame);
  // Pressed keeps the idle green; what sets it apart is the state handed to paintButton.
  const int face = frame == kGoDisabled ? pal::kGrey : frame == kGoHover ? art::lighten(pal::kGreen, 0.2) : pal::kGreen;
  art::paintButton(c, m, m, c.width() - 2 * m, h, face, st, 26);
  // The icon's height is asked for with the same state as the button, so the icon stays on the
  // face when a state moves it.
  const double cy = art::buttonFaceCentreY(m, h, st);
  if (frame == kGoDisabled)
    art::paintIcon(c, art::Icon::Lock, c.width() - m - 40, cy, 36, pal::kInk);
  else
    art::paintIcon(c, art::Icon::Play, c.width() - m - 40, cy, 34, kWhite);
}

void paintLockedSign(Canvas& c, int) {
  const double m = 16, w = c.width() - 2 * m, h = c.height() - 2 * m - 6;
  art::paintPanel(c, m, m, w, h, pal::kPanel, 24);
  // Hazard stripes along the top.
  for (int i = 0; i < 14; ++i) {
    // Fourteen slanted stripes share the width less 20 at each end. At 420 wide, w is 388 and the
    // step 348 / 14, about 24.9, so a 14 wide stripe leaves a gap of about 11. Even stripes are
    // yellow, odd ones ink.
    const double x = m + 20 + i * (w - 40) / 14;
    c.fillPolygon({x, m + 14, x + 14, m + 14, x + 4, m + 34, x - 10, m + 34}, i % 2 ? pal::kInk : pal::kYellow, 0.85);
  }
  art::paintIcon(c, art::Icon::Lock, c.width() / 2.0, m + h * 0.42, h * 0.42, pal::kGold);
}

// The trials panel is white so each level tints it; the inner sheet stays light.
void paintTrialsPanel(Canvas& c, int) {
  // Everything here is white or grey on purpose: a coloured part would mix with the level's tint.
  const double m = 14, w = c.width() - 2 * m, h = c.height() - 2 * m - 6;
  art::paintPanel(c, m, m, w, h, rgb(235, 235, 235), 34);
  c.strokeRoundRect(m + 10, m + 10, w - 20, h - 20, 26, 5, kWhite, 0.9);
  for (double x : {m + 30.0, m + w - 30.0}) c.fillCircle(x, m + 30, 7, rgb(170, 170, 170));
}

void paintTrialsInner(Canvas& c, int) {
  const double m = 6;
  c.fillRoundRect(m, m, c.width() - 2 * m, c.height() - 2 * m, 22, rgb(250, 248, 240), 0.96);
  c.strokeRoundRect(m, m, c.width() - 2 * m, c.height() - 2 * m, 22, 3, pal::kInk, 0.6);
  // `rows` is a double, so the step is not cut to a whole number. At 760 high it is (760 - 12 -
  // 24) / 5 = 144.8, and the loop draws the four lines between the rows, the first at 162.8. The
  // outer edges get none.
  const double rows = 5, top = m + 12, step = (c.height() - 2 * m - 24) / rows;
  for (int i = 1; i < rows; ++i) c.line(m + 20, top + i * step, c.width() - m - 20, top + i * step, 2, rgb(200, 196, 186));
}

// Points right as painted. Idle is a light grey and hover pure white, so after tinting the hover
// frame shows the colour at full strength and the idle one a little dimmer.
void paintLevelArrow(Canvas& c, int frame) {
  const double cx = c.width() / 2.0, cy = c.height() / 2.0 - 2, s = c.width() * 0.36;
  const int face = frame == 1 ? kWhite : rgb(214, 214, 214);
  art::layered(c, cx - s, cy - s, cx + s, cy + s, s * 2, art::Look{}, [&](Canvas& l, double ox, double oy) {
    l.fillPolygon({cx - s * 0.7 + ox, cy - s + oy, cx + s + ox, cy + oy, cx - s * 0.7 + ox, cy + s + oy, cx - s * 0.3 + ox,
                   cy + oy},
                  face);
  });
}

// `tier` must be 1..5, as it indexes both tier lists without a check; the loop that defines the
// letters keeps to that range.
void paintLetter(Canvas& c, int frame, int tier) {
  const double cx = c.width() / 2.0, cy = c.height() / 2.0 - 2, r = c.width() * 0.4;
  const int colour = kTierColour[tier - 1];
  if (frame == 1) art::paintGlow(c, cx, cy, r * 1.2, colour, 0.5);
  // The waiting letter keeps a trace of its tier's colour, mostly washed out and darkened, while
  // the lit one has it in full over a glow painted first.
  art::paintGlossyDisc(c, cx, cy, r, frame == 1 ? colour : art::darken(art::desaturate(colour, 0.7), 0.45));
  art::paintOutlinedText(c, cx, cy + 1, kTierGlyph[tier - 1], r * 1.05, frame == 1 ? kWhite : pal::kTextDim);
}

// ---------------------------------------------------------------- thumbnails

// The card every thumbnail stands on: a coloured field with a light rim. `s` is its size
// and `f` the wobble frame, which tips the picture a little.
struct Card {
  // A reference to the canvas being painted, so a Card is good for one paint call and must not be
  // kept.
  Canvas& c;
  double s;
  int f;
  // Frame 0 is centred, frame 1 goes 1% right, frame 2 goes 1% left and 1.2% down. On the 300
  // pixel card that is 3 pixels sideways and 3.6 down. Small thumbnails have one frame and so
  // never move.
  double cx() const { return s / 2 + (f == 1 ? s * 0.01 : f == 2 ? -s * 0.01 : 0); }
  double cy() const { return s / 2 + (f == 2 ? s * 0.012 : 0); }
  // Turns a fraction of the card into pixels: u(0.26) is 78 on the large card and 33.28 on the
  // small one. A bare pixel number would look different on the two sizes.
  double u(double k) const { return s * k; }
};

// The field is placed from the card's edges, not from cx() and cy(), so it stands still while the
// picture on it wobbles.
void card(Card& k, int colour) {
  const double m = k.u(0.06);
  art::paintPanel(k.c, m, m, k.s - 2 * m, k.s - 2 * m - k.u(0.02), colour, k.u(0.12));
  art::paintGlow(k.c, k.s * 0.5, k.s * 0.45, k.s * 0.36, art::lighten(colour, 0.5), 0.35);
}

// Ring and bar are each drawn twice, wide in ink and then narrower in red, which leaves a dark
// edge: at 300 pixels 15 under 9.6, so 2.7 on each side. The bar reaches 0.7 r both ways, about
// 0.99 r along the diagonal, so its ends meet the ring.
void noSign(Card& k, double cx, double cy, double r) {
  k.c.strokeCircle(cx, cy, r, k.u(0.05), pal::kInk);
  k.c.strokeCircle(cx, cy, r, k.u(0.032), pal::kRed);
  const double d = r * 0.7;
  k.c.line(cx - d, cy - d, cx + d, cy + d, k.u(0.05), pal::kInk);
  k.c.line(cx - d, cy - d, cx + d, cy + d, k.u(0.032), pal::kRed);
}

void box(Card& k, double cx, double cy, double size, int colour, const char* mark) {
  art::layered(k.c, cx - size / 2, cy - size / 2, cx + size / 2, cy + size / 2, size, art::Look{},
               [&](Canvas& l, double ox, double oy) {
                 l.fillRoundRect(cx - size / 2 + ox, cy - size / 2 + oy, size, size, size * 0.14, colour);
                 l.fillRect(cx - size * 0.08 + ox, cy - size / 2 + oy, size * 0.16, size, art::darken(colour, 0.25));
               });
  art::paintOutlinedText(k.c, cx, cy, mark, size * 0.62, kWhite);
}

void ball(Card& k, double cx, double cy, double r, int colour) {
  art::paintGlossyDisc(k.c, cx, cy, r, colour);
  // The pupils are nudged right and down by 0.04 r on both sides, so the two eyes look the same
  // way.
  for (double side : {-1.0, 1.0}) {
    k.c.fillCircle(cx + side * r * 0.32, cy - r * 0.12, r * 0.17, kWhite);
    k.c.fillCircle(cx + side * r * 0.32 + r * 0.04, cy - r * 0.08, r * 0.08, pal::kInk);
  }
}

// An item in its slot: a rounded frame with a gem inside.
void itemSlot(Card& k, double cx, double cy, double size, int gem, int frame, double alpha = 1) {
  k.c.fillRoundRect(cx - size / 2, cy - size / 2, size, size, size * 0.18, pal::kPanelDark, alpha);
  k.c.strokeRoundRect(cx - size / 2, cy - size / 2, size, size, size * 0.18, k.u(0.02), frame, alpha);
  // `alpha` fades the slot's field and rim but not the gem, which only loses its shadow when the
  // slot is drawn fainter than full.
  art::paintGlossyDisc(k.c, cx, cy, size * 0.28, gem, art::Look{.shadow = alpha >= 1});
}

// 0: every offer a mystery box.
void thumbMystery(Card& k) {
  card(k, rgb(120, 70, 200));
  const double b = k.u(0.26);
  box(k, k.cx() - k.u(0.2), k.cy() + k.u(0.14), b, pal::kPurple, "?");
  box(k, k.cx() + k.u(0.2), k.cy() + k.u(0.14), b, pal::kPink, "?");
  box(k, k.cx(), k.cy() - k.u(0.16), b, pal::kOrange, "?");
}

// 1: the reroll arrows, struck out.
void thumbNoReroll(Card& k) {
  card(k, rgb(60, 120, 200));
  const double cx = k.cx(), cy = k.cy(), r = k.u(0.22);
  art::layered(k.c, cx - r * 1.3, cy - r * 1.3, cx + r * 1.3, cy + r * 1.3, r * 2, art::Look{}, [&](Canvas& l, double ox, double oy) {
    // Two arcs of 140 degrees leave gaps of 40 at the left and right, where the arrowheads go. The
    // last argument keeps each arc an open line.
    l.strokePolygon(moved(art::arcPoints(cx, cy, r, 200, 340), ox, oy), k.u(0.06), pal::kGreen, 1, false);
    l.strokePolygon(moved(art::arcPoints(cx, cy, r, 20, 160), ox, oy), k.u(0.06), pal::kGreen, 1, false);
    // The angles where the two arcs end, in radians, since the arcs are given in degrees and
    // std::cos is not.
    const double a1 = 340 * kPi / 180, a2 = 160 * kPi / 180, t = k.u(0.07);
    for (double a : {a1, a2}) {
      const double px = cx + std::cos(a) * r + ox, py = cy + std::sin(a) * r + oy;
      // The direction of travel at that point of the circle: the radius turned a quarter. The head
      // spreads t to both sides along the radius and 1.4 t forward along this, so both arrows turn
      // the same way round.
      const double dx = -std::sin(a), dy = std::cos(a);
      l.fillPolygon({px - std::cos(a) * t, py - std::sin(a) * t, px + std::cos(a) * t, py + std::sin(a) * t,
                     px + dx * t * 1.4, py + dy * t * 1.4},
                    pal::kGreen);
    }
  });
  noSign(k, cx, cy, r * 1.45);
}

// 2: a coin under a cap of 10.
void thumbPoverty(Card& k) {
  card(k, rgb(70, 150, 90));
  const double cx = k.cx(), cy = k.cy() + k.u(0.08);
  art::paintCoin(k.c, cx - k.u(0.12), cy + k.u(0.08), k.u(0.12), 0.2);
  art::paintCoin(k.c, cx + k.u(0.1), cy + k.u(0.1), k.u(0.12), 0.6);
  // The front coin comes last, so it overlaps the two behind it.
  art::paintCoin(k.c, cx, cy - k.u(0.04), k.u(0.15), 0);
  // The bar is placed from the card and stays still; the coins and the plate take their x from the
  // wobbling centre, so they sway under it.
  k.c.fillRoundRect(k.u(0.14), k.u(0.14), k.u(0.72), k.u(0.05), k.u(0.02), pal::kRed);
  art::paintNumberPlate(k.c, cx - k.u(0.17), k.u(0.1), k.u(0.34), k.u(0.16), "10", pal::kRed, kWhite);
}

// 3: a row of plain grey items, the rare purple one struck out.
void thumbCommons(Card& k) {
  card(k, rgb(120, 120, 140));
  // Slots 0.24 wide stand 0.27 apart, which leaves a gap of 0.03 between neighbours.
  const double sz = k.u(0.24), y = k.cy() + k.u(0.14);
  for (int i = -1; i <= 1; ++i) itemSlot(k, k.cx() + i * k.u(0.27), y, sz, rgb(220, 220, 228), rgb(200, 200, 210));
  itemSlot(k, k.cx(), k.cy() - k.u(0.16), sz, pal::kPurple, pal::kPurple);
  noSign(k, k.cx(), k.cy() - k.u(0.16), sz * 0.62);
}

// 4: an item wearing a countdown badge, a fuse lit above it.
void thumbExpiry(Card& k) {
  card(k, rgb(200, 90, 60));
  // Shifted left by 0.05 to give the badge on the right corner room inside the card.
  const double cx = k.cx() - k.u(0.05), cy = k.cy() + k.u(0.08), sz = k.u(0.42);
  itemSlot(k, cx, cy, sz, pal::kCyan, pal::kCyan);
  k.c.line(cx + sz * 0.1, cy - sz / 2, cx + sz * 0.3, cy - sz * 0.8, k.u(0.025), pal::kInk);
  art::paintStar(k.c, cx + sz * 0.32, cy - sz * 0.84, k.u(0.06), pal::kYellow, 6, 0.4);
  const double bx = cx + sz * 0.5, by = cy - sz * 0.42;
  art::paintGlossyDisc(k.c, bx, by, k.u(0.11), pal::kRed);
  art::paintOutlinedText(k.c, bx, by, "15", k.u(0.11), kWhite);
}

// 5: a shot brings back one heart; the second is struck out.
void thumbOneLife(Card& k) {
  card(k, rgb(210, 80, 120));
  ball(k, k.cx() - k.u(0.2), k.cy() + k.u(0.16), k.u(0.12), pal::kGreen);
  art::paintHeart(k.c, k.cx() + k.u(0.02), k.cy() - k.u(0.12), k.u(0.26));
  art::paintOutlinedText(k.c, k.cx() + k.u(0.02), k.cy() - k.u(0.12), "+1", k.u(0.1), kWhite);
  art::paintHeart(k.c, k.cx() + k.u(0.24), k.cy() + k.u(0.16), k.u(0.2), pal::kGrey);
  // The stroke's middle is 0.24, 0.16 from the centre, the very place of the grey heart; move one
  // and the other has to follow.
  k.c.line(k.cx() + k.u(0.14), k.cy() + k.u(0.06), k.cx() + k.u(0.34), k.cy() + k.u(0.26), k.u(0.04), pal::kInk);
}

// 6: a goal bar left short, and an item cracking.
void thumbMissCosts(Card& k) {
  card(k, rgb(90, 70, 160));
  const double l = k.u(0.16), w = k.u(0.68), y = k.u(0.2);
  k.c.fillRoundRect(l, y, w, k.u(0.08), k.u(0.04), pal::kPanelDark);
  // The bar is filled to 0.55 of its width while the goal mark stands at 0.9, so the shortfall is
  // plain to see.
  k.c.fillRoundRect(l, y, w * 0.55, k.u(0.08), k.u(0.04), pal::kYellow);
  k.c.line(l + w * 0.9, y - k.u(0.03), l + w * 0.9, y + k.u(0.11), k.u(0.02), kWhite);
  const double cx = k.cx(), cy = k.cy() + k.u(0.12), sz = k.u(0.36);
  itemSlot(k, cx, cy, sz, pal::kOrange, pal::kOrange);
  k.c.strokePolygon({cx - sz * 0.1, cy - sz / 2, cx + sz * 0.05, cy - sz * 0.15, cx - sz * 0.08, cy + sz * 0.05,
                     cx + sz * 0.12, cy + sz / 2},
                    k.u(0.025), pal::kInk, 1, false);
  art::paintOutlinedText(k.c, cx + sz * 0.55, cy - sz * 0.4, "-1", k.u(0.1), pal::kRed);
}

// 7: the ball as a bomb with a burning fuse.
void thumbBomb(Card& k) {
  card(k, rgb(70, 70, 80));
  const double cx = k.cx(), cy = k.cy() + k.u(0.06), r = k.u(0.24);
  art::paintGlossyDisc(k.c, cx, cy, r, rgb(60, 60, 70));
  k.c.fillRoundRect(cx + r * 0.35, cy - r * 1.05, r * 0.4, r * 0.3, r * 0.08, pal::kGrey);
  k.c.strokePolygon({cx + r * 0.55, cy - r * 1.05, cx + r * 0.8, cy - r * 1.4, cx + r * 1.1, cy - r * 1.3}, k.u(0.025),
                    rgb(190, 150, 90), 1, false);
  // The glow and the spark share the fuse's last point, 1.1 r right and 1.3 r up; a change to the
  // fuse must carry over to both.
  art::paintGlow(k.c, cx + r * 1.1, cy - r * 1.3, k.u(0.1), pal::kYellow, 0.9);
  art::paintStar(k.c, cx + r * 1.1, cy - r * 1.3, k.u(0.07), pal::kOrange, 8, 0.35);
  for (double side : {-1.0, 1.0}) k.c.fillCircle(cx + side * r * 0.32, cy - r * 0.1, r * 0.16, pal::kRed);
}

// 8: a perk chest, struck out.
void thumbNoPerks(Card& k) {
  card(k, rgb(160, 110, 50));
  const double cx = k.cx(), cy = k.cy() + k.u(0.04), w = k.u(0.44), h = k.u(0.32);
  art::layered(k.c, cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2, w, art::Look{}, [&](Canvas& l, double ox, double oy) {
    l.fillRoundRect(cx - w / 2 + ox, cy - h / 2 + oy, w, h, h * 0.25, rgb(150, 90, 40));
    l.fillRect(cx - w / 2 + ox, cy - h * 0.05 + oy, w, h * 0.1, pal::kGold);
    l.fillRoundRect(cx - w * 0.08 + ox, cy - h * 0.15 + oy, w * 0.16, h * 0.3, 4, pal::kGold);
  });
  art::paintStar(k.c, cx, cy - h * 0.85, k.u(0.08), pal::kCyan);
  // Taking off 0.04 undoes the chest's own offset, so the sign is centred on the card's middle and
  // its 0.33 radius takes in the chest and the star above it.
  noSign(k, cx, cy - k.u(0.04), k.u(0.33));
}

// 9: a launch, and the items behind it greyed out.
void thumbCrowded(Card& k) {
  card(k, rgb(60, 150, 160));
  const double sz = k.u(0.2), y = k.cy() + k.u(0.18);
  for (int i = -1; i <= 1; ++i) {
    itemSlot(k, k.cx() + i * k.u(0.24), y, sz, pal::kGrey, pal::kGrey, 0.7);
    art::paintOutlinedText(k.c, k.cx() + i * k.u(0.24) + sz * 0.3, y - sz * 0.4, "z", k.u(0.08), kWhite);
  }
  ball(k, k.cx(), k.cy() - k.u(0.27), k.u(0.1), pal::kGreen);
  // The arrow fits between the slots' top at 0.08 below the centre and the ball's lower edge at
  // 0.17 above it.
  art::paintArrow(k.c, k.cx(), k.cy() + k.u(0.02), k.cx(), k.cy() - k.u(0.13), k.u(0.05), pal::kYellow);
}

// Trial level 1..5: a shield in the level's colour with its number and five tier dots.
void thumbTrial(Card& k, int level) {
  // `level` has to be 1..5 here, as the list is read without a check.
  const int colour = kLevelColour[level - 1];
  card(k, art::darken(colour, 0.35));
  const double cx = k.cx(), cy = k.cy() - k.u(0.02), w = k.u(0.5), h = k.u(0.56);
  std::vector<double> shield = {cx - w / 2, cy - h / 2, cx + w / 2, cy - h / 2, cx + w / 2, cy,
                                cx,         cy + h / 2, cx - w / 2, cy};
  art::layered(k.c, cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2, w, art::Look{}, [&](Canvas& l, double ox, double oy) {
    l.fillPolygonVertical(moved(shield, ox, oy), art::lighten(colour, 0.3), art::darken(colour, 0.1));
  });
  art::paintOutlinedText(k.c, cx, cy - h * 0.06, std::to_string(level), h * 0.5, kWhite);
  // Dots go from 0.24 left to 0.24 right of the centre, in tier order. Their height is fixed on
  // the card, so they only sway sideways.
  for (int t = 0; t < 5; ++t)
    art::paintGlossyDisc(k.c, cx + (t - 2) * k.u(0.12), k.u(0.86), k.u(0.035), kTierColour[t],
                         art::Look{.outlineWidth = k.u(0.012), .shadow = false});
}

void paintThumb(Canvas& c, int frame, int entry) {
  // The canvas is taken to be square: its width alone sets the size.
  Card k{c, static_cast<double>(c.width()), frame};
  switch (entry) {
    case 0:
      thumbMystery(k);
      break;
    case 1:
      thumbNoReroll(k);
      break;
    case 2:
      thumbPoverty(k);
      break;
    case 3:
      thumbCommons(k);
      break;
    case 4:
      thumbExpiry(k);
      break;
    case 5:
      thumbOneLife(k);
      break;
    case 6:
      thumbMissCosts(k);
      break;
    case 7:
      thumbBomb(k);
      break;
    case 8:
      thumbNoPerks(k);
      break;
    case 9:
      thumbCrowded(k);
      break;
    // Entries 10..14 are trial levels 1..5, so entry 12 paints level 3. The defining loop passes
    // 0..14 and nothing else, which keeps the level in range.
    default:
      thumbTrial(k, entry - 9);
      break;
  }
}

struct Table {
  SpriteId screen, backdrop, tile, title, sticker, pageNext, pageBack, go, locked, panel, inner, levelArrow;
  std::array<SpriteId, 5> letters{};
  std::array<SpriteId, kThumbnails> small{}, large{};
};

const Table& table() {
  // The lambda runs once, on the first call, and later calls get the same table back. The ids
  // follow from calls made in this order, so adding or moving a definition can change the numbers
  // of those after it.
  static const Table t = [] {
    Table o;
    o.screen = defineSprite(centredSpriteDef("spr_CHScreen_L", 920, 640, 3, kGroup, 0), paintScreen);
    o.backdrop = defineSprite({.name = "spr_ChallengesBG_L", .width = 1920 / kBgScale, .height = 1080 / kBgScale,
                               .speed = 0, .group = kGroup},
                              paintBackdrop);
    // Speed 0 because the two frames are two looks to choose from, not an animation.
    o.tile = defineSprite({.name = "spr_ChallengesBGTile", .width = 160, .height = 160, .frames = 2, .speed = 0,
                           .group = kGroup},
                          paintTile);
    o.title = defineSprite(centredSpriteDef("spr_ChallengesTxt_L", 640, 120, 1, kGroup, 0), paintTitle);
    o.sticker = defineSprite(centredSpriteDef("spr_ChallengesSticker", 200, 220, 1, kGroup, 0), paintSticker);
    o.pageNext = defineSprite(pressable("spr_ChPageNext_L", 110, 110, 2, 14),
                              [](Canvas& c, int f) { paintPageArrow(c, f, 1); });
    o.pageBack = defineSprite(pressable("spr_CHPageBack_L", 110, 110, 2, 14),
                              [](Canvas& c, int f) { paintPageArrow(c, f, -1); });
    o.go = defineSprite(pressable("spr_CHGoBtn_L", 280, 116, 4, 14), paintGo);
    o.locked = defineSprite(centredSpriteDef("spr_GlorpTrialsLocked", 420, 300, 1, kGroup, 0), paintLockedSign);
    // The panel reaches further left than right of its place: the rows' letters stand there
    // and their texts keep inside the screen's right edge.
    SpriteDef panel = centredSpriteDef("spr_GlorpTrialsPanel", 460, 900, 1, kGroup, 0);
    // The centred origin would be 230; 240 puts 240 pixels left of the panel's place and 220 right
    // of it.
    panel.xorigin = 240;
    o.panel = defineSprite(panel, paintTrialsPanel);
    SpriteDef inner = centredSpriteDef("spr_GlorpTrialsPanelInner", 430, 760, 1, kGroup, 0);
    // Also 10 past its centre of 215, the same shift as the panel's, so the sheet stays in the
    // middle of the panel when both are drawn at one place.
    inner.xorigin = 225;
    o.inner = defineSprite(inner, paintTrialsInner);
    o.levelArrow = defineSprite(pressable("spr_GlorpTrialsArrow", 90, 90, 2, 10), paintLevelArrow);
    for (int tier = 1; tier <= 5; ++tier)
      o.letters[static_cast<std::size_t>(tier - 1)] =
          defineSprite(centredSpriteDef("spr_GlorpTrialLetter" + std::to_string(tier), 64, 64, 2, kGroup, 0),
                       [tier](Canvas& c, int f) { paintLetter(c, f, tier); });
    // `e` is captured by value, so each painter keeps its own entry after the loop has moved on.
    for (int e = 0; e < kThumbnails; ++e) {
      const auto i = static_cast<std::size_t>(e);
      o.small[i] = defineSprite(centredSpriteDef("spr_ChallengeTN_" + std::to_string(e), kSmallThumb, kSmallThumb, 1, kGroup, 0),
                                [e](Canvas& c, int f) { paintThumb(c, f, e); });
      o.large[i] = defineSprite(centredSpriteDef("spr_ChallengeTN_UP_" + std::to_string(e), kLargeThumb, kLargeThumb,
                                                 kThumbWobbleFrames, kGroup, 0),
                                [e](Canvas& c, int f) { paintThumb(c, f, e); });
    }
    return o;
  }();
  return t;
}

// Any entry outside 0..14 gives kNoSprite. The test comes before the cast, since a negative number
// would turn into a huge index.
SpriteId entryOf(const std::array<SpriteId, kThumbnails>& list, int entry) {
  return entry >= 0 && entry < kThumbnails ? list[static_cast<std::size_t>(entry)] : kNoSprite;
}

}  // namespace

SpriteId screen() { return table().screen; }
SpriteId backdrop() { return table().backdrop; }
SpriteId bgTile() { return table().tile; }
SpriteId title() { return table().title; }
SpriteId sticker() { return table().sticker; }
SpriteId pageNext() { return table().pageNext; }
SpriteId pageBack() { return table().pageBack; }
SpriteId goButton() { return table().go; }
SpriteId lockedSign() { return table().locked; }
SpriteId trialsPanel() { return table().panel; }
SpriteId trialsInner() { return table().inner; }
SpriteId levelArrow() { return table().levelArrow; }
SpriteId trialLetter(int tier) {
  // Tiers count from 1 and the array from 0, so tier 5 reads slot 4; anything outside 1..5 gives
  // kNoSprite.
  return tier >= 1 && tier <= 5 ? table().letters[static_cast<std::size_t>(tier - 1)] : kNoSprite;
}
SpriteId thumbSmall(int entry) { return entryOf(table().small, entry); }
SpriteId thumbLarge(int entry) { return entryOf(table().large, entry); }
// Building the table is the whole point, so the result is dropped. A second call defines nothing
// again.
void defineAll() { (void)table(); }

GLORP_LAZY_SOUND(goSound, "snd_CHGo", [] { return synth::fanfare(2); })

}  // namespace glorp::ch_art
