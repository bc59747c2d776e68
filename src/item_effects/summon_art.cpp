/*
 * Paints the summons' sprites in code and synthesises their sounds. A painter gets a canvas and a
 * frame number, measures from the canvas size and draws back to front, so later shapes cover
 * earlier ones; colour looks and animation steps both arrive as the frame number. A sound function
 * mixes its tones into one buffer, scales the mix and converts it to samples. The macros near the
 * end tie these functions to the accessors in the header, and a static initialiser calls each
 * accessor once at start-up.
 */
#include "item_effects/summon_art.h"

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
using synth::Buffer;
using synth::Tone;
using synth::Wave;

// The four looks of tacks and swords: head or hilt colours.
constexpr int kLookCol[kSummonLooks] = {pal::kRed, pal::kBlue, pal::kGreen, pal::kGold};

void paintQuill(Canvas& c, int) {
  const double cx = c.width() / 2.0, h = c.height();
  // A long spine, dark and pale bands, point at the bottom.
  c.fillPolygon({cx - 5, 4, cx + 5, 4, cx + 2, h - 10, cx, h - 2, cx - 2, h - 10}, pal::kInk, 1);
  // Each band fills half of its step, so the dark spine shows between bands. On a canvas 64 high
  // the step is 9.2 and a band 4.6, the last running from 42.8 to 47.4. The half-width shrinks
  // from 4 to 2 to stay inside the tapering spine.
  for (int i = 0; i < 5; ++i) {
    double y0 = 6 + i * (h - 18) / 5.0, y1 = y0 + (h - 18) / 10.0;
    double w0 = 4 - i * 0.5;
    c.fillRect(cx - w0, y0, 2 * w0, y1 - y0, i % 2 ? pal::kText : art::darken(pal::kGoldDark, 0.3), 1);
  }
  c.fillCircle(cx, h - 4, 1.5, pal::kText, 1);
}

// The tip stays at h - 3 in both poses and only the head moves, so a stuck tack shows a shorter
// pin. At a height of 48 the head sits at 18.2 when flying and 26.4 when stuck.
void paintTackShape(Canvas& c, int look, bool stuck) {
  const double cx = c.width() / 2.0, h = c.height();
  // The remainder keeps the index inside the colour table when a frame number goes past the last
  // look.
  const int col = kLookCol[look % kSummonLooks];
  const double head = stuck ? h * 0.55 : h * 0.38;
  // Pin, then the head over it.
  c.fillPolygon({cx - 2.5, head, cx + 2.5, head, cx, h - 3}, pal::kGrey, 1);
  c.line(cx - 1, head, cx - 1, h - 8, 1, art::lighten(pal::kGrey, 0.6), 1);
  // Order matters from here: the dark rim goes down first, the dome covers its upper part, then
  // come the glint and the outline.
  c.fillEllipse(cx, head, 15, 6, art::darken(col, 0.35), 1);
  c.fillEllipse(cx, head - 5, 11, 8, col, 1);
  c.fillEllipse(cx - 3, head - 8, 4, 2.5, art::lighten(col, 0.6), 0.9);
  c.strokeEllipse(cx, head - 2, 15, 10, 2, pal::kInk, 0.8);
}

void paintTack(Canvas& c, int f) { paintTackShape(c, f, false); }
void paintTackHit(Canvas& c, int f) {
  paintTackShape(c, f, true);
  // Little strike lines around the point.
  const double cx = c.width() / 2.0, h = c.height();
  // The step of 2 gives i the values -1 and 1 only, which mirrors one line to both sides of the
  // point.
  for (int i = -1; i <= 1; i += 2) c.line(cx + i * 6, h - 6, cx + i * 14, h - 12, 2, pal::kYellow, 0.9);
}

void paintSwordShape(Canvas& c, int look, bool stuck) {
  const double cx = c.width() / 2.0, h = c.height();
  const int col = kLookCol[look % kSummonLooks];
  // Everything in the hilt is placed from this height while the tip stays fixed, so raising the
  // number shortens the blade and carries guard, grip and pommel down together.
  const double guard = stuck ? h * 0.42 : h * 0.28;
  // Blade with a bright edge.
  c.fillPolygon({cx - 6, guard, cx + 6, guard, cx + 6, h - 16, cx, h - 3, cx - 6, h - 16},
                art::lighten(pal::kGrey, 0.45), 1);
  // Repaints the right half of the blade brighter; the centre line drawn next covers the seam
  // between the halves.
  c.fillPolygon({cx, guard, cx + 6, guard, cx + 6, h - 16, cx, h - 3}, art::lighten(pal::kGrey, 0.8), 1);
  c.line(cx, guard + 2, cx, h - 10, 1.5, pal::kGrey, 1);
  // Guard, grip and pommel in the look's colour.
  c.fillRoundRect(cx - 16, guard - 5, 32, 7, 3, art::darken(col, 0.2), 1);
  c.fillRect(cx - 3.5, guard - 20, 7, 15, art::darken(col, 0.55), 1);
  c.fillCircle(cx, guard - 23, 5, col, 1);
  c.fillCircle(cx - 1.5, guard - 24.5, 1.8, art::lighten(col, 0.6), 1);
}

void paintSword(Canvas& c, int f) { paintSwordShape(c, f, false); }
void paintSwordHit(Canvas& c, int f) {
  paintSwordShape(c, f, true);
  const double cx = c.width() / 2.0, h = c.height();
  for (int i = -1; i <= 1; i += 2) c.line(cx + i * 8, h - 6, cx + i * 18, h - 14, 2.5, pal::kYellow, 0.9);
}

// rx and ry are the half-axes of the shell without its outline, which adds 2 on each side. The
// centre sits 2 below the middle to leave room for the streaks: with height 46 and ry 17 it is at
// 25, and the streaks run from 1 to 5.
void paintEggShape(Canvas& c, double rx, double ry, int shell, int speck, bool crack) {
  const double cx = c.width() / 2.0, cy = c.height() / 2.0 + 2;
  c.fillEllipse(cx, cy, rx + 2, ry + 2, pal::kInk, 1);
  c.fillEllipseVertical(cx, cy, rx, ry, art::lighten(shell, 0.3), art::darken(shell, 0.15), 1);
  // Specks are placed by formula, so each painting gives the same pattern. The distance cycles
  // through about 0.18, 0.37 and 0.55 of the half-axes, which keeps them well inside the shell,
  // and the sizes alternate between 1.6 and 2.6.
  for (int i = 0; i < 7; ++i) {
    double a = i * 2.1, r = 0.55 * (i % 3 + 1) / 3.0;
    c.fillCircle(cx + std::cos(a) * rx * r, cy + std::sin(a) * ry * r, 1.6 + (i % 2), speck, 0.8);
  }
  c.fillEllipse(cx - rx * 0.35, cy - ry * 0.45, rx * 0.25, ry * 0.18, pal::kText, 0.7);
  if (crack)
    c.strokePolygon(
        {cx - rx * 0.8, cy, cx - rx * 0.4, cy - 4, cx, cy + 3, cx + rx * 0.4, cy - 3, cx + rx * 0.8, cy}, 1.5,
        art::darken(shell, 0.5), 1, false);
  // Speed streaks above the falling egg.
  for (int i = -1; i <= 1; ++i)
    c.line(cx + i * rx * 0.5, 1, cx + i * rx * 0.5, cy - ry - 3, 1.5, pal::kText, 0.35);
}

void paintEgg(Canvas& c, int) { paintEggShape(c, 13, 17, rgb(246, 232, 206), rgb(150, 110, 80), false); }
void paintOstrichEgg(Canvas& c, int) {
  paintEggShape(c, 19, 24, rgb(255, 246, 214), rgb(196, 170, 120), true);
}

// Only near-white greys are used, because Smn_ClayBall lays its colour over the sprite through
// blend; colour painted here would mix with that tint.
void paintClayBall(Canvas& c, int) {
  const double cx = c.width() / 2.0, cy = c.height() / 2.0;
  art::paintBlob(c, cx, cy, c.width() / 2.0 - 4, rgb(236, 236, 236), 3, 0.1);
  // Thumb prints pressed in.
  c.fillEllipse(cx - 5, cy - 3, 5, 3.5, rgb(196, 196, 196), 0.9);
  c.fillEllipse(cx + 6, cy + 5, 4, 3, rgb(200, 200, 200), 0.9);
}

void paintClayPrism(Canvas& c, int) {
  const double cx = c.width() / 2.0, cy = c.height() / 2.0, r = c.width() / 2.0 - 4;
  std::vector<double> hex;
  for (int i = 0; i < 6; ++i) {
    // Starting at 30 degrees puts one corner straight up and one straight down, with flat sides
    // left and right.
    double a = kPi / 6 + i * kPi / 3;
    hex.push_back(cx + std::cos(a) * r);
    hex.push_back(cy + std::sin(a) * r);
  }
  c.fillPolygon(hex, pal::kInk, 1);
  std::vector<double> inner;
  // The list holds x and y in turn, hence the step of 2. Each corner moves 14 percent toward the
  // centre, and the ink polygon beneath shows as the rim.
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    inner.push_back(cx + (hex[i] - cx) * 0.86);
    inner.push_back(cy + (hex[i + 1] - cy) * 0.86);
  }
  // This grey stays visible on three of the six sides, since the loop below covers only sides 0, 2
  // and 4. White on side 0 and a darker grey on the other two make up the three tones.
  c.fillPolygon(inner, rgb(230, 230, 230), 1);
  // Facets in three greys so the tint shows a cut stone.
  for (int i = 0; i < 6; i += 2)
    c.fillPolygon({cx, cy, inner[i * 2], inner[i * 2 + 1], inner[(i * 2 + 2) % 12], inner[(i * 2 + 3) % 12]},
                  i == 0 ? rgb(255, 255, 255) : rgb(200, 200, 200), 1);
  c.fillCircle(cx - r * 0.3, cy - r * 0.35, r * 0.12, pal::kText, 1);
}

void paintBeach(Canvas& c, double r, bool mega) {
  const double cx = c.width() / 2.0, cy = c.height() / 2.0;
  c.fillCircle(cx, cy, r + 2, pal::kInk, 1);
  const int cols[6] = {pal::kRed, pal::kText, pal::kBlue, pal::kText, mega ? pal::kGold : pal::kYellow,
                       pal::kText};
  for (int i = 0; i < 6; ++i) {
    std::vector<double> wedge{cx, cy};
    // Nine arc points, 7.5 degrees apart, round off a 60 degree wedge. The last point of a wedge
    // is the first of the next, so no gap opens between the colours.
    for (int k = 0; k <= 8; ++k) {
      double a = (i + k / 8.0) * kPi / 3;
      wedge.push_back(cx + std::cos(a) * r);
      wedge.push_back(cy + std::sin(a) * r);
    }
    c.fillPolygon(wedge, cols[i], 1);
  }
  if (mega) c.strokeCircle(cx, cy, r * 0.72, 3, pal::kGoldDark, 1);
  c.fillCircle(cx, cy, r * 0.16, pal::kText, 1);
  c.strokeCircle(cx, cy, r * 0.16, 1.5, pal::kInk, 1);
  c.fillEllipse(cx - r * 0.4, cy - r * 0.45, r * 0.22, r * 0.12, pal::kText, 0.8);
}

void paintBeachBall(Canvas& c, int) { paintBeach(c, c.width() / 2.0 - 3, false); }
void paintMegaBeachBall(Canvas& c, int) { paintBeach(c, c.width() / 2.0 - 3, true); }

void paintEggsac(Canvas& c, int f) {
  const double cx = c.width() / 2.0, cy = c.height() / 2.0;
  // One pulse takes 6 frames at 60 degrees each, which matches the sprite's frame count, so the
  // size runs on smoothly from the last frame to the first.
  const double pulse = 1 + 0.06 * std::sin(f * kPi / 3);
  // Dividing by the largest possible pulse keeps the swollen sac inside the margin: at width 64
  // the resting radius is 24.5 and the peak stays under 26.
  const double r = (c.width() / 2.0 - 6) / 1.06 * pulse;
  art::paintBlob(c, cx, cy, r, rgb(214, 196, 150), f, 0.08);
  // Eggs inside, turning with the frame.
  for (int i = 0; i < 7; ++i) {
    // Egg 0 stays in the centre and the others circle it, 10 degrees further each frame. Their
    // distance and size come from r, so they swell with the sac.
    double a = i * 2 * kPi / 7 + f * kPi / 18;
    double d = i == 0 ? 0 : r * 0.5;
    double ex = cx + (i == 0 ? 0 : std::cos(a) * d), ey = cy + (i == 0 ? 0 : std::sin(a) * d);
    c.fillCircle(ex, ey, r * 0.2, rgb(250, 244, 220), 0.95);
    c.fillCircle(ex + 1, ey + 1, r * 0.07, rgb(120, 96, 60), 0.9);
  }
  c.strokeCircle(cx, cy, r * 0.92, 1.5, rgb(160, 130, 90), 0.6);
}

// The seed is an angle in radians added to each vein, so two orbs share one pattern turned by
// different amounts.
void paintOrb(Canvas& c, int base, int vein, int seed) {
  const double cx = c.width() / 2.0, cy = c.height() / 2.0, r = c.width() / 2.0 - 5;
  art::paintGlow(c, cx, cy, r + 4, base, 0.35);
  art::paintGlossyDisc(c, cx, cy, r, base);
  for (int i = 0; i < 5; ++i) {
    // A vein runs from 0.2 of the radius at angle a to 0.75 at angle b, about 52 degrees further
    // round, so it slants across the disc without reaching its edge.
    double a = i * 1.3 + seed, b = a + 0.9;
    c.line(cx + std::cos(a) * r * 0.2, cy + std::sin(a) * r * 0.2, cx + std::cos(b) * r * 0.75,
           cy + std::sin(b) * r * 0.75, 2, vein, 0.8);
  }
}

void paintMeatOrb(Canvas& c, int) { paintOrb(c, rgb(200, 40, 60), rgb(255, 190, 190), 0); }
void paintDiseaseOrb(Canvas& c, int) {
  paintOrb(c, rgb(96, 170, 40), rgb(210, 240, 80), 2);
  const double cx = c.width() / 2.0, cy = c.height() / 2.0;
  // The bubbles step 6 to the right and alternate between 4 below and 4 above the centre.
  for (int i = 0; i < 4; ++i) c.fillCircle(cx - 8 + i * 6, cy + 4 - (i % 2) * 8, 3, rgb(180, 230, 60), 0.9);
}

void paintDiseaseBit(Canvas& c, int f) {
  const double cx = c.width() / 2.0, cy = c.height() / 2.0;
  // Frames 0, 1 and 2 draw 3, 4 and 5 drops, each smaller than the one before. The smallest now
  // has radius 1.3; with more frames the size would fall below zero at frame 7, where i reaches 9.
  for (int i = 0; i < 3 + f; ++i) {
    double a = i * 2.4 + f;
    c.fillCircle(cx + std::cos(a) * 4, cy + std::sin(a) * 4, 2.5 - i * 0.3, rgb(140, 210, 50), 0.9);
  }
}

void paintStraw(Canvas& c, int) {
  // Drawn along +x: the direction of flight.
  const double w = c.width(), cy = c.height() / 2.0;
  c.fillRoundRect(2, cy - 5, w * 0.62, 10, 4, pal::kInk, 1);
  c.fillRoundRect(4, cy - 3.5, w * 0.62 - 4, 7, 3, rgb(245, 245, 245), 1);
  // The bend and the short end.
  c.fillPolygon({w * 0.62, cy - 5, w * 0.7, cy - 9, w * 0.74, cy - 3, w * 0.64, cy + 5}, pal::kInk, 1);
  c.fillRoundRect(w * 0.7, cy - 12, w * 0.28, 9, 4, pal::kInk, 1);
  c.fillRoundRect(w * 0.71, cy - 10.5, w * 0.26, 6, 3, rgb(245, 245, 245), 1);
  // The ribs must follow the white fill or it would hide them. At width 96 the last one spans 53.2
  // to 57.2, just inside the long part, which ends near 59.5.
  for (int i = 0; i < 6; ++i) c.fillRect(10 + i * w * 0.09, cy - 3.5, 4, 7, rgb(190, 190, 190), 1);
}

// ---- sounds ----

Pcm thud(double freq, double noise, double len) {
  // A falling sine gives the weight and filtered noise the grit. Only the ratio of the two gains
  // matters, because normalize sets the level of the finished mix: a noise value of 0.3 is half of
  // the body's 0.6.
  Buffer b;
  Tone body;
  body.wave = Wave::Sine;
  body.freq = freq;
  body.freqEnd = freq * 0.55;
  body.held = len;
  body.env = {0.002, len, 0.0, 0.05};
  body.gain = 0.6;
  synth::add(b, body, 0);
  Tone grit;
  grit.wave = Wave::Noise;
  grit.held = len * 0.6;
  grit.env = {0.001, len * 0.6, 0.0, 0.03};
  grit.filter = {synth::Filter::Type::LowPass, 900, 300, 0.8};
  grit.gain = noise;
  grit.seed = 5;
  synth::add(b, grit, 0);
  synth::normalize(b, 0.7);
  return synth::toPcm(b);
}

Pcm clay1Sound() { return thud(150, 0.3, 0.09); }
// Serves two cases in SmnClay: a prism's bounce and the end of a plain clay ball.
Pcm clay2Sound() {
  Buffer b;
  Tone sq;
  sq.wave = Wave::Triangle;
  sq.freq = 260;
  sq.freqEnd = 120;
  sq.held = 0.1;
  sq.env = {0.004, 0.1, 0.0, 0.05};
  sq.vibratoHz = 30;
  sq.vibratoDepth = 2;
  synth::add(b, sq, 0);
  Tone wet;
  wet.wave = Wave::Noise;
  wet.held = 0.08;
  wet.env = {0.003, 0.08, 0.0, 0.04};
  wet.filter = {synth::Filter::Type::BandPass, 600, 1400, 1.2};
  wet.gain = 0.35;
  wet.seed = 11;
  // The noise starts 0.01 after the tone, so the wet part trails the first contact.
  synth::add(b, wet, 0.01);
  synth::normalize(b, 0.7);
  return synth::toPcm(b);
}
Pcm clay3Sound() {
  Buffer b;
  // Four bursts, 0.035 apart, each duller and quieter: the filter goes 1800, 1500, 1200, 900 and
  // the gain 0.6 down to 0.3. Each has its own seed, so the bursts do not repeat the same noise.
  for (int i = 0; i < 4; ++i) {
    Tone crack;
    crack.wave = Wave::Noise;
    crack.held = 0.03;
    crack.env = {0.001, 0.03, 0.0, 0.03};
    // The literal is 1800.0 because a non-constant int inside braces would be a narrowing
    // conversion to double, which does not compile.
    crack.filter = {synth::Filter::Type::BandPass, 1800.0 - i * 300, 0, 1.4};
    crack.gain = 0.6 - i * 0.1;
    crack.seed = 21 + i;
    synth::add(b, crack, i * 0.035);
  }
  synth::normalize(b, 0.7);
  return synth::toPcm(b);
}

Pcm beachBounceSound() {
  Buffer b;
  Tone boing;
  boing.wave = Wave::Sine;
  boing.freq = 180;
  boing.freqEnd = 330;
  // The rise is shorter than the held time of 0.14, so the note reaches 330 early and wobbles
  // there.
  boing.sweepTime = 0.08;
  boing.held = 0.14;
  boing.env = {0.003, 0.14, 0.0, 0.06};
  boing.vibratoHz = 14;
  boing.vibratoDepth = 0.6;
  synth::add(b, boing, 0);
  synth::normalize(b, 0.7);
  return synth::toPcm(b);
}

Pcm popSound() {
  Buffer b;
  Tone snap;
  snap.wave = Wave::Noise;
  snap.held = 0.02;
  snap.env = {0.0005, 0.03, 0.0, 0.03};
  snap.filter = {synth::Filter::Type::HighPass, 1200, 0, 0.7};
  snap.seed = 3;
  synth::add(b, snap, 0);
  Tone body;
  body.wave = Wave::Sine;
  body.freq = 900;
  body.freqEnd = 300;
  body.held = 0.05;
  body.env = {0.001, 0.05, 0.0, 0.03};
  body.gain = 0.5;
  synth::add(b, body, 0);
  synth::normalize(b, 0.75);
  return synth::toPcm(b);
}

Pcm meatSound() {
  Buffer b;
  Tone squish;
  squish.wave = Wave::Noise;
  squish.held = 0.18;
  squish.env = {0.01, 0.18, 0.0, 0.08};
  squish.filter = {synth::Filter::Type::LowPass, 1400, 250, 1.5};
  squish.seed = 17;
  synth::add(b, squish, 0);
  Tone gurgle;
  gurgle.wave = Wave::Sine;
  gurgle.freq = 110;
  gurgle.held = 0.2;
  gurgle.env = {0.02, 0.2, 0.0, 0.08};
  // No end pitch is set for this tone, so the vibrato is what makes it move.
  gurgle.vibratoHz = 18;
  gurgle.vibratoDepth = 3;
  gurgle.gain = 0.5;
  synth::add(b, gurgle, 0);
  synth::normalize(b, 0.65);
  return synth::toPcm(b);
}

Pcm strawSpawnSound() {
  Buffer b;
  Tone whoosh;
  whoosh.wave = Wave::Noise;
  whoosh.held = 0.25;
  // The slow attack, against 0.02 or less in the other sounds, lets the rush swell in instead of
  // striking; the whistle below does likewise with 0.05.
  whoosh.env = {0.08, 0.2, 0.0, 0.08};
  whoosh.filter = {synth::Filter::Type::BandPass, 600, 3000, 2};
  whoosh.seed = 29;
  synth::add(b, whoosh, 0);
  Tone whistle;
  whistle.wave = Wave::Sine;
  whistle.freq = 700;
  whistle.freqEnd = 1500;
  whistle.held = 0.22;
  whistle.env = {0.05, 0.2, 0.0, 0.06};
  whistle.gain = 0.25;
  synth::add(b, whistle, 0);
  synth::normalize(b, 0.65);
  return synth::toPcm(b);
}

Pcm strawHitSound() {
  Buffer b;
  Tone slurp;
  slurp.wave = Wave::Square;
  // A pulse narrower than half the cycle sounds thin and reedy, while the pitch drops an octave
  // from 520 to 260.
  slurp.duty = 0.3;
  slurp.freq = 520;
  slurp.freqEnd = 260;
  slurp.held = 0.07;
  slurp.env = {0.002, 0.07, 0.0, 0.04};
  slurp.filter = {synth::Filter::Type::LowPass, 2400, 0, 0.7};
  synth::add(b, slurp, 0);
  Tone tick;
  tick.wave = Wave::Noise;
  tick.held = 0.015;
  tick.env = {0.0005, 0.02, 0.0, 0.02};
  tick.seed = 31;
  tick.gain = 0.4;
  synth::add(b, tick, 0);
  synth::normalize(b, 0.7);
  return synth::toPcm(b);
}

}  // namespace

namespace summon_spr {
// Tacks and swords have one frame per look, so their frame count must remain kSummonLooks, and the
// egg sac needs its 6 for the pulse to close. The painters mix fixed pixel offsets with canvas
// fractions, so a new size here changes proportions too.
GLORP_PAINTED_SPRITE(quill, "spr_Quill", 16, 64, 1, 0, paintQuill, MaskKind::Circle)
GLORP_PAINTED_SPRITE(tack, "spr_Tack", 36, 48, kSummonLooks, 0, paintTack, MaskKind::Circle)
GLORP_PAINTED_SPRITE(sword, "spr_Sword", 40, 80, kSummonLooks, 0, paintSword, MaskKind::Circle)
GLORP_PAINTED_SPRITE(tackHit, "spr_TackHit", 40, 48, kSummonLooks, 0, paintTackHit, MaskKind::Circle)
GLORP_PAINTED_SPRITE(swordHit, "spr_SwordHit", 48, 80, kSummonLooks, 0, paintSwordHit, MaskKind::Circle)
GLORP_PAINTED_SPRITE(egg, "spr_EggMissile", 34, 46, 1, 0, paintEgg, MaskKind::Circle)
GLORP_PAINTED_SPRITE(ostrichEgg, "spr_OstrichEggMissile", 46, 60, 1, 0, paintOstrichEgg, MaskKind::Circle)
GLORP_PAINTED_SPRITE(clayBall, "spr_ClayBall", 40, 40, 1, 0, paintClayBall, MaskKind::Circle)
GLORP_PAINTED_SPRITE(clayPrism, "spr_ClayPrism", 42, 42, 1, 0, paintClayPrism, MaskKind::Circle)
GLORP_PAINTED_SPRITE(beachBall, "spr_BeachBall", 50, 50, 1, 0, paintBeachBall, MaskKind::Circle)
GLORP_PAINTED_SPRITE(megaBeachBall, "spr_MegaBeachBall", 76, 76, 1, 0, paintMegaBeachBall, MaskKind::Circle)
GLORP_PAINTED_SPRITE(eggsac, "spr_Eggsac", 64, 64, 6, 1, paintEggsac, MaskKind::Circle)
GLORP_PAINTED_SPRITE(meatOrb, "spr_MeatOrb", 46, 46, 1, 0, paintMeatOrb, MaskKind::Circle)
GLORP_PAINTED_SPRITE(diseaseOrb, "spr_DiseaseOrb", 46, 46, 1, 0, paintDiseaseOrb, MaskKind::Circle)
GLORP_PAINTED_SPRITE(diseaseBit, "spr_DiseaseBit", 14, 14, 3, 0, paintDiseaseBit, MaskKind::Circle)
GLORP_PAINTED_SPRITE(straw, "spr_Straw", 96, 28, 1, 0, paintStraw, MaskKind::Circle)
}  // namespace summon_spr

namespace summon_snd {
GLORP_LAZY_SOUND(clay1, "snd_Clay1", clay1Sound)
GLORP_LAZY_SOUND(clay2, "snd_Clay2", clay2Sound)
GLORP_LAZY_SOUND(clay3, "snd_Clay3", clay3Sound)
GLORP_LAZY_SOUND(beachBounce, "snd_BeachBounce", beachBounceSound)
GLORP_LAZY_SOUND(pop, "snd_Pop", popSound)
GLORP_LAZY_SOUND(meat, "snd_Meat", meatSound)
GLORP_LAZY_SOUND(strawSpawn, "snd_StrawSpawn", strawSpawnSound)
GLORP_LAZY_SOUND(strawHit, "snd_StrawHit", strawHitSound)
}  // namespace summon_snd

// Sprites and sounds exist from start-up, so a texture group that loads finds them.
[[maybe_unused]] static const bool kRegistered = [] {
  using namespace summon_spr;
  // Building the list makes the calls; the loop only discards the ids. A new sprite needs an entry
  // here besides its macro line, and a new sound one in the list below.
  for (SpriteId s :
       {quill(), tack(), sword(), tackHit(), swordHit(), egg(), ostrichEgg(), clayBall(), clayPrism(),
        beachBall(), megaBeachBall(), eggsac(), meatOrb(), diseaseOrb(), diseaseBit(), straw()})
    (void)s;
  using namespace summon_snd;
  for (SoundId s : {clay1(), clay2(), clay3(), beachBounce(), pop(), meat(), strawSpawn(), strawHit()})
    (void)s;
  // The value means nothing: it gives the static something to be initialised with, which is what
  // runs this code.
  return true;
}();

}  // namespace glorp
