/*
 * Three sound recipes, each mixing tones into a buffer, levelling it and converting it to PCM. The
 * public functions hand a recipe to defineSound and keep the id in a local static, so each is
 * defined once however often it is asked for. The initialiser at the end calls all three to make
 * that happen at start-up.
 */
#include "item_effects/kinds_blocks_evil_sounds.h"

#include "platform/synth/sounds.h"
#include "platform/synth/synth.h"

namespace glorp::item_snd {

namespace {

using synth::Buffer;
using synth::Tone;
using synth::Wave;

Pcm flibbySound() {
  Buffer b;
  // The second bloop starts 0.12 s after the first and sits higher: 220 to 660 Hz, then 310 to 820
  // Hz.
  for (int i = 0; i < 2; ++i) {
    Tone t;
    t.wave = Wave::Triangle;
    t.freq = 220 + 90 * i;
    t.freqEnd = 660 + 160 * i;
    t.sweepTime = 0.09;
    t.held = 0.09;
    t.env = {0.004, 0.05, 0.5, 0.06};
    t.vibratoHz = 17;
    t.vibratoDepth = 1.2;
    t.gain = 0.6;
    synth::add(b, t, 0.12 * i);
  }
  // Levelling comes after both tones are in, so it acts on the finished mix.
  synth::normalize(b, 0.75);
  return synth::toPcm(b);
}

Pcm antimatterSound() {
  Buffer b;
  Tone hum;
  hum.wave = Wave::Saw;
  hum.freq = 90;
  hum.freqEnd = 240;
  hum.held = 0.28;
  hum.env = {0.12, 0.1, 0.7, 0.08};
  hum.detune = 14;
  hum.filter = {synth::Filter::Type::LowPass, 900, 0, 1.8};
  synth::add(b, hum, 0);
  Tone air;
  air.wave = Wave::Noise;
  air.held = 0.25;
  air.env = {0.15, 0.05, 0.6, 0.05};
  air.filter = {synth::Filter::Type::BandPass, 1800, 900, 1.4};
  air.seed = 17;
  air.gain = 0.25;
  synth::add(b, air, 0);
  synth::normalize(b, 0.7);
  return synth::toPcm(b);
}

Pcm dollSound() {
  Buffer b;
  const double notes[] = {88, 84, 79};  // high and falling, a little sour
  // Notes start at 0, 0.16 and 0.32 s, each with a noise tick at the same offset. The ticks take
  // seeds 40, 41 and 42.
  for (int i = 0; i < 3; ++i) {
    Tone t;
    t.wave = Wave::Sine;
    t.freq = synth::midiHz(notes[i]);
    t.held = 0.05;
    t.env = {0.001, 0.25, 0.0, 0.2};
    t.detune = 22;
    t.gain = 0.55;
    synth::add(b, t, 0.16 * i);
    Tone tick;
    tick.wave = Wave::Noise;
    tick.held = 0.004;
    tick.env = {0.0003, 0.01, 0.0, 0.01};
    tick.filter = {synth::Filter::Type::HighPass, 5000, 0, 0.7};
    tick.seed = 40 + static_cast<unsigned>(i);
    tick.gain = 0.2;
    synth::add(b, tick, 0.16 * i);
  }
  synth::normalize(b, 0.7);
  return synth::toPcm(b);
}

}  // namespace

SoundId flibby() {
  static const SoundId id = synth::defineSound("snd_Flibby", AudioGroup::Sfx, flibbySound);
  return id;
}
SoundId antimatter() {
  static const SoundId id = synth::defineSound("snd_Antimatter", AudioGroup::Sfx, antimatterSound);
  return id;
}
SoundId doll() {
  static const SoundId id = synth::defineSound("snd_DollHead", AudioGroup::Sfx, dollSound);
  return id;
}

// Sounds exist from start-up, as the other effect sounds do.
[[maybe_unused]] static const bool kRegistered = [] {
  flibby(), antimatter(), doll();
  return true;
}();

}  // namespace glorp::item_snd
