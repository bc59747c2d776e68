/*
 * Synthesises three short effects and registers each under a sound name. A builder mixes its tones
 * into a buffer, normalizes it and converts it to PCM. The accessors hand their builder to the
 * synth as a function and keep the returned id in a local static, so repeated calls define nothing
 * twice.
 */
#include "cafe/food_sounds.h"

#include "platform/synth/sounds.h"
#include "platform/synth/synth.h"

namespace glorp::food_snd {

namespace {

// midi is a note number: 12 more doubles the frequency, so the shimmer's 95 rings an octave above
// 83.
synth::Tone bell(double midi, double held, double gain) {
  synth::Tone t;
  t.wave = synth::Wave::Sine;
  t.freq = synth::midiHz(midi);
  t.held = held;
  t.env = {0.002, 0.12, 0.35, 0.25};
  t.gain = gain;
  return t;
}

// A bright two-note "ta-da" with a soft triangle under it.
Pcm effectPcm() {
  synth::Buffer b;
  synth::add(b, bell(76, 0.06, 0.5), 0);
  // Enters at 0.07, just after the first bell's hold of 0.06 ends.
  synth::add(b, bell(83, 0.12, 0.5), 0.07);
  synth::Tone pad;
  pad.wave = synth::Wave::Triangle;
  pad.freq = synth::midiHz(64);
  pad.held = 0.16;
  pad.env = {0.01, 0.1, 0.4, 0.15};
  pad.gain = 0.2;
  synth::add(b, pad, 0.02);
  synth::normalize(b, 0.6);
  return synth::toPcm(b);
}

// The same answer climbing a third higher, with a shimmer on top.
Pcm upgradedPcm() {
  synth::Buffer b;
  synth::add(b, bell(76, 0.05, 0.45), 0);
  synth::add(b, bell(80, 0.05, 0.45), 0.06);
  synth::add(b, bell(83, 0.16, 0.5), 0.12);
  synth::Tone shimmer = bell(95, 0.2, 0.18);
  shimmer.vibratoHz = 9;
  shimmer.vibratoDepth = 0.3;
  synth::add(b, shimmer, 0.12);
  synth::normalize(b, 0.62);
  return synth::toPcm(b);
}

// A wobbling blob: a low square sliding up with a fast vibrato.
Pcm jellyPcm() {
  synth::Buffer b;
  synth::Tone wob;
  wob.wave = synth::Wave::Square;
  wob.duty = 0.3;
  wob.freq = 180;
  wob.freqEnd = 420;
  wob.held = 0.22;
  wob.env = {0.005, 0.1, 0.5, 0.12};
  wob.gain = 0.35;
  wob.vibratoHz = 14;
  wob.vibratoDepth = 1.2;
  synth::add(b, wob, 0);
  synth::lowPass(b, 2200);
  // Normalizing comes after the filter, which changes the level; the other way round the result
  // would miss 0.55.
  synth::normalize(b, 0.55);
  return synth::toPcm(b);
}

}  // namespace

SoundId effect() {
  static const SoundId id = synth::defineSound("snd_FoodEffect", AudioGroup::Sfx, effectPcm);
  return id;
}

SoundId upgradedEffect() {
  static const SoundId id = synth::defineSound("snd_UpgrFoodEffect", AudioGroup::Sfx, upgradedPcm);
  return id;
}

SoundId jelly() {
  static const SoundId id = synth::defineSound("snd_Jelly", AudioGroup::Sfx, jellyPcm);
  return id;
}

namespace {
// Calling the accessors during static initialisation registers the sounds before anything plays
// them; the comma expression merely yields true.
[[maybe_unused]] const bool kRegistered = (effect(), upgradedEffect(), jelly(), true);
}  // namespace

}  // namespace glorp::food_snd
