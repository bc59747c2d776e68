/*
 * Turns board events into particle bursts, short tones, expanding rings, beams and floating
 * labels. The Part_ functions take their particle types from kinds(), which registers them on
 * first use with the current particle engine and again if its system has disappeared. Some types
 * are shared and rewritten just before a burst, so their colour or direction is whatever the last
 * caller set. The peg cues go through pegCue(), which combines sound, particles, ring and label.
 * The random variation comes from cosmeticRng().
 */
#include "core/board_cues.h"

#include <map>
#include <vector>

#include "core/floating_number.h"
#include "core/localisation.h"
#include "platform/audio.h"
#include "platform/entity.h"
#include "platform/gfx.h"
#include "platform/particles.h"
#include "platform/rng.h"
#include "platform/synth/synth.h"
#include "platform/world.h"

namespace glorp {

namespace {

// ---- particle kinds ----

struct Kinds {
  ParticleSystemId system = -1;
  ParticleTypeId chip = -1, impact = -1, sun = -1, streamer = -1, bigSpark = -1, star = -1, spark = -1,
                 bonus = -1, doubleUp = -1, halveDown = -1;
};

// Common base for the kinds: a spray in all directions that shrinks, slows and fades. The largest
// particle reaches size 0 exactly at lifeMax, while one starting at 0.7 of the size gets there
// after 70% of it. The fastest loses two thirds of its speed over lifeMax. lifeMax is a divisor,
// so it must not be 0.
ParticleType spark(ParticleShape shape, double size, double spd, int lifeMin, int lifeMax) {
  ParticleType t;
  t.shape = shape;
  t.sizeMin = size * 0.7;
  t.sizeMax = size;
  t.sizeIncr = -size / lifeMax;
  t.speedMin = spd * 0.5;
  t.speedMax = spd;
  t.speedIncr = -spd / (lifeMax * 1.5);
  t.dirMin = 0;
  t.dirMax = 359;
  t.alphas = {1, 0.8, 0};
  t.lifeMin = lifeMin;
  t.lifeMax = lifeMax;
  return t;
}

// Returns the ids for the current engine, keyed by its address. The stored system id is looked for
// among the live systems; if it is absent, because the entry is new or the system is gone, the
// system and all the types are created again. References into the map stay valid when other
// engines are added.
Kinds& kinds() {
  static std::map<Particles*, Kinds> perEngine;
  Particles& p = rt().particles();
  Kinds& k = perEngine[&p];
  for (const auto& s : p.systems())
    if (s.id == k.system) return k;
  k.system = p.createSystem(-660);

  ParticleType chip = spark(ParticleShape::Square, 0.25, 7, 20, 35);
  chip.colours = {rgb(190, 180, 170), rgb(110, 100, 95)};
  chip.angMax = 359;
  chip.angIncr = 9;
  chip.gravity = 0.45;
  k.chip = p.createType(chip);

  ParticleType imp = spark(ParticleShape::Spark, 0.5, 12, 10, 18);
  imp.angRelative = true;
  imp.additive = true;
  k.impact = p.createType(imp);

  ParticleType sun = spark(ParticleShape::Flare, 0.9, 9, 20, 34);
  sun.colours = {rgb(255, 250, 200), rgb(255, 170, 40), rgb(240, 60, 20)};
  sun.additive = true;
  k.sun = p.createType(sun);

  // Part_StreamerCol overwrites size, speed, direction and colours before each use, so what lasts
  // from here is the shape, life, fade, shrink rate, slowing and gravity.
  ParticleType streamer = spark(ParticleShape::Line, 0.6, 1, 30, 40);
  streamer.angRelative = true;
  streamer.speedIncr = -0.2;
  streamer.gravity = 0.12;
  k.streamer = p.createType(streamer);

  ParticleType big = spark(ParticleShape::Spark, 1.0, 18, 35, 55);
  big.angRelative = true;
  big.additive = true;
  big.gravity = 0.2;
  k.bigSpark = p.createType(big);

  ParticleType star = spark(ParticleShape::Star, 0.45, 5, 25, 40);
  star.colours = {rgb(255, 240, 150), rgb(255, 190, 40)};
  star.angMax = 359;
  star.angIncr = 4;
  k.star = p.createType(star);

  // In Hsv mode the r range holds the hue, so each spark gets a random one, while saturation and
  // value stay fixed at 200 and 255.
  ParticleType fw = spark(ParticleShape::Spark, 0.55, 13, 28, 44);
  fw.colourMode = ParticleType::ColourMode::Hsv;
  fw.rMin = 0;
  fw.rMax = 255;
  fw.gMin = fw.gMax = 200;
  fw.bMin = fw.bMax = 255;
  fw.angRelative = true;
  fw.additive = true;
  fw.gravity = 0.22;
  k.spark = p.createType(fw);

  ParticleType bonus = star;
  bonus.colours = {rgb(180, 255, 190), rgb(60, 220, 110)};
  k.bonus = p.createType(bonus);

  ParticleType up = spark(ParticleShape::Disc, 0.3, 4, 20, 30);
  up.colours = {rgb(170, 255, 170), rgb(40, 220, 80)};
  // Narrows the full circle to a 60 degree fan centred on 90; the halving kind below copies this
  // type and swings the fan to 270.
  up.dirMin = 60;
  up.dirMax = 120;
  k.doubleUp = p.createType(up);

  ParticleType down = up;
  down.colours = {rgb(255, 190, 190), rgb(230, 40, 60)};
  down.dirMin = 240;
  down.dirMax = 300;
  k.halveDown = p.createType(down);
  return k;
}

void burst(double x, double y, ParticleTypeId t, int n) {
  rt().particles().burst(kinds().system, x, y, t, n);
}

// Writes the colour into the shared type before bursting, and it stays there until the next call.
// bigSpark and star are burst only through here, so neither shows a tint left by an earlier cue.
void tinted(double x, double y, ParticleTypeId t, int n, int colour) {
  Particles& p = rt().particles();
  p.type(t).colours = {mergeColour(colour, kWhite, 0.6), colour, colour};
  burst(x, y, t, n);
}

// ---- sounds ----

Pcm cueTone(double from, double to, synth::Wave wave) {
  synth::Buffer b;
  synth::Tone t;
  t.wave = wave;
  t.freq = from;
  t.freqEnd = to;
  t.held = 0.12;
  t.env = {0.003, 0.1, 0.5, 0.12};
  t.gain = 0.5;
  synth::add(b, t, 0);
  // A second voice at 1.5 times the pitch, a fifth above, enters 0.03 later at half the gain: a
  // 520 to 1040 sweep is joined by one from 780 to 1560. Normalising comes after both are added,
  // so the level is set on the mix.
  synth::Tone h = t;
  h.freq = from * 1.5;
  h.freqEnd = to * 1.5;
  h.gain = 0.25;
  synth::add(b, h, 0.03);
  synth::normalize(b, 0.7);
  return synth::toPcm(b);
}

// make is a plain function pointer, so the lambdas passed in cannot capture anything.
SoundId cueSound(const char* name, Pcm (*make)()) {
  SoundDef d;
  d.name = name;
  d.synth = make;
  return Audio::define(std::move(d));
}

SoundId doubleSound() {
  static SoundId s = cueSound("snd_PegDouble", [] { return cueTone(520, 1040, synth::Wave::Triangle); });
  return s;
}
SoundId halveSound() {
  static SoundId s = cueSound("snd_PegHalve", [] { return cueTone(700, 330, synth::Wave::Square); });
  return s;
}
SoundId maxSound() {
  static SoundId s = cueSound("snd_PegMax", [] { return cueTone(880, 1760, synth::Wave::Saw); });
  return s;
}
// Calls all three during static initialisation, so the sounds are defined before the first cue
// asks for them.
[[maybe_unused]] const bool kSounds = (doubleSound(), halveSound(), maxSound(), true);

double cuePitch() {
  static const std::vector<double> pitches = {0.9, 1.0, 1.1};
  return rt().cosmeticRng().choose(pitches);
}

// ---- one-shot pieces ----

// A ring that swells and fades over a peg that changed.
class PegCueMarker : public Entity {
  GLORP_ENTITY(PegCueMarker, Entity)
 public:
  int colour = kWhite;
  double radius = 30;
  // The 18 frames match the fade of 1/18 a step; meanwhile the radius grows from 30 to about 70.
  // Change the timer and the fade together.
  void onCreate() override { setTimer(0, 18); }
  void onStep() override {
    radius += 2.2;
    alpha -= 1.0 / 18;
  }
  void onTimer(int n) override {
    if (n == 0) destroy();
  }
  void onDraw() override {
    Gfx& g = rt().gfx();
    g.setColour(colour);
    g.setAlpha(std::max(0.0, alpha));
    // Four outlines one pixel apart make a ring about 4 pixels thick.
    for (double w = 0; w < 4; w += 1) g.circle(x, y, radius + w, true);
    g.setAlpha(1);
  }
};

// A line from its own position to TarX, TarY, drawn as a wide coloured glow under a thin white
// core. It fades by 0.05 a step, which uses up an alpha of 1 in the 20 frames before it destroys
// itself. The creator must set the target after creating it.
class ScoreBeam : public Entity {
  GLORP_ENTITY(ScoreBeam, Entity)
 public:
  double TarX = 0, TarY = 0;
  void onCreate() override { setTimer(0, 20); }
  void onStep() override { alpha -= 0.05; }
  void onTimer(int n) override {
    if (n == 0) destroy();
  }
  void onDraw() override {
    Gfx& g = rt().gfx();
    double a = std::max(0.0, alpha);
    g.setAlpha(a * 0.5);
    g.lineColour(x, y, TarX, TarY, 16, rgb(255, 120, 220), rgb(255, 240, 120));
    g.setAlpha(a);
    g.lineColour(x, y, TarX, TarY, 5, kWhite, kWhite);
    g.setAlpha(1);
  }
};

// The colour tints only the ring and the label; the particles keep the colours of their kind. That
// lets Part_PegMax reuse the doubleUp particles under a different colour.
void pegCue(const Entity& peg, int count, SoundId snd, double gain, ParticleTypeId kind, int colour,
            const FlyValue& label) {
  rt().audio().play(snd, 1, false, gain, cuePitch());
  burst(peg.x, peg.y, kind, count);
  auto* ring = rt().create<PegCueMarker>(peg.x, peg.y, "Prompts");
  ring->colour = colour;
  // A sideways shift of up to 16 pixels keeps labels from repeated cues from stacking exactly.
  double dx = static_cast<double>(rt().cosmeticRng().irandomRange(-16, 16));
  FlyingNumber(peg.x + dx, peg.y - 48, colour, label, 1, 1);
}

}  // namespace

void Part_Bedrock(const Entity& at, int count) { burst(at.x, at.y, kinds().chip, count); }

void Part_Impact(int count, double x, double y) { burst(x, y, kinds().impact, count); }

void Part_SunExplode(const Entity& at, int count) { burst(at.x, at.y, kinds().sun, count); }

void Part_StreamerCol(double x, double y, int count, double intensity, int colour, double speed,
                      double offset) {
  // Leaves before the shared streamer type is rewritten.
  if (count <= 0) return;
  Kinds& k = kinds();
  Particles& p = rt().particles();
  ParticleType& t = p.type(k.streamer);
  t.colours = {kWhite, colour, colour};
  // Intensity 1 gives size 0.45, intensity 2 gives 0.6.
  t.sizeMin = t.sizeMax = 0.3 + 0.15 * intensity;
  t.speedMin = t.speedMax = speed;
  Rng& r = rt().cosmeticRng();
  for (int i = 0; i < count; ++i) {
    // Spreads the streamers evenly and then jitters them: with a count of 8 they lie 45 degrees
    // apart, each off by up to 15. The direction belongs to the type, so it is set anew for each
    // particle, which is why each burst emits just one.
    double dir = i * 360.0 / count + static_cast<double>(r.irandomRange(-15, 15));
    t.dirMin = t.dirMax = dir;
    p.burst(k.system, x + lengthdirX(offset, dir), y + lengthdirY(offset, dir), k.streamer, 1);
  }
}

void Part_BigFireworksCol(const Entity& at, int count, int colour) {
  tinted(at.x, at.y, kinds().bigSpark, count, colour);
}

void Part_RarePerk(double x, double y, int count) { tinted(x, y, kinds().star, count, rgb(255, 196, 40)); }

void Part_Fireworks(const Entity& at, int count) { burst(at.x, at.y, kinds().spark, count); }

void Part_BonusPeg(const Entity& at, int count) { burst(at.x, at.y, kinds().bonus, count); }

void Part_NewLife(const Entity& at, int count) {
  tinted(at.x, at.y, kinds().star, count, rgb(255, 110, 150));
}

void Part_PegDouble(const Entity& peg, int count) {
  pegCue(peg, count, doubleSound(), 1, kinds().doubleUp, 3407718, "x2");
}

void Part_PegHalve(const Entity& peg, int count) {
  pegCue(peg, count, halveSound(), 1, kinds().halveDown, 1710847, "1/2");
}

void Part_PegMax(const Entity& peg, int count) {
  pegCue(peg, count, maxSound(), 0.9, kinds().doubleUp, 52479, Text("maximum_peg"));
}

void FX_MultiplyScore(const Entity& from) {
  Rng& r = rt().cosmeticRng();
  auto* beam = rt().create<ScoreBeam>(from.x, from.y, "LevelEnt2");
  // Every beam ends near the fixed point 1366, 765, scattered by up to 25 pixels each way so that
  // several do not coincide.
  beam->TarX = 1366 + static_cast<double>(r.irandomRange(-25, 25));
  beam->TarY = 765 + static_cast<double>(r.irandomRange(-25, 25));
}

GLORP_REGISTER(PegCueMarker)
GLORP_REGISTER(ScoreBeam)

}  // namespace glorp
