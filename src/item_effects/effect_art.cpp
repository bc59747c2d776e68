/*
 * Paints the pictures of the item effects and synthesises their sounds, with no asset files read
 * here. A painter gets a canvas and a frame number, takes most of its measures from the canvas
 * size and draws from back to front, so the order of its calls is the order of its layers. The
 * effect_spr entries bind each painter to a name, a size and a frame count, and the effect_snd
 * functions bind each sound builder to an id. The initialiser at the end calls all of them once at
 * start-up.
 */
#include "item_effects/effect_art.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/art/kit.h"
#include "platform/canvas.h"
#include "platform/synth/sounds.h"
#include "platform/synth/synth.h"
#include "item_effects/painted_sprite.h"

namespace glorp {

namespace {

constexpr double kPi = 3.14159265358979323846;
namespace pal = art::pal;

// A ring of `points` spikes around (cx, cy), reaching from `inner` to `outer` pixels out.
std::vector<double> spikes(double cx, double cy, double outer, double inner, int points, double turn) {
  // starPoints takes the inner radius as a share of the outer one, so the pixels are divided here;
  // outer must not be 0.
  return art::starPoints(cx, cy, outer, inner / outer, points, turn);
}

void paintExplosion(Canvas& c, int f) {
  const double cx = c.width() / 2.0, cy = c.height() / 2.0;
  // The sprite has nine frames, 0 to 8, so t runs from 0 to exactly 1. A different frame count
  // needs a different divisor.
  const double t = f / 8.0;  // 0 fresh .. 1 gone to smoke
  // The square root makes it burst out fast and then slow down: 20 px at frame 0, 37 at frame 2
  // and 54 at frame 8, inside the 60 px half-width.
  const double r = 20 + 34 * std::sqrt(t);
  if (f < 6) {
    // The cap keeps the glow on the canvas: at frame 3 it would be about 61 px, and cx - 1 holds
    // it at 59.
    art::paintGlow(c, cx, cy, std::min(r * 1.5, cx - 1), pal::kOrange, 0.5 * (1 - t));
    c.fillPolygon(spikes(cx, cy, r, r * 0.62, 10, f * 9), art::mix(pal::kRed, pal::kOrange, t), 1);
    // This star turns 13 degrees a frame against the outer one's 9, so the spikes shift against
    // each other instead of turning as one piece.
    c.fillPolygon(spikes(cx, cy, r * 0.72, r * 0.45, 8, f * 13 + 20), pal::kOrange, 1);
    c.fillCircle(cx, cy, r * 0.4 * (1 - t * 0.6), pal::kYellow, 1);
    c.fillCircle(cx, cy, r * 0.18 * (1 - t), art::pal::kText, 0.9);
  } else {
    // Smoke puffs drifting apart.
    const double a = 1 - (f - 5) / 4.0;
    // Six puffs stand 60 degrees apart and swing by 0.2 radians a frame. Their fade factor is
    // 0.75, 0.5 and 0.25 over frames 6 to 8, so the last frame still shows a trace.
    for (int i = 0; i < 6; ++i) {
      double ang = i * kPi / 3 + f * 0.2;
      c.fillCircle(cx + std::cos(ang) * r * 0.55, cy + std::sin(ang) * r * 0.55, r * 0.32,
                   art::mix(pal::kGrey, pal::kPanelDark, t), a * 0.85);
    }
  }
}

void paintCosmo(Canvas& c, int) {
  const double cx = c.width() / 2.0, cy = c.height() / 2.0, r = c.width() / 2.0 - 4;
  art::paintGlow(c, cx, cy, r, pal::kPurple, 0.6);
  c.fillPolygon(spikes(cx, cy, r * 0.95, r * 0.3, 8, 0), art::lighten(pal::kPurple, 0.3), 0.85);
  // The turn of 22.5 is half the 45 degrees between eight spikes, which puts the cyan spikes in
  // the gaps of the purple ones.
  c.fillPolygon(spikes(cx, cy, r * 0.7, r * 0.25, 8, 22.5), pal::kCyan, 0.85);
  c.fillCircle(cx, cy, r * 0.22, art::pal::kText, 1);
  for (int i = 0; i < 10; ++i) {
    // Ten steps of 0.63 radians come to 6.3, almost exactly one full turn, so the small stars go
    // round once without bunching up.
    double ang = i * 0.63 + 0.3;
    art::paintStar(c, cx + std::cos(ang) * r * (0.45 + 0.04 * (i % 4)), cy + std::sin(ang) * r * 0.5, 5,
                   pal::kText, 4, 0.35, art::Look{.outlineWidth = 0, .shadow = false});
  }
}

void paintRing(Canvas& c, int outer, int inner) {
  const double cx = c.width() / 2.0, cy = c.height() / 2.0, r = c.width() / 2.0 - 6;
  art::paintGlow(c, cx, cy, r + 4, outer, 0.35);
  c.strokeCircle(cx, cy, r - 6, 10, outer, 0.95);
  c.strokeCircle(cx, cy, r - 6, 3, art::lighten(outer, 0.6), 1);
  // A negative inner colour means no second ring. The test is >= 0 because 0 is a valid colour,
  // black.
  if (inner >= 0) {
    c.strokeCircle(cx, cy, r * 0.6, 7, inner, 0.9);
    c.strokeCircle(cx, cy, r * 0.6, 2, art::lighten(inner, 0.6), 1);
  }
}

void paintPulse(Canvas& c, int) { paintRing(c, pal::kGold, -1); }
void paintSuperPulse(Canvas& c, int) { paintRing(c, pal::kPink, pal::kGold); }

void paintGodLight(Canvas& c, int) {
  const double w = c.width(), h = c.height();
  for (int i = 0; i < 5; ++i) {
    // k falls from 1 to 0.2, so five ever narrower beams lie on top of each other. Each is only
    // 0.18 opaque, and the overlap makes the middle the brightest.
    double k = 1 - i / 5.0;
    c.fillPolygon({w / 2 - 6 * k, 0, w / 2 + 6 * k, 0, w / 2 + w * 0.48 * k, h, w / 2 - w * 0.48 * k, h},
                  art::lighten(pal::kYellow, 0.2 + 0.15 * i), 0.18);
  }
  art::paintGlow(c, w / 2, 10, 12, pal::kText, 0.9);
}

void paintConfetti(Canvas& c, int) {
  // White so that each piece's tint gives its colour; a ribbon with a twist.
  const double w = c.width(), h = c.height();
  c.fillPolygon({2, h * 0.3, w * 0.45, 2, w - 2, h * 0.55, w * 0.55, h - 2}, art::pal::kText, 1);
  // Grey rather than a hue, so under the piece's tint the twist shows as a darker shade of the
  // same colour.
  c.line(w * 0.3, h * 0.3, w * 0.7, h * 0.7, 2, rgb(200, 200, 200), 1);
}

void paintBeamHit(Canvas& c, int) {
  const double cx = c.width() / 2.0, cy = c.height() / 2.0, r = c.width() / 2.0 - 2;
  art::paintGlow(c, cx, cy, r, pal::kRed, 0.5);
  c.fillPolygon(spikes(cx, cy, r * 0.95, r * 0.16, 4, 0), art::lighten(pal::kRed, 0.5), 1);
  // Turned by 45 degrees, the small white star points into the gaps between the four long spikes.
  c.fillPolygon(spikes(cx, cy, r * 0.55, r * 0.12, 4, 45), art::pal::kText, 1);
}

void paintSnot(Canvas& c, int) {
  const double cx = c.width() / 2.0, cy = c.height() / 2.0;
  // A glob with a trailing drip, pointing right (the direction turns the sprite).
  c.fillEllipse(cx - 8, cy, 14, 7, art::darken(pal::kGreen, 0.25), 0.9);
  art::paintBlob(c, cx + 6, cy, 10, rgb(150, 214, 60), 3, 0.1);
  c.fillCircle(cx + 9, cy - 4, 3, rgb(230, 255, 200), 0.9);
}

void paintRocket(Canvas& c, int) {
  const double w = c.width(), cy = c.height() / 2.0;
  // The flame is at the left and the nose at the right, because the rocket's angle is set to its
  // direction and 0 degrees points right.
  c.fillPolygon({2, cy, 16, cy - 7, 16, cy + 7}, pal::kOrange, 1);
  c.fillPolygon({6, cy, 16, cy - 4, 16, cy + 4}, pal::kYellow, 1);
  // The body ends at w - 16, where the nose begins: on the 64 px canvas it covers 14 to 48. It is
  // drawn after the flames to hide their flat ends.
  c.fillRoundRect(14, cy - 8, w - 30, 16, 6, rgb(120, 200, 60), 1);
  c.fillPolygon({w - 16, cy - 8, w - 2, cy, w - 16, cy + 8}, art::darken(pal::kGreen, 0.3), 1);
  c.fillPolygon({14, cy - 8, 22, cy - 14, 26, cy - 8}, art::darken(pal::kGreen, 0.4), 1);
  c.fillPolygon({14, cy + 8, 22, cy + 14, 26, cy + 8}, art::darken(pal::kGreen, 0.4), 1);
  c.fillCircle(w / 2 + 4, cy - 2, 3, rgb(230, 255, 200), 1);
}

void paintSpark(Canvas& c, int f, int core, int glow, double size) {
  // size is a share of the half-width less a 2 px margin: the shock gets 30 x 0.8 = 24 px and the
  // high-voltage one the full 40.
  const double cx = c.width() / 2.0, cy = c.height() / 2.0, r = (c.width() / 2.0 - 2) * size;
  art::paintGlow(c, cx, cy, r, glow, 0.55);
  // A jagged bolt star that flickers from frame to frame.
  std::vector<double> pts;
  const int arms = 7;
  for (int i = 0; i < arms * 2; ++i) {
    double ang = i * kPi / arms + f * 0.7;
    // Even points are tips and odd points are notches at 0.22. A tip's length is picked from i and
    // f: tip 0 is 0.75 at frame 0 and 1.0 at frame 1. No random numbers are used, so a frame
    // repainted looks the same.
    double k = i % 2 == 0 ? (0.75 + 0.25 * ((i * 7 + f * 3) % 4) / 3.0) : 0.22;
    pts.push_back(cx + std::cos(ang) * r * k);
    pts.push_back(cy + std::sin(ang) * r * k);
  }
  c.fillPolygon(pts, core, 1);
  c.fillCircle(cx, cy, r * 0.2, art::pal::kText, 1);
}

void paintShock(Canvas& c, int f) { paintSpark(c, f, pal::kCyan, pal::kBlue, 0.8); }
void paintHVShock(Canvas& c, int f) { paintSpark(c, f, pal::kYellow, art::lighten(pal::kYellow, 0.4), 1.0); }

void paintDecay(Canvas& c, int) {
  const double cx = c.width() / 2.0, cy = c.height() / 2.0, r = c.width() / 2.0 - 4;
  // One still frame is enough here, since HVShockDecay fades it by lowering its alpha.
  c.strokeCircle(cx, cy, r * 0.8, 6, art::darken(pal::kYellow, 0.4), 0.7);
  for (int i = 0; i < 6; ++i) {
    double ang = i * kPi / 3;
    c.line(cx + std::cos(ang) * r * 0.4, cy + std::sin(ang) * r * 0.4, cx + std::cos(ang) * r,
           cy + std::sin(ang) * r, 3, pal::kGrey, 0.6);
  }
}

void paintFinger(Canvas& c, int) {
  const double w = c.width(), h = c.height(), cx = w / 2.0;
  // The lambda adds the offset it is given to every shape, so finger, tip and nail stay together
  // wherever layered draws them; a shape added here must do the same.
  art::layered(c, 0, 0, w, h, w, art::Look{}, [&](Canvas& l, double dx, double dy) {
    l.fillRoundRect(cx - 18 + dx, 6 + dy, 36, h - 30, 17, rgb(246, 196, 160), 1);
    l.fillEllipse(cx + dx, h - 26 + dy, 17, 18, rgb(246, 196, 160), 1);
    l.fillEllipse(cx + dx, h - 22 + dy, 10, 11, rgb(255, 226, 214), 1);  // the nail
  });
  for (int i = 0; i < 9; ++i) {
    double y = 14 + i * (h - 60) / 9.0;
    // Multiplying by 11 modulo 28 scatters the hairs without random numbers: the offsets run 0,
    // 11, 22, 5, 16 and so on, from 14 px left of the centre to 13 px right of it.
    double x = cx - 14 + (i * 11) % 28;
    c.line(x, y, x + ((i % 2) ? 7 : -7), y - 9, 2, rgb(70, 40, 30), 1);
  }
  c.line(cx - 14, h * 0.45, cx + 14, h * 0.45, 2, rgb(200, 140, 110), 1);  // a knuckle crease
}

// ---- sounds ----
using synth::Buffer;
using synth::Tone;
using synth::Wave;

Pcm knockSound() {
  Buffer b;
  // Two knocks, the second 0.11 later and starting lower, at 300 against 330. Each is a falling
  // tone for the body with a short noise click on top.
  for (int i = 0; i < 2; ++i) {
    Tone t;
    t.wave = Wave::Triangle;
    t.freq = i == 0 ? 330 : 300;
    t.freqEnd = 170;
    t.sweepTime = 0.04;
    t.held = 0.015;
    t.env = {0.001, 0.06, 0.0, 0.04};
    synth::add(b, t, 0.11 * i);
    Tone n;
    n.wave = Wave::Noise;
    n.held = 0.01;
    n.env = {0.0005, 0.025, 0.0, 0.02};
    n.filter = {synth::Filter::Type::BandPass, 1400, 600, 1.2};
    // A separate seed for each knock keeps the two clicks from being identical.
    n.seed = 3 + i;
    n.gain = 0.5;
    synth::add(b, n, 0.11 * i);
  }
  // Levelling comes after everything is mixed, because the gains above only set the layers against
  // each other.
  synth::normalize(b, 0.8);
  return synth::toPcm(b);
}

Pcm snotSound() {
  Buffer b;
  Tone n;
  n.wave = Wave::Noise;
  n.held = 0.08;
  n.env = {0.003, 0.12, 0.2, 0.1};
  n.filter = {synth::Filter::Type::LowPass, 1500, 300, 2.5};
  n.seed = 21;
  synth::add(b, n, 0);
  Tone gl;
  gl.freq = 260;
  // The falling, wobbling tone supplies the wet gulp; it starts 0.02 after the noise so that the
  // splat is heard first.
  gl.freqEnd = 90;
  gl.held = 0.1;
  gl.env = {0.002, 0.1, 0.2, 0.08};
  gl.vibratoHz = 24;
  gl.vibratoDepth = 3;
  gl.gain = 0.6;
  synth::add(b, gl, 0.02);
  synth::normalize(b, 0.75);
  return synth::toPcm(b);
}

Pcm snapSound() {
  Buffer b;
  Tone n;
  n.wave = Wave::Noise;
  // Kept very short because the beam plays this once for each peg it hits, and long tails would
  // run together.
  n.held = 0.006;
  n.env = {0.0003, 0.03, 0.0, 0.02};
  n.filter = {synth::Filter::Type::HighPass, 2500, 0, 0.8};
  n.seed = 5;
  synth::add(b, n, 0);
  Tone t;
  t.wave = Wave::Square;
  t.duty = 0.3;
  t.freq = 1900;
  t.freqEnd = 1200;
  t.held = 0.01;
  t.env = {0.0005, 0.03, 0.0, 0.02};
  t.gain = 0.3;
  synth::add(b, t, 0);
  synth::normalize(b, 0.7);
  return synth::toPcm(b);
}

Pcm sharpShotSound() {
  Buffer b;
  Tone t;
  t.wave = Wave::Saw;
  t.freq = 2600;
  // The drop from 2600 to 700 gives the shot its zip, while the quieter high-passed noise below
  // adds a rush of air.
  t.freqEnd = 700;
  t.sweepTime = 0.07;
  t.held = 0.05;
  t.env = {0.0005, 0.06, 0.0, 0.04};
  t.filter = {synth::Filter::Type::BandPass, 2000, 1200, 1.5};
  synth::add(b, t, 0);
  Tone air;
  air.wave = Wave::Noise;
  air.held = 0.04;
  air.env = {0.001, 0.05, 0.0, 0.03};
  air.filter = {synth::Filter::Type::HighPass, 4000, 0, 0.7};
  air.seed = 9;
  air.gain = 0.4;
  synth::add(b, air, 0);
  synth::normalize(b, 0.7);
  return synth::toPcm(b);
}

}  // namespace

namespace effect_spr {
// The frame count has to agree with the painter: paintExplosion divides by 8 and turns to smoke
// from frame 6, so it needs these nine frames.
GLORP_PAINTED_SPRITE(smExplosion, "spr_SmExplosion", 120, 120, 9, 1, paintExplosion, MaskKind::Rect)
GLORP_PAINTED_SPRITE(cosmoBlast, "spr_CosmoBlast", 200, 200, 1, 0, paintCosmo, MaskKind::Rect)
GLORP_PAINTED_SPRITE(pulse, "spr_Pulse", 200, 200, 1, 0, paintPulse, MaskKind::Rect)
GLORP_PAINTED_SPRITE(superPulse, "spr_SuperPulse", 200, 200, 1, 0, paintSuperPulse, MaskKind::Rect)
GLORP_PAINTED_SPRITE(godLight, "spr_GodLight", 90, 160, 1, 0, paintGodLight, MaskKind::Rect)
GLORP_PAINTED_SPRITE(confetti, "spr_Confetti", 22, 14, 1, 0, paintConfetti, MaskKind::Rect)
GLORP_PAINTED_SPRITE(beamHit, "spr_BeamHit", 70, 70, 1, 0, paintBeamHit, MaskKind::Rect)
GLORP_PAINTED_SPRITE(snotShot, "spr_SnotShot", 48, 28, 1, 0, paintSnot, MaskKind::Rect)
GLORP_PAINTED_SPRITE(snotRocket, "spr_SnotRocket", 64, 32, 1, 0, paintRocket, MaskKind::Rect)
GLORP_PAINTED_SPRITE(shock, "spr_Shock", 64, 64, 4, 1, paintShock, MaskKind::Rect)
GLORP_PAINTED_SPRITE(hvShock, "spr_HVShock", 84, 84, 4, 1, paintHVShock, MaskKind::Rect)
GLORP_PAINTED_SPRITE(hvShockDecay, "spr_HVShockDecay", 84, 84, 1, 0, paintDecay, MaskKind::Rect)
GLORP_PAINTED_SPRITE(finger, "spr_HairyFingore", 60, 150, 1, 0, paintFinger, MaskKind::Rect)
}  // namespace effect_spr

namespace effect_snd {
SoundId knock() {
  // A function-local static defines the sound on the first call and returns the same id
  // afterwards; the other three sounds work the same way.
  static const SoundId id = synth::defineSound("snd_Knocking", AudioGroup::Sfx, knockSound);
  return id;
}
SoundId snot() {
  static const SoundId id = synth::defineSound("snd_Snot", AudioGroup::Sfx, snotSound);
  return id;
}
SoundId snap() {
  static const SoundId id = synth::defineSound("snd_Snap", AudioGroup::Sfx, snapSound);
  return id;
}
SoundId sharpShot() {
  static const SoundId id = synth::defineSound("snd_SharpShot", AudioGroup::Sfx, sharpShotSound);
  return id;
}
}  // namespace effect_snd

// Sprites and sounds exist from start-up, so a texture group that loads finds them.
[[maybe_unused]] static const bool kRegistered = [] {
  using namespace effect_spr;
  // Calling the accessors is the point, and the loop only uses up the ids. A new sprite has to be
  // added to this list to exist from start-up.
  for (SpriteId s : {smExplosion(), cosmoBlast(), pulse(), superPulse(), godLight(), confetti(), beamHit(),
                     snotShot(), snotRocket(), shock(), hvShock(), hvShockDecay(), finger()})
    (void)s;
  effect_snd::knock(), effect_snd::snot(), effect_snd::snap(), effect_snd::sharpShot();
  return true;
}();

}  // namespace glorp
