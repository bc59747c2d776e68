/*
 * Draws the animated coats that mark enchanted pegs, the worn looks they take afterwards, a few
 * effect sprites and the cue sounds, all from code. A table maps each kind to colours and a motif;
 * painters layer body, motif and middle from it for a given frame. Accessors in ench_spr and
 * ench_snd register a sprite or sound on first call and hand back the same id afterwards. A static
 * initialiser at the end calls them, so registration happens before main rather than on first use
 * in play.
 */
#include "perks/enchant_art.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/art/kit.h"
#include "platform/canvas.h"
#include "platform/synth/sounds.h"
#include "platform/synth/synth.h"

namespace glorp {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr const char* kGroup = "TxGrp_PegsItems";
constexpr int kSize = 84;
// Half of kSize, so polar offsets from it spread evenly. The furthest motif points reach kBody + 6
// = 41, one pixel inside the 84-pixel frame.
constexpr double kC = 42;       // centre
constexpr double kBody = 35;    // the coat's outer edge, the peg's size
constexpr double kMiddle = 21;  // the calm middle the number sits on
namespace pal = art::pal;
// Kinds 21..37 are gems and 38..43 rocks. spent() picks its shared sprites by these bounds, so
// they must move along with the rows of coats().
constexpr int kFirstGem = 21, kFirstRock = 38;

// Chooses the case in paintMotif, and for a few values also the matte body in paintBody. The
// switch has no default, so a new value draws no motif until it gets a case.
enum class Motif {
  Nugget, Rock, Drops, Crosshair, Minus, Orbits, Swirl, Husk, Stripes, Puffer, Nucleus, Spikes,
  Circuit, Smiles, Mutant, Eyes, Slime, Snow, Mask, Brick, Gem, Stone
};

// One row of the kind table. Gem rows leave accent at 0, because their facets are shades of base
// alone.
struct Coat {
  int base, accent;
  Motif motif;
  // Turns the glow and the rim of the middle red, whatever the coat's own colours are.
  bool hostile = false;
};

// Kinds 0..43. Helpful kinds bright, hostile ones dark with red, gems faceted, rocks matte.
const std::array<Coat, 44>& coats() {
  // The row index is the kind, so rows can't be reordered freely. Row 0 only keeps the numbering
  // aligned: look() registers from kind 1. The table sits inside a function so that it is built on
  // first use, whenever that comes.
  static const std::array<Coat, 44> c = {{
      {0, 0, Motif::Nugget},
      {rgb(255, 196, 40), rgb(255, 244, 170), Motif::Nugget},
      {rgb(112, 98, 86), rgb(60, 50, 44), Motif::Rock, true},
      {rgb(40, 140, 255), rgb(170, 230, 255), Motif::Drops},
      {rgb(90, 130, 60), rgb(210, 255, 120), Motif::Crosshair},
      {rgb(120, 10, 24), rgb(255, 70, 80), Motif::Minus, true},
      {rgb(40, 200, 230), rgb(220, 255, 255), Motif::Orbits},
      {rgb(240, 60, 200), rgb(120, 255, 90), Motif::Swirl},
      {rgb(130, 100, 60), rgb(60, 36, 20), Motif::Husk, true},
      {rgb(255, 110, 20), rgb(255, 240, 60), Motif::Stripes},
      {rgb(250, 220, 80), rgb(255, 140, 40), Motif::Puffer},
      {rgb(70, 210, 110), rgb(240, 255, 200), Motif::Nucleus},
      {rgb(36, 30, 40), rgb(230, 40, 50), Motif::Spikes, true},
      {rgb(20, 90, 60), rgb(120, 255, 170), Motif::Circuit, true},
      {rgb(255, 220, 50), rgb(60, 40, 10), Motif::Smiles},
      {rgb(140, 230, 40), rgb(80, 20, 120), Motif::Mutant},
      {rgb(150, 70, 230), rgb(255, 200, 255), Motif::Eyes},
      {rgb(120, 200, 60), rgb(200, 255, 120), Motif::Slime},
      {rgb(170, 220, 255), rgb(255, 255, 255), Motif::Snow, true},
      {rgb(44, 44, 56), rgb(240, 60, 60), Motif::Mask, true},
      {rgb(180, 70, 50), rgb(230, 200, 180), Motif::Brick},
      {rgb(230, 20, 60), 0, Motif::Gem},    // ruby
      {rgb(150, 20, 40), 0, Motif::Gem},    // garnet
      {rgb(30, 70, 230), 0, Motif::Gem},    // sapphire
      {rgb(20, 190, 90), 0, Motif::Gem},    // emerald
      {rgb(160, 80, 220), 0, Motif::Gem},   // amethyst
      {rgb(250, 200, 40), 0, Motif::Gem},   // citrine
      {rgb(255, 150, 40), 0, Motif::Gem},   // topaz
      {rgb(220, 230, 240), 0, Motif::Gem},  // opal
      {rgb(60, 170, 100), 0, Motif::Gem},   // aventurine
      {rgb(230, 250, 255), 0, Motif::Gem},  // diamond
      {rgb(60, 60, 80), 0, Motif::Gem},     // black diamond
      {rgb(255, 215, 90), 0, Motif::Gem},   // golden diamond
      {rgb(20, 140, 110), 0, Motif::Gem},   // malachite
      {rgb(240, 90, 150), 0, Motif::Gem},   // tourmaline
      {rgb(80, 200, 230), 0, Motif::Gem},   // zircon
      {rgb(170, 220, 50), 0, Motif::Gem},   // peridot
      {rgb(230, 140, 30), 0, Motif::Gem},   // amber
      {rgb(40, 38, 42), rgb(80, 76, 80), Motif::Stone},     // coal
      {rgb(90, 100, 110), rgb(60, 66, 74), Motif::Stone},   // slate
      {rgb(200, 170, 60), rgb(150, 120, 40), Motif::Stone}, // fool's gold
      {rgb(235, 232, 220), rgb(200, 196, 184), Motif::Stone},  // chalk
      {rgb(220, 210, 60), rgb(170, 160, 30), Motif::Stone},    // sulfur
      {rgb(210, 160, 110), rgb(170, 120, 80), Motif::Stone},   // sandstone
  }};
  return c;
}

double rad(double deg) { return deg * kPi / 180; }
// Polar to canvas, in degrees. Since y grows downwards, positive angles run clockwise and -90 is
// the top: radius 35 at -90 gives (42, 7), radius 28 at 0 gives (70, 42).
double px(double r, double deg) { return kC + r * std::cos(rad(deg)); }
double py(double r, double deg) { return kC + r * std::sin(rad(deg)); }

// One turn of the loop, 0..1.
double phase(int frame) { return static_cast<double>(frame) / ench_spr::kFrames; }

// Calls at(x, y, angle) for n points spaced 360/n degrees apart. Turning the ring by t times that
// same spacing closes the loop: five points turned by t * 72 end where their neighbours began, so
// the last frame runs into the first without a jump.
void ring(int n, double r, double turnDeg, auto&& at) {
  for (int i = 0; i < n; ++i) {
    const double a = turnDeg + 360.0 * i / n;
    at(px(r, a), py(r, a), a);
  }
}

// Lays down the glow and then the disc, the base that the motif is drawn over. The glow breathes
// once per loop, with alpha 0.35..0.65 on hostile coats and 0.25..0.55 on the others; Stone coats
// that aren't hostile get none.
void paintBody(Canvas& c, const Coat& k, int frame) {
  const double t = phase(frame);
  const double pulse = 0.5 + 0.5 * std::sin(t * 2 * kPi);
  // Hostile is tested first, so it wins over the motif. In the last branch an accent of 0 means
  // none, and the glow takes the base colour, as it does for gems.
  if (k.hostile)
    art::paintGlow(c, kC, kC, 41, rgb(255, 40, 40), 0.35 + 0.3 * pulse);
  else if (k.motif != Motif::Stone)
    art::paintGlow(c, kC, kC, 41, k.accent ? k.accent : k.base, 0.25 + 0.3 * pulse);
  art::Look look;
  look.outlineWidth = 4;
  // Matte coats get a flat disc with an ink rim; the rest get the glossy one. The outline is 4
  // wide either way, so pegs keep the same weight.
  if (k.motif == Motif::Stone || k.motif == Motif::Rock || k.motif == Motif::Brick || k.motif == Motif::Husk) {
    c.fillCircle(kC, kC, kBody, k.base);
    c.strokeCircle(kC, kC, kBody, 4, pal::kInk);
  } else {
    art::paintGlossyDisc(c, kC, kC, kBody, k.base, look);
  }
}

void paintMiddle(Canvas& c, const Coat& k) {
  // Dark enough on every coat that the white number, and the negative peg's pink one, read.
  const int mid = art::darken(k.base, 0.82);
  // Not quite opaque, so a trace of the motif still shows through beneath the number.
  c.fillCircle(kC, kC, kMiddle, mid, 0.92);
  c.strokeCircle(kC, kC, kMiddle, 2, k.hostile ? rgb(255, 60, 60) : art::lighten(k.base, 0.4), 0.8);
}

// Draws over the body and leaves the centre to paintMiddle, so shapes may run inwards past
// kMiddle. Movement comes from t alone, except for the Circuit lamps, which count frames.
void paintMotif(Canvas& c, const Coat& k, int frame) {
  const double t = phase(frame);
  const int ink = pal::kInk;
  // (35 + 21) / 2 = 28, which leaves 7 pixels on either side for the small shapes.
  const double mr = (kBody + kMiddle) / 2;  // the band between the middle and the edge
  switch (k.motif) {
    case Motif::Nugget:
      ring(5, mr, t * 72, [&](double x, double y, double) {
        c.fillCircle(x, y, 5.5, art::darken(k.base, 0.15));
        c.strokeCircle(x, y, 5.5, 1.5, ink);
        c.fillCircle(x - 1.5, y - 1.5, 2, k.accent);
      });
      // A lone star has no neighbour to step into, so it needs the full 360 degrees per loop.
      art::paintStar(c, px(30, -60 + 360 * t), py(30, -60 + 360 * t), 6, kWhite, 4, 0.35);
      break;
    case Motif::Rock:
    case Motif::Husk:
      for (int i = 0; i < 6; ++i) {
        const double a = 60.0 * i + 17;
        c.line(px(kMiddle, a), py(kMiddle, a), px(kBody - 2, a + 12), py(kBody - 2, a + 12), 2.5, k.accent);
      }
      ring(4, mr, 45, [&](double x, double y, double) { c.fillCircle(x, y, 3, art::lighten(k.base, 0.25)); });
      // The cracks and specks stand still; only this red rim moves, its alpha swinging between 0.3
      // and 0.7.
      c.strokeCircle(kC, kC, kBody - 3, 2, rgb(255, 40, 40), 0.3 + 0.4 * (0.5 + 0.5 * std::sin(t * 2 * kPi)));
      break;
    case Motif::Drops:
      ring(4, mr, t * 90, [&](double x, double y, double a) {
        c.fillPolygon(art::starPoints(x, y, 6, 0.99, 3, a + 90), k.accent);
        c.fillCircle(x, y + 1, 4.5, k.accent);
        c.strokeCircle(x, y + 1, 4.5, 1.2, ink);
      });
      // 4 * pi gives two beats per loop, the radius running between 2 and 6.
      c.fillCircle(kC, kC - kBody + 2, 4 + 2 * std::sin(t * 4 * kPi), rgb(255, 230, 80));
      break;
    case Motif::Crosshair: {
      const double a = t * 90;
      for (int i = 0; i < 4; ++i)
        c.line(px(kMiddle + 1, a + 90 * i), py(kMiddle + 1, a + 90 * i), px(kBody + 3, a + 90 * i),
               py(kBody + 3, a + 90 * i), 3, k.accent);
      c.strokeCircle(kC, kC, mr, 2, k.accent, 0.8);
      ring(6, mr + 3, -a, [&](double x, double y, double) { c.fillEllipse(x, y, 4, 2.5, rgb(50, 80, 30)); });
      break;
    }
    case Motif::Minus:
      ring(4, mr, t * 90, [&](double x, double y, double) {
        c.fillRoundRect(x - 6, y - 2.5, 12, 5, 2, k.accent);
        c.strokeRoundRect(x - 6, y - 2.5, 12, 5, 2, 1.2, ink);
      });
      break;
    case Motif::Orbits:
    case Motif::Nucleus:
      for (int i = 0; i < 3; ++i) {
        const double a = 60.0 * i + t * 120;
        c.strokeEllipse(kC, kC, kBody - 3, 10, 1.6, k.accent, 0.7);
        (void)a;
      }
      // Nucleus shows three dots and Orbits two. A full turn per loop closes for either count.
      ring(k.motif == Motif::Nucleus ? 3 : 2, mr + 2, t * 360, [&](double x, double y, double) {
        c.fillCircle(x, y, 4, k.accent);
        c.strokeCircle(x, y, 4, 1.2, ink);
      });
      break;
    case Motif::Swirl:
      // Three arms 120 degrees apart. Each sweeps 90 degrees while its radius grows from 22 to 35,
      // from just outside the middle to the rim.
      for (int i = 0; i < 3; ++i) {
        std::vector<double> arc;
        for (int s = 0; s <= 10; ++s) {
          const double a = t * 120 + 120.0 * i + s * 9;
          const double r = kMiddle + 1 + s * 1.3;
          arc.push_back(px(r, a));
          arc.push_back(py(r, a));
        }
        c.strokePolygon(arc, 3.5, i == 0 ? k.accent : i == 1 ? rgb(255, 240, 60) : rgb(90, 200, 255), 1, false);
      }
      break;
    case Motif::Stripes:
      ring(6, mr, t * 60, [&](double x, double y, double a) {
        c.fillPolygon(art::starPoints(x, y, 6, 0.99, 4, a + 45), k.accent);
      });
      c.strokeCircle(kC, kC, kBody - 2, 2, ink, 0.8);
      break;
    case Motif::Puffer:
      // The spines breathe between radius 36 and 40 while the star turns by one of its 14 points
      // per loop. The disc drawn next, radius 31, covers the star's inside, so the spines stay
      // visible only around it.
      c.fillPolygon(art::starPoints(kC, kC, kBody + 3 + std::sin(t * 2 * kPi) * 2, 0.86, 14, t * 360 / 14),
                    k.accent, 0.9);
      art::paintGlossyDisc(c, kC, kC, kBody - 4, k.base);
      c.fillCircle(px(mr, 200), py(mr, 200), 3.5, ink);
      break;
    case Motif::Spikes:
      c.fillPolygon(art::starPoints(kC, kC, kBody + 6, 0.72, 10, t * 36), k.accent);
      c.strokePolygon(art::starPoints(kC, kC, kBody + 6, 0.72, 10, t * 36), 1.5, ink);
      // Drawn after the star, so only the outer part of the spikes is left showing around a disc
      // of radius 29.
      c.fillCircle(kC, kC, kBody - 6, k.base);
      break;
    case Motif::Circuit:
      for (int i = 0; i < 6; ++i) {
        const double a = 60.0 * i;
        const double x1 = px(kMiddle, a), y1 = py(kMiddle, a), x2 = px(kBody - 4, a), y2 = py(kBody - 4, a);
        c.line(x1, y1, x2, y2, 2, k.accent, 0.8);
        // Moves the light one trace back per frame: frame 0 lights traces 0 and 4, frame 1 trace
        // 3, frame 2 trace 2, frame 3 traces 1 and 5.
        const bool lit = (frame + i) % 4 == 0;
        c.fillCircle(x2, y2, 3.2, lit ? kWhite : k.accent);
      }
      break;
    case Motif::Smiles:
      ring(4, mr, t * 90, [&](double x, double y, double) {
        c.fillCircle(x - 2.2, y - 1.5, 1.2, k.accent);
        c.fillCircle(x + 2.2, y - 1.5, 1.2, k.accent);
        std::vector<double> m;
        // Seven points from 20 to 158 degrees. With y growing downwards that arc lies below the
        // eyes and so reads as a smile. The ring's angle is ignored, which keeps the faces upright
        // as they travel.
        for (int s = 0; s <= 6; ++s) {
          const double a = 20 + s * 23.0;
          m.push_back(x + 4 * std::cos(rad(a)));
          m.push_back(y + 4 * std::sin(rad(a)));
        }
        c.strokePolygon(m, 1.4, k.accent, 1, false);
      });
      break;
    case Motif::Mutant:
      ring(3, mr, t * 120, [&](double x, double y, double) {
        c.fillCircle(x, y, 5, kWhite);
        c.fillCircle(x, y, 2.5, k.accent);
        c.strokeCircle(x, y, 5, 1.2, ink);
      });
      // Starts 60 degrees on, so the rim dots sit midway between the three eyes and keep that gap
      // as both rings turn together.
      ring(3, kBody - 2, 60 + t * 120, [&](double x, double y, double) { c.fillCircle(x, y, 3, rgb(200, 255, 60)); });
      break;
    case Motif::Eyes:
      ring(3, mr, t * 120, [&](double x, double y, double) {
        c.fillEllipse(x, y, 6, 3.5, k.accent);
        c.fillCircle(x, y, 2, ink);
        c.strokeEllipse(x, y, 6, 3.5, 1.2, ink);
      });
      break;
    case Motif::Slime:
      // Five drips along the lower rim, at 40 to 140 degrees, each 4 to 8 long. The i * 0.2 offset
      // spreads them evenly over one cycle, so they never stretch in unison.
      for (int i = 0; i < 5; ++i) {
        const double a = 40 + 25.0 * i;
        const double len = 4 + 4 * (0.5 + 0.5 * std::sin((t + i * 0.2) * 2 * kPi));
        const double x = px(kBody - 3, a), y = py(kBody - 3, a);
        c.fillRoundRect(x - 2.5, y - 2, 5, len + 2, 2.5, k.accent);
        c.fillCircle(x, y + len, 3, k.accent);
      }
      ring(3, mr, -t * 120, [&](double x, double y, double) { c.fillCircle(x, y, 3, k.accent, 0.9); });
      break;
    case Motif::Snow:
      c.strokeCircle(kC, kC, kBody - 2, 3, kWhite, 0.7);
      ring(5, mr, t * 72, [&](double x, double y, double) {
        // Three crossing strokes 60 degrees apart make a six-armed flake.
        for (int i = 0; i < 3; ++i) {
          const double a = 60.0 * i;
          c.line(x - 4 * std::cos(rad(a)), y - 4 * std::sin(rad(a)), x + 4 * std::cos(rad(a)),
                 y + 4 * std::sin(rad(a)), 1.5, k.accent);
        }
      });
      c.fillEllipse(kC - 12, kC - 24, 8, 4, kWhite, 0.6);
      break;
    case Motif::Mask:
      c.fillRoundRect(kC - kBody + 3, kC - 14, 2 * kBody - 6, 10, 5, pal::kInk);
      c.fillCircle(kC - 12, kC - 9, 3, k.accent);
      c.fillCircle(kC + 12, kC - 9, 3, k.accent);
      ring(3, mr + 1, 90 + t * 120, [&](double x, double y, double) {
        c.fillCircle(x, y, 3.5, rgb(255, 200, 40));
        c.strokeCircle(x, y, 3.5, 1, ink);
      });
      break;
    case Motif::Brick:
      for (int row = 0; row < 5; ++row) {
        const double y = kC - kBody + 8 + row * 14;
        c.line(kC - kBody, y, kC + kBody, y, 2, k.accent, 0.8);
        for (int col = 0; col < 5; ++col) {
          // Odd rows shift by 7, close to half of the 16-pixel brick, so the joints are staggered.
          const double x = kC - kBody + (row % 2 ? 7 : 0) + col * 16;
          c.line(x, y - 14, x, y, 2, k.accent, 0.8);
        }
      }
      // The courses run across the rim that paintBody drew, so the rim is stroked again on top.
      c.strokeCircle(kC, kC, kBody, 4, pal::kInk);
      break;
    case Motif::Gem: {
      const int light = art::lighten(k.base, 0.45), dark = art::darken(k.base, 0.35);
      for (int i = 0; i < 8; ++i) {
        // Eight wedges of 45 degrees, the first centred on 0. Because the count is even, light and
        // dark alternate all the way round without two equal neighbours meeting.
        const double a0 = 45.0 * i - 22.5, a1 = a0 + 45;
        const std::vector<double> facet = {px(kMiddle, a0), py(kMiddle, a0), px(kBody - 1, a0), py(kBody - 1, a0),
                                           px(kBody - 1, a1), py(kBody - 1, a1), px(kMiddle, a1), py(kMiddle, a1)};
        c.fillPolygon(facet, i % 2 ? light : dark, 0.85);
        c.strokePolygon(facet, 1, art::lighten(k.base, 0.7), 0.7);
      }
      art::paintStar(c, px(kBody - 8, -45 + 360 * t), py(kBody - 8, -45 + 360 * t), 5, kWhite, 4, 0.3);
      break;
    }
    case Motif::Stone:
      for (int i = 0; i < 9; ++i) {
        const double a = 40.0 * i + 11;
        // Radii cycle through 25, 28 and 31 and sizes through 2 and 3, which breaks up the even
        // 40-degree spacing with the same result on each frame.
        c.fillCircle(px(mr + (i % 3 - 1) * 3, a), py(mr + (i % 3 - 1) * 3, a), 2 + i % 2, k.accent);
      }
      c.strokeCircle(kC, kC, mr, 1.5, art::darken(k.base, 0.2), 0.2 + 0.15 * std::sin(t * 2 * kPi));
      break;
  }
}

// The middle has to come last: it covers whatever the motif drew across the centre, where the
// number goes. The kind isn't range-checked here; look() passes 1..43.
void paintCoat(Canvas& c, int kind, int frame) {
  const Coat& k = coats()[static_cast<std::size_t>(kind)];
  paintBody(c, k, frame);
  paintMotif(c, k, frame);
  paintMiddle(c, k);
}

// A fired first-hit kind: its coat drained grey, with a small mark of what it did.
void paintSpent(Canvas& c, int kind, int frame) {
  // A copy, not a reference, because the colours are changed below and the table is shared with
  // the live coats.
  Coat k = coats()[static_cast<std::size_t>(kind)];
  k.base = art::desaturate(art::darken(k.base, 0.25), 0.75);
  k.accent = art::desaturate(k.accent, 0.75);
  // Frame 0 is passed on purpose: body and motif stand still, and only the white rim stroke below
  // still follows the frame, with alpha 0.05..0.25.
  paintBody(c, k, 0);
  paintMotif(c, k, 0);
  paintMiddle(c, k);
  c.strokeCircle(kC, kC, kBody - 1, 2, kWhite, 0.15 + 0.1 * std::sin(phase(frame) * 2 * kPi));
}

// A gem that has given its gift: a hollow setting of dull facets, one faint glint left.
void paintSpentGem(Canvas& c, int frame) {
  // Takes no kind and uses a fixed base colour, so the gems share one spent look. Only the rim
  // stroke at the end moves; the star stays put at 135 degrees.
  const double t = phase(frame);
  const int base = rgb(96, 92, 120);
  art::Look look;
  look.outlineWidth = 4;
  art::paintGlossyDisc(c, kC, kC, kBody, base, look);
  const int light = art::lighten(base, 0.25), dark = art::darken(base, 0.4);
  for (int i = 0; i < 8; ++i) {
    const double a0 = 45.0 * i - 22.5, a1 = a0 + 45;
    const std::vector<double> facet = {px(kMiddle, a0), py(kMiddle, a0), px(kBody - 2, a0), py(kBody - 2, a0),
                                       px(kBody - 2, a1), py(kBody - 2, a1), px(kMiddle, a1), py(kMiddle, a1)};
    c.fillPolygon(facet, i % 2 ? light : dark, 0.7);
    c.strokePolygon(facet, 1, pal::kInk, 0.5);
  }
  // A chip knocked out of the rim where the hit landed.
  const std::vector<double> chip = {px(kBody + 1, -70), py(kBody + 1, -70), px(kBody - 9, -58), py(kBody - 9, -58),
                                    px(kBody + 1, -46), py(kBody + 1, -46)};
  c.fillPolygon(chip, pal::kInk, 0.85);
  c.fillCircle(kC, kC, kMiddle, art::darken(base, 0.7), 0.92);
  c.strokeCircle(kC, kC, kMiddle, 2, art::lighten(base, 0.2), 0.6);
  art::paintStar(c, px(kBody - 6, 135), py(kBody - 6, 135), 4, kWhite, 4, 0.3);
  c.strokeCircle(kC, kC, kBody - 1, 2, kWhite, 0.08 + 0.07 * std::sin(t * 2 * kPi));
}

// A rock that has done its harm: split through and crumbling at the edge.
void paintSpentRock(Canvas& c, int frame) {
  const double t = phase(frame);
  const int base = rgb(78, 72, 70);
  c.fillCircle(kC, kC, kBody, base);
  c.strokeCircle(kC, kC, kBody, 4, pal::kInk);
  const int grit = art::darken(base, 0.35);
  for (int i = 0; i < 11; ++i) {
    const double a = 33.0 * i + 7;
    // Gives radii 24, 28 and 32 in turn, so the grit scatters across the band instead of forming a
    // circle.
    const double r = (kBody + kMiddle) / 2 + (i % 3 - 1) * 4;
    c.fillCircle(px(r, a), py(r, a), 1.5 + i % 2, grit);
  }
  // Two splits from the rim to the middle, and a crumb fallen off below.
  const int ink = pal::kInk;
  c.strokePolygon({px(kBody, -120), py(kBody, -120), px(28, -105), py(28, -105), px(kMiddle + 1, -115),
                   py(kMiddle + 1, -115)},
                  3, ink, 1, false);
  c.strokePolygon({px(kBody, 40), py(kBody, 40), px(29, 55), py(29, 55), px(kMiddle + 1, 48), py(kMiddle + 1, 48)},
                  3, ink, 1, false);
  const std::vector<double> crumb = {px(kBody + 1, 95), py(kBody + 1, 95), px(kBody - 7, 102), py(kBody - 7, 102),
                                     px(kBody + 1, 112), py(kBody + 1, 112)};
  c.fillPolygon(crumb, pal::kBoardDeep, 0.9);
  c.fillCircle(kC, kC, kMiddle, art::darken(base, 0.65), 0.92);
  c.strokeCircle(kC, kC, kMiddle, 2, art::lighten(base, 0.15), 0.5 + 0.1 * std::sin(t * 2 * kPi));
}

// Has no disc at all, just a glow and six drifting dots, so whatever lies beneath stays visible.
void paintEmpty(Canvas& c, int frame) {
  const double t = phase(frame);
  art::paintGlow(c, kC, kC, 40, rgb(190, 130, 255), 0.25);
  ring(6, 30, t * 60, [&](double x, double y, double) { c.fillCircle(x, y, 2.5, rgb(230, 200, 255), 0.7); });
}

// The cracks keep to the coat's ring, so the number in the middle stays clear.
void paintCrack(Canvas& c, int frame) {
  const int ink = pal::kInk;
  // A zigzag from the rim to radius 23, two pixels short of the middle, plus a branch back out to
  // the rim. crackAt(-100, 8) passes -100, -92 and -108 degrees and branches to -76; a negative
  // spread mirrors the shape.
  auto crackAt = [&](double a, double spread) {
    const std::vector<double> path = {px(kBody, a), py(kBody, a), px(30, a + spread), py(30, a + spread),
                                      px(kMiddle + 2, a - spread), py(kMiddle + 2, a - spread)};
    c.strokePolygon(path, 3, ink, 1, false);
    c.line(px(30, a + spread), py(30, a + spread), px(kBody, a + 3 * spread), py(kBody, a + 3 * spread), 2, ink);
  };
  crackAt(-100, 8);
  crackAt(150, -7);
  // The frame is a stage of damage, not time: frame 0 has two cracks, and frame 1 keeps them and
  // adds three. The sprite is registered with speed 0 to match.
  if (frame >= 1) {
    crackAt(20, 9);
    crackAt(250, -8);
    crackAt(-30, 6);
  }
}

void paintBolt(Canvas& c, int) {
  art::paintGlow(c, 24, 24, 22, rgb(200, 150, 255), 0.7);
  // x, y pairs in a 48-pixel box, with the long tip at (44, 24), so the unrotated bolt points
  // right.
  const std::vector<double> bolt = {44, 24, 20, 12, 24, 21, 4, 18, 28, 36, 24, 27};
  c.fillPolygon(bolt, rgb(245, 235, 255));
  c.strokePolygon(bolt, 2, pal::kInk);
}

void paintAppear(Canvas& c, int frame) {
  // Divides by 18 because the sprite has 19 frames, so the last one reaches t = 1 and both shapes
  // have faded out. Halfway, at frame 9, the ring has radius 25, width 4 and alpha 0.5.
  const double t = frame / 18.0;
  c.strokeCircle(kC, kC, 10 + 30 * t, 6 * (1 - t) + 1, kWhite, 1 - t);
  art::paintGlow(c, kC, kC, 40 * (1 - t) + 4, kWhite, 0.8 * (1 - t));
}

void paintHotBlast(Canvas& c, int frame) {
  // Nine frames, so t runs from 0 to exactly 1 and r from 14 to 54. The glow, 6 wider, then just
  // reaches the edge of the 120-pixel frame. The star fades only to 0.2 and is what remains in the
  // last frame.
  const double t = frame / 8.0;
  const double r = 14 + 40 * t;
  art::paintGlow(c, 60, 60, r + 6, rgb(255, 240, 120), 1 - t);
  c.fillPolygon(art::starPoints(60, 60, r, 0.55, 9, frame * 11), rgb(255, 140, 30), 1 - t * 0.8);
  c.fillCircle(60, 60, r * 0.45, rgb(255, 250, 210), 1 - t);
}

// Registers on each call without looking for an existing name, so callers keep the id in a static
// local.
SpriteId define(const std::string& name, int w, int h, int frames, double speed,
                std::function<void(Canvas&, int)> paint) {
  SpriteDef d = centredSpriteDef(name, w, h, frames, kGroup, speed);
  d.paint = std::move(paint);
  return Sprites::add(std::move(d));
}

// Shared by the looping coats, the empty look and the spent looks, which also share kFrames, so a
// peg that changes look keeps the same pace.
constexpr double kCoatSpeed = 0.2;

Pcm positiveSound() {
  synth::Buffer b;
  synth::Tone t;
  t.wave = synth::Wave::Triangle;
  t.held = 0.08;
  t.env = {0.002, 0.08, 0.5, 0.12};
  t.gain = 0.5;
  const double notes[] = {72, 76, 79, 84};  // C E G C, rising
  for (int i = 0; i < 4; ++i) {
    t.freq = synth::midiHz(notes[i]);
    // Notes start 0.06 apart but are held for 0.08, so each runs into the next.
    synth::add(b, t, 0.06 * i);
  }
  // Comes after the last add, because overlapping tones sum and the level is only known once the
  // mix is complete.
  synth::normalize(b, 0.7);
  return synth::toPcm(b);
}

// A warm low bell with a second bell a fifth above: something precious given.
Pcm garnetSound() {
  synth::Buffer b;
  synth::Tone t;
  t.wave = synth::Wave::Sine;
  t.held = 0.05;
  t.env = {0.002, 0.3, 0.15, 0.4};
  t.gain = 0.6;
  t.detune = 7;
  const double notes[] = {57, 64, 69};  // A, E, A: an open fifth, then the octave
  for (int i = 0; i < 3; ++i) {
    t.freq = synth::midiHz(notes[i]);
    synth::add(b, t, 0.09 * i);
  }
  synth::Tone shine;
  shine.wave = synth::Wave::Triangle;
  // Two octaves above the middle bell, 64 + 24, and started at 0.2, just after the third bell at
  // 0.18.
  shine.freq = synth::midiHz(88);
  shine.held = 0.02;
  shine.env = {0.001, 0.15, 0.1, 0.25};
  shine.gain = 0.2;
  synth::add(b, shine, 0.2);
  synth::normalize(b, 0.7);
  return synth::toPcm(b);
}

// Quick glassy sparkles running up and back: a crowd is on its way.
Pcm topazSound() {
  synth::Buffer b;
  synth::Tone t;
  t.wave = synth::Wave::Triangle;
  t.held = 0.03;
  t.env = {0.001, 0.05, 0.3, 0.08};
  t.gain = 0.45;
  const double notes[] = {79, 83, 86, 91, 95, 91, 98};
  for (int i = 0; i < 7; ++i) {
    t.freq = synth::midiHz(notes[i]);
    synth::add(b, t, 0.035 * i);
  }
  synth::Tone fizz;
  fizz.wave = synth::Wave::Noise;
  // Held about as long as the run of notes, whose last one starts at 0.21, so the hiss lies under
  // the whole figure.
  fizz.held = 0.2;
  fizz.env = {0.01, 0.1, 0.3, 0.1};
  fizz.gain = 0.12;
  fizz.filter = {synth::Filter::Type::HighPass, 6000, 9000, 0.9};
  synth::add(b, fizz, 0);
  synth::normalize(b, 0.7);
  return synth::toPcm(b);
}

// A dull clink that sags flat: the gold was never gold.
Pcm foolsGoldSound() {
  synth::Buffer b;
  synth::Tone clink;
  clink.wave = synth::Wave::Square;
  clink.duty = 0.3;
  clink.freq = synth::midiHz(76);
  // From 76 down to 64 is a full octave, and the low-pass filter closes along with it, so the tone
  // dulls as it falls.
  clink.freqEnd = synth::midiHz(64);
  clink.held = 0.12;
  clink.env = {0.002, 0.06, 0.4, 0.12};
  clink.gain = 0.4;
  clink.filter = {synth::Filter::Type::LowPass, 2400, 700, 1.2};
  synth::add(b, clink, 0);
  synth::Tone thud;
  thud.wave = synth::Wave::Sine;
  thud.freq = 110;
  thud.freqEnd = 70;
  thud.held = 0.1;
  thud.env = {0.002, 0.1, 0.2, 0.1};
  thud.gain = 0.5;
  // Starts before the clink's hold of 0.12 is over, so the two join into one sound.
  synth::add(b, thud, 0.1);
  synth::normalize(b, 0.7);
  return synth::toPcm(b);
}

Pcm ouchSound() {
  synth::Buffer b;
  synth::Tone t;
  t.wave = synth::Wave::Saw;
  t.freq = 900;
  // Pitch and filter fall together while a fast vibrato shakes the tone, which gives the cry its
  // wobble.
  t.freqEnd = 260;
  t.held = 0.16;
  t.env = {0.002, 0.05, 0.7, 0.1};
  t.vibratoHz = 18;
  t.vibratoDepth = 0.6;
  t.filter = {synth::Filter::Type::LowPass, 3200, 900, 1.4};
  synth::add(b, t, 0);
  synth::normalize(b, 0.75);
  return synth::toPcm(b);
}

}  // namespace

namespace ench_spr {

// The first call registers kinds 1..43 at once. Slot 0 stays kNoSprite, and a kind out of range
// gets kNoSprite too, so this accessor accepts any int.
SpriteId look(int kind) {
  static const std::vector<SpriteId> ids = [] {
    std::vector<SpriteId> v(44, kNoSprite);
    // The painter is stored and can run after the loop has ended, so k is captured by value.
    for (int k = 1; k < 44; ++k)
      v[static_cast<std::size_t>(k)] = define("spr_Enchant" + std::to_string(k), kSize, kSize, kFrames, kCoatSpeed,
                                              [k](Canvas& c, int f) { paintCoat(c, k, f); });
    return v;
  }();
  return kind >= 1 && kind < 44 ? ids[static_cast<std::size_t>(kind)] : kNoSprite;
}

SpriteId empty() {
  static const SpriteId id = define("spr_EnchantEmpty", kSize, kSize, kFrames, kCoatSpeed, paintEmpty);
  return id;
}

// Gems and rocks each share one sprite, and five other kinds have their own: 22 gives the gem, 40
// the rock, 9 its own, and 2 gives kNoSprite. Callers must expect that last result.
SpriteId spent(int kind) {
  static const SpriteId gem = define("spr_SpentGem", kSize, kSize, kFrames, kCoatSpeed, paintSpentGem);
  static const SpriteId rock = define("spr_SpentRock", kSize, kSize, kFrames, kCoatSpeed, paintSpentRock);
  if (kind >= kFirstGem && kind < kFirstRock) return gem;
  if (kind >= kFirstRock && kind < 44) return rock;
  // Reached only for a kind that is neither gem nor rock, so a call with 21 doesn't register these
  // five.
  static const std::vector<std::pair<int, SpriteId>> ids = [] {
    std::vector<std::pair<int, SpriteId>> v;
    for (int k : {1, 3, 7, 9, 10})
      v.emplace_back(k, define("spr_EnchantSpent" + std::to_string(k), kSize, kSize, kFrames, kCoatSpeed,
                               [k](Canvas& c, int f) { paintSpent(c, k, f); }));
    return v;
  }();
  for (const auto& [k, id] : ids)
    if (k == kind) return id;
  return kNoSprite;
}

SpriteId crack() {
  static const SpriteId id = define("spr_BedrockCrack", kSize, kSize, 2, 0, paintCrack);
  return id;
}

SpriteId bolt() {
  static const SpriteId id = define("spr_EnchanterBolt", 48, 48, 1, 0, paintBolt);
  return id;
}

SpriteId appear() {
  static const SpriteId id = define("spr_EnchantAppear", kSize, kSize, 19, 1, paintAppear);
  return id;
}

SpriteId smExplosionAlt() {
  static const SpriteId id = define("spr_SmExplosionAlt", 120, 120, 9, 1, paintHotBlast);
  return id;
}

}  // namespace ench_spr

namespace ench_snd {
SoundId positive() {
  static const SoundId id = synth::defineSound("snd_PositiveCue", AudioGroup::Sfx, positiveSound);
  return id;
}
SoundId ouch() {
  static const SoundId id = synth::defineSound("snd_Ouch", AudioGroup::Sfx, ouchSound);
  return id;
}
SoundId garnet() {
  static const SoundId id = synth::defineSound("snd_Garnet", AudioGroup::Sfx, garnetSound);
  return id;
}
SoundId topaz() {
  static const SoundId id = synth::defineSound("snd_Topaz", AudioGroup::Sfx, topazSound);
  return id;
}
SoundId foolsGold() {
  static const SoundId id = synth::defineSound("snd_FoolsGold", AudioGroup::Sfx, foolsGoldSound);
  return id;
}
}  // namespace ench_snd

// Sprites and sounds exist from start-up, so a texture group that loads finds them.
[[maybe_unused]] static const bool kRegistered = [] {
  // The ids are thrown away; the calls matter for their side effect of filling the statics. spent
  // is called with both 1 and 21, although 1 alone already registers the gem, the rock and the
  // five single looks. A new accessor needs a call here to be registered at start-up.
  for (int k = 1; k < 44; ++k) (void)ench_spr::look(k);
  (void)ench_spr::empty(), (void)ench_spr::spent(1), (void)ench_spr::crack(), (void)ench_spr::bolt();
  (void)ench_spr::appear(), (void)ench_spr::smExplosionAlt();
  (void)ench_snd::positive(), (void)ench_snd::ouch();
  (void)ench_spr::spent(21), (void)ench_snd::garnet(), (void)ench_snd::topaz(), (void)ench_snd::foolsGold();
  return true;
}();

}  // namespace glorp
