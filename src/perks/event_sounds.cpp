/*
 * Builds four short sounds from synthesised tones, all by the same route: an empty buffer is
 * filled with tones at chosen start times, normalised and turned into PCM. The noise seeds are
 * fixed constants, so building a sound draws nothing from the run's generator. The lazy sound
 * lines tie each builder to an accessor and an audio name, and a static initialiser then calls all
 * four accessors once at start-up.
 */
#include "perks/event_sounds.h"

#include "platform/synth/sounds.h"
#include "platform/synth/synth.h"

namespace glorp::event_snd {

namespace {

using synth::Buffer;
using synth::Tone;
using synth::Wave;

// Hit i starts at from + 0.06 * i with gain 0.3 + 0.03 * i, so the roll grows louder: of 12 hits
// the last comes 0.66 after the first, at gain 0.63. Each hit has its own seed, seed + i, so the
// bursts of noise are not copies of one another.
void drumRoll(Buffer& b, double from, int hits, std::uint32_t seed) {
  for (int i = 0; i < hits; ++i) {
    Tone hit;
    hit.wave = Wave::Noise;
    hit.held = 0.01;
    hit.env = {0.001, 0.05, 0.0, 0.03};
    hit.filter = {synth::Filter::Type::LowPass, 900, 0, 0.9};
    hit.seed = seed + static_cast<std::uint32_t>(i);
    hit.gain = 0.3 + 0.03 * i;
    synth::add(b, hit, from + 0.06 * i);
  }
}

Pcm start1Sound() {
  Buffer b;
  drumRoll(b, 0, 12, 301);
  // A root, its fifth and its octave, entering together at 0.6 while the last two drum hits (0.60
  // and 0.66) still sound.
  for (double f : {110.0, 164.8, 220.0}) {
    Tone brass;
    brass.wave = Wave::Saw;
    brass.freq = f;
    brass.held = 0.9;
    brass.env = {0.25, 0.2, 0.7, 0.4};
    brass.filter = {synth::Filter::Type::LowPass, 500, 1600, 0.8};
    brass.detune = 7;
    brass.gain = 0.3;
    synth::add(b, brass, 0.6);
  }
  synth::normalize(b, 0.8);
  return synth::toPcm(b);
}

Pcm start2Sound() {
  Buffer b;
  Tone boom;
  boom.wave = Wave::Sine;
  boom.freq = 90;
  boom.freqEnd = 35;
  boom.held = 0.4;
  boom.env = {0.002, 0.5, 0.0, 0.3};
  boom.gain = 0.9;
  synth::add(b, boom, 0);
  Tone roar;
  roar.wave = Wave::Noise;
  roar.held = 0.9;
  roar.env = {0.05, 0.6, 0.3, 0.5};
  roar.filter = {synth::Filter::Type::BandPass, 700, 180, 0.8};
  roar.seed = 333;
  roar.gain = 0.5;
  synth::add(b, roar, 0.02);
  Tone growl;
  growl.wave = Wave::Square;
  growl.freq = 70;
  growl.freqEnd = 45;
  growl.held = 0.8;
  growl.env = {0.03, 0.4, 0.4, 0.4};
  growl.filter = {synth::Filter::Type::LowPass, 400, 0, 0.8};
  growl.vibratoHz = 9;
  growl.vibratoDepth = 0.6;
  growl.gain = 0.35;
  synth::add(b, growl, 0.05);
  // Normalising comes after the last add, because the overlapping tones sum; the gains above only
  // set the balance between them.
  synth::normalize(b, 0.85);
  return synth::toPcm(b);
}

Pcm bloodSound() {
  Buffer b;
  Tone splat;
  splat.wave = Wave::Noise;
  splat.held = 0.03;
  splat.env = {0.001, 0.09, 0.0, 0.05};
  splat.filter = {synth::Filter::Type::LowPass, 2400, 500, 1.4};
  splat.seed = 77;
  splat.gain = 0.8;
  synth::add(b, splat, 0);
  Tone drop;
  drop.wave = Wave::Sine;
  drop.freq = 520;
  drop.freqEnd = 180;
  drop.sweepTime = 0.05;
  drop.held = 0.03;
  drop.env = {0.001, 0.05, 0.0, 0.03};
  drop.gain = 0.4;
  synth::add(b, drop, 0.004);
  synth::normalize(b, 0.7);
  return synth::toPcm(b);
}

Pcm laserSound() {
  Buffer b;
  Tone zap;
  zap.wave = Wave::Square;
  zap.duty = 0.3;
  zap.freq = 1900;
  zap.freqEnd = 260;
  zap.held = 0.22;
  zap.env = {0.002, 0.1, 0.5, 0.1};
  zap.filter = {synth::Filter::Type::LowPass, 5000, 1200, 0.9};
  zap.vibratoHz = 40;
  zap.vibratoDepth = 0.5;
  zap.gain = 0.5;
  synth::add(b, zap, 0);
  Tone hum;
  hum.wave = Wave::Saw;
  hum.freq = 120;
  hum.held = 0.25;
  hum.env = {0.005, 0.1, 0.4, 0.1};
  hum.detune = 15;
  hum.gain = 0.25;
  synth::add(b, hum, 0);
  synth::normalize(b, 0.75);
  return synth::toPcm(b);
}

}  // namespace

GLORP_LAZY_SOUND(bossRoundStart1, "snd_BossRoundStart1", start1Sound)
GLORP_LAZY_SOUND(bossRoundStart2, "snd_BossRoundStart2", start2Sound)
GLORP_LAZY_SOUND(blood, "snd_Blood", bloodSound)
GLORP_LAZY_SOUND(laser, "snd_ZaruLazer", laserSound)

[[maybe_unused]] static const bool kRegistered = [] {
  for (SoundId s : {bossRoundStart1(), bossRoundStart2(), blood(), laser()}) (void)s;
  return true;
}();

}  // namespace glorp::event_snd
