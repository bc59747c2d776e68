// The expiry badge is a little clock face: the rounds an item has left in the middle, a
// ring of what is left round it, green when fresh, yellow halfway and red at the end; its
// last frame is the burst the item goes off in. The sounds are synthesised like the rest.
#include "modes/ch_hazards_art.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/art/kit.h"
#include "platform/canvas.h"
#include "platform/synth/sounds.h"
#include "platform/synth/synth.h"

namespace glorp {

namespace hazard_art {

namespace {

namespace pal = art::pal;
constexpr double kPi = 3.14159265358979323846;
constexpr int kSize = 56;
constexpr double kC = kSize / 2.0;
constexpr double kFace = 18;
constexpr int kRounds = kBadgeFrames - 1;
const char* const kGroup = "TxGrp_General";

// Fresh green, through yellow, to red as the rounds run out.
int ageColour(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return t < 0.5 ? art::mix(pal::kGreen, pal::kYellow, t * 2) : art::mix(pal::kYellow, pal::kRed, (t - 0.5) * 2);
}

// Clockwise from the top, the way a clock runs down.
std::vector<double> ring(double r, double fromTurn, double toTurn) {
  std::vector<double> p;
  const int steps = std::max(2, static_cast<int>((toTurn - fromTurn) * 48));
  for (int i = 0; i <= steps; ++i) {
    const double a = (fromTurn + (toTurn - fromTurn) * i / steps) * 2 * kPi;
    p.push_back(kC + std::sin(a) * r);
    p.push_back(kC + 1 - std::cos(a) * r);
  }
  return p;
}

void paintGoneOff(Canvas& c) {
  art::paintGlow(c, kC, kC, kC - 2, pal::kOrange, 0.8);
  art::paintStar(c, kC, kC, kC - 6, pal::kRed, 9, 0.55);
  art::paintStar(c, kC, kC, kC - 14, pal::kYellow, 9, 0.6, art::Look{.shadow = false});
  art::paintOutlinedText(c, kC, kC + 1, "!", 22, pal::kText);
}

void paintBadge(Canvas& c, int frame) {
  const int left = roundsLeft(frame, kRounds);
  if (left <= 0) {
    paintGoneOff(c);
    return;
  }
  const double t = static_cast<double>(frame) / (kRounds - 1);
  const int hue = ageColour(t);
  art::Look rim;
  rim.outlineWidth = 3;
  art::paintGlossyDisc(c, kC, kC + 1, kFace + 4, hue, rim);
  c.fillCircle(kC, kC + 1, kFace - 1, art::darken(pal::kInk, 0.1));
  // The spent part of the ring dim, what is left bright.
  c.strokeCircle(kC, kC + 1, kFace - 4, 3.5, art::darken(hue, 0.55), 0.9);
  const double share = static_cast<double>(left) / kRounds;
  c.strokePolygon(ring(kFace - 4, 0, share), 3.5, art::lighten(hue, 0.2), 1, false);
  // The last round shakes a spark off the top.
  if (left == 1) art::paintStar(c, kC + 12, kC - 14, 6, pal::kYellow, 5, 0.45);
  art::paintOutlinedText(c, kC, kC + 1, std::to_string(left), left >= 10 ? 15 : 18, pal::kText, pal::kInk, 3,
                         kFace * 1.6);
}

void paintFlash(Canvas& c, int) {
  art::paintGlow(c, kC, kC + 1, kC - 1, pal::kText, 0.9);
  c.fillCircle(kC, kC + 1, kFace + 3, pal::kText, 0.75);
}

}  // namespace

int roundsLeft(int frame, int rounds) { return std::max(0, rounds - std::clamp(frame, 0, kBadgeFrames - 1)); }

SpriteId expiryBadge() {
  static const SpriteId s =
      defineSprite(centredSpriteDef("spr_CH4ExpiryBadge", kSize, kSize, kBadgeFrames, kGroup, 0), paintBadge);
  return s;
}

SpriteId expiryFlash() {
  static const SpriteId s = defineSprite(centredSpriteDef("spr_CH4ExpiryFlash", kSize, kSize, 1, kGroup, 0), paintFlash);
  return s;
}

[[maybe_unused]] const bool kRegistered = (expiryBadge(), expiryFlash(), true);

}  // namespace hazard_art

namespace hazard_snd {

namespace {

// A clock's tick and tock coming faster, over a fizzing fuse.
Pcm tickSound() {
  synth::Buffer b;
  double at = 0, gap = 0.14;
  for (int i = 0; i < 6; ++i) {
    synth::Tone t;
    t.wave = synth::Wave::Square;
    t.duty = 0.25;
    t.freq = i % 2 ? 1250 : 1650;
    t.freqEnd = t.freq * 0.7;
    t.held = 0.012;
    t.env = {0.001, 0.02, 0.2, 0.02};
    t.gain = 0.5;
    t.filter = {synth::Filter::Type::BandPass, 2200, 0, 2};
    synth::add(b, t, at);
    at += gap;
    gap *= 0.86;
  }
  synth::Tone fizz;
  fizz.wave = synth::Wave::Noise;
  fizz.held = at;
  fizz.env = {0.05, 0.1, 0.8, 0.08};
  fizz.gain = 0.12;
  fizz.filter = {synth::Filter::Type::HighPass, 4000, 7000, 0.9};
  fizz.seed = 77;
  synth::add(b, fizz, 0);
  synth::normalize(b, 0.7);
  synth::fadeEdges(b, 0.002, 0.03);
  return synth::toPcm(b);
}

// Three urgent two-tone beeps.
Pcm alarmSound() {
  synth::Buffer b;
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 2; ++k) {
      synth::Tone t;
      t.wave = synth::Wave::Square;
      t.duty = 0.4;
      t.freq = k ? 740 : 988;
      t.held = 0.075;
      t.env = {0.004, 0.02, 0.8, 0.03};
      t.gain = 0.4;
      t.filter = {synth::Filter::Type::LowPass, 3200, 0, 0.8};
      synth::add(b, t, i * 0.22 + k * 0.09);
    }
  synth::normalize(b, 0.65);
  return synth::toPcm(b);
}

Pcm blastSound() { return synth::explosion(1.3); }

}  // namespace

GLORP_LAZY_SOUND(fuseTick, "snd_CH7FuseTick", tickSound)
GLORP_LAZY_SOUND(expiryAlarm, "snd_CH4ExpiryAlarm", alarmSound)
GLORP_LAZY_SOUND(ballBlast, "snd_CH7BallBlast", blastSound)

// In the catalogue from the start, as the game's other sounds are.
[[maybe_unused]] const bool kHazardSoundsRegistered = (fuseTick(), expiryAlarm(), ballBlast(), true);

}  // namespace hazard_snd

}  // namespace glorp
