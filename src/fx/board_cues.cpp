// The peg cues (sound, burst, marker, label) and the falling streamers.
#include "fx/board_cues.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/game.h"
#include "core/localisation.h"
#include "fx/effects.h"
#include "fx/floating_number.h"
#include "fx/particle_art.h"
#include "fx/particle_setup.h"
#include "platform/audio.h"
#include "platform/entity.h"
#include "platform/gfx.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

namespace {

using part_art::Img;

// The constants of one cue. The sound is held as a function, so the rows below can be constexpr
// and the id is asked for only when the cue plays.
struct PegCue {
  SoundId (*sound)();
  double gain;
  double pitches[3];
  PT type;
  Img marker;
};

// Plays the sound at one of the row's three pitches, then puts the burst and the marker at the
// peg's position. The count goes to the burst unscaled.
void pegCue(const Entity& peg, int count, const PegCue& cue) {
  const std::vector<double> pitches(std::begin(cue.pitches), std::end(cue.pitches));
  rt().audio().play(cue.sound(), 1, false, cue.gain, rt().cosmeticRng().choose(pitches));
  emitPart(cue.type, peg.x, peg.y, count);
  auto* mark = rt().create<PegFX>(peg.x, peg.y, "Prompts");
  mark->sprite = part_art::sprite(cue.marker);
}

// Shifts the label sideways by 0 to 16 px to either side, so labels raised on the same peg are
// less likely to cover each other.
void pegLabel(const Entity& peg, const FlyValue& text, int colour, double above, double style) {
  const double dx = static_cast<double>(rt().cosmeticRng().irandomRange(0, 16)) *
                    (rt().cosmeticRng().irandomRange(0, 1) == 0 ? -1 : 1);
  FlyingNumber(peg.x + dx, peg.y - above, colour, text, style, 1);
}

constexpr PegCue kDouble{part_art::pegDoubleSound, 1, {0.9, 1, 1.1}, PT::PegDouble, Img::MarkDouble};
constexpr PegCue kHalve{part_art::pegHalveSound, 1, {0.9, 1, 1.1}, PT::PegHalve, Img::MarkHalve};
// Shares the burst type of kDouble; the sound, gain and marker set it apart.
constexpr PegCue kMax{part_art::pegMaxSound, 0.9, {0.9, 1, 1.1}, PT::PegDouble, Img::MarkMax};
// Uses the same sound as kCopy, told apart by its lower pitches.
constexpr PegCue kSet{part_art::pegCopySound, 1, {0.5, 0.6, 0.7}, PT::PegSet, Img::MarkSet};
constexpr PegCue kCopy{part_art::pegCopySound, 1, {0.9, 1, 1.1}, PT::PegCopy, Img::MarkCopy};

}  // namespace

void Part_PegDouble(const Entity& peg, int count) {
  pegCue(peg, count, kDouble);
  pegLabel(peg, "x2", rgb(102, 255, 51), 48, 0);
}

void Part_PegHalve(const Entity& peg, int count) {
  pegCue(peg, count, kHalve);
  pegLabel(peg, "1/2", rgb(255, 26, 26), 48, 0);
}

void Part_PegMax(const Entity& peg, int count) {
  pegCue(peg, count, kMax);
  pegLabel(peg, Text("maximum_peg"), rgb(255, 204, 0), 48, 0);
}

void Part_PegSet(const Entity& peg, int count) { pegCue(peg, count, kSet); }

// showText governs the label alone; sound, burst and marker come either way.
void Part_PegCopy(const Entity& peg, int count, bool showText) {
  pegCue(peg, count, kCopy);
  if (showText) pegLabel(peg, Text("peg_copied"), rgb(0, 255, 255), 45, 3);
}

// From an opacity of 1, ten subtractions of 0.1 leave a tiny rounding rest instead of 0; the 1e-5
// limit still ends the marker on that tenth step.
void PegFX::onStep() {
  alpha = std::max(0.0, alpha - 0.1);
  if (alpha <= 1e-5) destroy();
}

void Part_StreamerCol(double x, double y, int count, double intensity, int colour, double speed,
                      double offset) {
  // Also keeps the division below from meeting a zero count.
  if (count <= 0) return;
  const double spacing = 360.0 / count;
  Rng& r = rt().cosmeticRng();
  for (int i = 0; i < count; ++i) {
    auto* s = rt().create<StreamerFX>(x, y, "Prompts");
    s->StreamIntensity = intensity;
    s->StreamerCol = colour;
    // Up to 15 degrees either way around an even fan: with a count of 8 the spacing is 45, so
    // streamer 2 leaves between 75 and 105.
    const double jitter = static_cast<double>(r.irandomRange(0, 15)) * (r.irandomRange(0, 1) == 0 ? -1 : 1);
    const double dir = i * spacing + jitter;
    s->setMotion(dir, speed);
    // Moves each streamer out along its own direction, so they start on a ring around the point;
    // at 0 or below they all start at the point itself.
    if (offset > 0) {
      s->x += lengthdirX(offset, dir);
      s->y += lengthdirY(offset, dir);
    }
  }
}

void StreamerFX::onCreate() {
  gravity = Gravity / 2;
  gravityDirection = 270;
  setTimer(kGone, 45);
}

void StreamerFX::onStep() {
  // The intensity is cut to a whole number here, so 2.9 emits as 2.
  Part_PartStreamerCol(*this, x, y, static_cast<int>(StreamIntensity), StreamerCol);
  friction = DefFric * 5;
}

void StreamerFX::onTimer(int n) {
  if (n == kGone) destroy();
}

void StreamerFX::reflect(FieldVisitor& v) {
  v.field("StreamerCol", StreamerCol);
  v.field("StreamIntensity", StreamIntensity);
}

GLORP_REGISTER(PegFX)
GLORP_REGISTER(StreamerFX)

}  // namespace glorp
