/*
 * Synthesises two goose cries and a doubling sound, and registers them in the Sfx group. The cries
 * share one honk helper, which layers a square note and filtered noise at a given offset in the
 * caller's buffer. Each getter defines its sound on its first call, and the initialiser at the end
 * makes that call at start-up.
 */
#include "item_effects/kinds_00_17_sounds.h"

#include "platform/synth/sounds.h"
#include "platform/synth/synth.h"

namespace glorp::kinds0_snd {

namespace {

using synth::Buffer;
using synth::Tone;
using synth::Wave;

// A nasal square note bent down at its end, with a breathy edge.
void honk(Buffer& b, double at, double freq, double held, double gain) {
  Tone t;
  t.wave = Wave::Square;
  t.duty = 0.22;
  t.freq = freq;
  t.freqEnd = freq * 0.8;
  // The bend runs 0.05 past the held part, so the pitch is still falling as the note fades: held
  // 0.13 gives a sweep of 0.18.
  t.sweepTime = held + 0.05;
  t.held = held;
  t.env = {0.008, 0.05, 0.8, 0.05};
  t.vibratoHz = 11;
  t.vibratoDepth = 0.4;
  t.filter = {synth::Filter::Type::BandPass, 1300, 900, 1.6};
  t.gain = gain;
  synth::add(b, t, at);
  Tone air;
  air.wave = Wave::Noise;
  air.held = held;
  air.env = {0.005, 0.04, 0.4, 0.04};
  air.filter = {synth::Filter::Type::BandPass, 2400, 0, 1.2};
  air.seed = 41;
  // Tied to the note's gain, so the breath keeps its proportion: 0.6 gives 0.15.
  air.gain = gain * 0.25;
  synth::add(b, air, at);
}

Pcm gooseSound() {
  Buffer b;
  honk(b, 0, 520, 0.09, 0.6);
  // Starts 0.05 after the first honk's held part ends, lower and longer than it.
  honk(b, 0.14, 470, 0.13, 0.6);
  synth::normalize(b, 0.75);
  return synth::toPcm(b);
}

Pcm rareGooseSound() {
  Buffer b;
  honk(b, 0, 610, 0.07, 0.5);
  // The long cry wobbles hard and falls away an octave.
  Tone cry;
  cry.wave = Wave::Saw;
  cry.freq = 690;
  cry.freqEnd = 330;
  cry.held = 0.45;
  cry.env = {0.01, 0.1, 0.7, 0.2};
  cry.vibratoHz = 7;
  cry.vibratoDepth = 1.2;
  cry.detune = 35;
  cry.filter = {synth::Filter::Type::BandPass, 1600, 700, 1.4};
  cry.gain = 0.55;
  synth::add(b, cry, 0.1);
  synth::normalize(b, 0.8);
  return synth::toPcm(b);
}

Pcm doublingSound() {
  Buffer b;
  // Three quick rising notes a fifth apart, under a bright glide.
  const double notes[] = {72, 79, 84};
  for (int i = 0; i < 3; ++i) {
    Tone t;
    t.wave = Wave::Triangle;
    // The table holds MIDI note numbers: 72 is about 523 Hz, and 84 is twice that.
    t.freq = synth::midiHz(notes[i]);
    t.held = 0.05;
    t.env = {0.002, 0.05, 0.3, 0.08};
    t.gain = 0.45;
    synth::add(b, t, 0.045 * i);
  }
  Tone glide;
  glide.wave = Wave::Sine;
  glide.freq = 600;
  glide.freqEnd = 1800;
  glide.held = 0.16;
  glide.env = {0.01, 0.08, 0.4, 0.1};
  glide.detune = 12;
  glide.gain = 0.3;
  synth::add(b, glide, 0);
  synth::normalize(b, 0.7);
  return synth::toPcm(b);
}

}  // namespace

SoundId goose() {
  // A function-local static is initialised once, so later calls return the same id without
  // defining the sound again.
  static const SoundId id = synth::defineSound("snd_Goose", AudioGroup::Sfx, gooseSound);
  return id;
}
SoundId rareGoose() {
  static const SoundId id = synth::defineSound("snd_GooseRare", AudioGroup::Sfx, rareGooseSound);
  return id;
}
SoundId doubling() {
  static const SoundId id = synth::defineSound("snd_Doubling", AudioGroup::Sfx, doublingSound);
  return id;
}

// Defined at start-up, as every other sound is.
[[maybe_unused]] static const bool kDefined = [] {
  goose(), rareGoose(), doubling();
  return true;
}();

}  // namespace glorp::kinds0_snd
