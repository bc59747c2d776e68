// Sprites and sounds of the falling particles, painted and synthesised here.
#include <cmath>
#include <vector>

#include "item_effects/falling_particles.h"
#include "item_effects/painted_sprite.h"
#include "platform/art/kit.h"
#include "platform/canvas.h"
#include "platform/synth/sounds.h"
#include "platform/synth/synth.h"

namespace glorp {

namespace {

constexpr double kPi = 3.14159265358979323846;
namespace pal = art::pal;

void paintNuclear(Canvas& c, int f) {
  const double cx = c.width() / 2.0, cy = c.height() / 2.0;
  const int green = rgb(120, 255, 60);
  // The glow strength repeats every three frames: 0.45, 0.53, 0.61.
  art::paintGlow(c, cx, cy, cx - 1, green, 0.45 + 0.08 * (f % 3));
  // A lumpy glowing blob whose bubbles rise from frame to frame.
  art::paintBlob(c, cx, cy, 11, rgb(70, 200, 40), 7 + f, 0.12);
  c.fillCircle(cx, cy, 6, rgb(200, 255, 120), 0.9);
  for (int i = 0; i < 3; ++i) {
    // Each bubble climbs 2 pixels a frame and wraps after 12, so the motion repeats every six
    // frames. The i * 4 spaces the three evenly: in frame 0 they sit at cy + 6, cy + 2 and cy - 2.
    double by = cy + 6 - ((f * 2 + i * 4) % 12);
    double bx = cx - 5 + i * 5;
    c.fillCircle(bx, by, 1.8 + (i % 2), rgb(230, 255, 190), 0.9);
  }
  // The hazard trefoil, small and dark.
  for (int i = 0; i < 3; ++i) {
    // The blades stand a third of a turn apart, and the whole sign turns by 0.05 radians a frame.
    double a = i * 2 * kPi / 3 + f * 0.05;
    c.fillPolygon({cx, cy, cx + std::cos(a - 0.45) * 5, cy + std::sin(a - 0.45) * 5, cx + std::cos(a + 0.45) * 5,
                   cy + std::sin(a + 0.45) * 5},
                  rgb(30, 60, 10), 0.8);
  }
}

void paintUnstable(Canvas& c, int f) {
  const double cx = c.width() / 2.0, cy = c.height() / 2.0;
  // Over four frames k runs 1, 1.12, 1, 0.88, so the pulse loops without a jump.
  const double k = 1 + 0.12 * std::sin(f * kPi / 2);
  art::paintGlow(c, cx, cy, cx - 1, pal::kPurple, 0.55);
  // Some corners are not scaled by k, so the shard flexes as it pulses instead of simply growing
  // and shrinking.
  c.fillPolygon({cx, cy - 12 * k, cx + 8 * k, cy - 2, cx + 3, cy + 12 * k, cx - 7 * k, cy + 4, cx - 5, cy - 6},
                rgb(150, 60, 230), 1);
  c.fillPolygon({cx, cy - 8 * k, cx + 4 * k, cy - 1, cx + 1, cy + 6 * k, cx - 3 * k, cy + 2}, pal::kPink, 0.9);
  c.fillCircle(cx - 1, cy - 3, 2, pal::kText, 0.9);
}

void paintEnchantSpark(Canvas& c, int f) {
  const double cx = c.width() / 2.0, cy = c.height() / 2.0;
  art::paintGlow(c, cx, cy, cx - 1, pal::kPurple, 0.5);
  // The star gets larger with each frame, and frame 1 alone is pink.
  art::paintStar(c, cx, cy, 5 + f, f == 1 ? pal::kPink : art::lighten(pal::kPurple, 0.4), 4, 0.3,
                 art::Look{.outlineWidth = 0, .shadow = false});
}

void paintIchor(Canvas& c, int) {
  // White so that the tint gives its colour; a drop with its tail to the left (the flight
  // direction turns it).
  const double w = c.width(), cy = c.height() / 2.0;
  // The tail's wide end lies under the round head drawn next: at a width of 40 it ends at x = 26,
  // while the head spans 23 to 37, which hides the seam.
  c.fillPolygon({2, cy, w - 14, cy - 6, w - 14, cy + 6}, pal::kText, 0.55);
  c.fillCircle(w - 10, cy, 7, pal::kText, 1);
  c.fillCircle(w - 8, cy - 2, 2.5, rgb(255, 255, 255), 1);
}

void paintAnti(Canvas& c, int f) {
  // The head sits near the right edge to leave room on the left for the wake, whose longest line
  // ends at w - 47.
  const double w = c.width(), cy = c.height() / 2.0, cx = w - 16;
  // A wake behind it, flickering, then a white ring round a dark core.
  for (int i = 0; i < 4; ++i) {
    // Lengths in frame 0 are 14, 17, 20 and 23 from top to bottom; each frame moves the pattern up
    // one line, and it repeats after four.
    double len = 14 + ((f + i) % 4) * 3;
    c.line(cx - 8, cy - 6 + i * 4, cx - 8 - len, cy - 6 + i * 4, 2, pal::kTextDim, 0.5);
  }
  art::paintGlow(c, cx, cy, 15, pal::kText, 0.5);
  c.strokeCircle(cx, cy, 10, 3, pal::kText, 1);
  c.fillCircle(cx, cy, 7, rgb(20, 10, 40), 1);
  // A quarter turn per frame. The dot's centre is 4 out and its radius 2, so it stays inside the
  // core of radius 7.
  double a = f * kPi / 2;
  c.fillCircle(cx + std::cos(a) * 4, cy + std::sin(a) * 4, 2, pal::kCyan, 1);
}

// ---- sounds ----
using synth::Buffer;
using synth::Tone;
using synth::Wave;

// A burst of filtered noise with a quieter sine gliding up from 500 to 1100, starting 0.01 later.
Pcm ichorEmitSound() {
  Buffer b;
  Tone n;
  n.wave = Wave::Noise;
  n.held = 0.14;
  n.env = {0.01, 0.1, 0.4, 0.1};
  n.filter = {synth::Filter::Type::BandPass, 900, 3200, 2};
  n.seed = 41;
  synth::add(b, n, 0);
  Tone t;
  t.wave = Wave::Sine;
  t.freq = 500;
  t.freqEnd = 1100;
  t.held = 0.12;
  t.env = {0.005, 0.08, 0.3, 0.08};
  t.gain = 0.35;
  synth::add(b, t, 0.01);
  // Done after both layers are mixed, so the gains above set only their balance and this sets the
  // final level.
  synth::normalize(b, 0.7);
  return synth::toPcm(b);
}

// A short rising chirp, followed 0.015 later by a faint, higher triangle ping at a quarter of the
// gain.
Pcm ichorHitSound() {
  Buffer b;
  Tone t;
  t.wave = Wave::Sine;
  t.freq = 1500;
  t.freqEnd = 2300;
  t.held = 0.03;
  t.env = {0.001, 0.07, 0.0, 0.08};
  synth::add(b, t, 0);
  Tone r;
  r.wave = Wave::Triangle;
  r.freq = 3100;
  r.held = 0.02;
  r.env = {0.001, 0.05, 0.0, 0.05};
  r.gain = 0.25;
  synth::add(b, r, 0.015);
  synth::normalize(b, 0.65);
  return synth::toPcm(b);
}

}  // namespace

namespace falling_spr {
GLORP_PAINTED_SPRITE(nuclearWaste, "spr_NuclearWaste", 34, 34, 6, 1, paintNuclear, MaskKind::Rect)
GLORP_PAINTED_SPRITE(unstableWaste, "spr_UnstableWaste", 34, 34, 4, 1, paintUnstable, MaskKind::Rect)
GLORP_PAINTED_SPRITE(enchantSpark, "spr_EnchantSpark", 20, 20, 3, 1, paintEnchantSpark, MaskKind::Rect)
GLORP_PAINTED_SPRITE(ichorStream, "spr_IchorStream", 40, 18, 1, 0, paintIchor, MaskKind::Rect)
GLORP_PAINTED_SPRITE(antiparticle, "spr_Antiparticle", 64, 32, 4, 1, paintAnti, MaskKind::Rect)
}  // namespace falling_spr

namespace falling_snd {
GLORP_LAZY_SOUND(ichorEmit, "snd_IchorEmit", ichorEmitSound)
GLORP_LAZY_SOUND(ichorHit, "snd_IchorHit", ichorHitSound)
}  // namespace falling_snd

// Sprites and sounds exist from start-up, so a texture group that loads finds them.
[[maybe_unused]] static const bool kRegistered = [] {
  using namespace falling_spr;
  // The calls are made for their side effect alone, and the cast to void drops the returned ids. A
  // sprite added above has to be listed here too if it is to exist from start-up.
  for (SpriteId s : {nuclearWaste(), unstableWaste(), enchantSpark(), ichorStream(), antiparticle()}) (void)s;
  for (SoundId s : {falling_snd::ichorEmit(), falling_snd::ichorHit()}) (void)s;
  return true;
}();

}  // namespace glorp
