/*
 * Builds the level-up sound from synthesized tones and registers it under one id.
 */
#include "run/run_sounds.h"

#include "platform/synth/synth.h"

namespace glorp::run_snd {

namespace {

using synth::Buffer;
using synth::Tone;
using synth::Wave;

// A bright rising arpeggio with a shimmer on top.
Pcm levelUpSound() {
  Buffer b;
  static constexpr int kNotes[] = {72, 76, 79, 84};
  // Notes start 0.055 apart but are held for 0.06, so each runs into the next. The shimmer enters
  // at 0.22, one step after the last note.
  for (int i = 0; i < 4; ++i) {
    Tone t;
    t.wave = Wave::Square;
    t.freq = synth::midiHz(kNotes[i]);
    t.held = 0.06;
    t.env = {0.002, 0.08, 0.5, 0.15};
    synth::add(b, t, 0.055 * i);
  }
  Tone shimmer;
  shimmer.wave = Wave::Triangle;
  shimmer.freq = synth::midiHz(96);
  shimmer.held = 0.2;
  shimmer.env = {0.01, 0.1, 0.3, 0.25};
  shimmer.vibratoHz = 9;
  shimmer.vibratoDepth = 0.3;
  synth::add(b, shimmer, 0.22);
  synth::normalize(b, 0.7);
  return synth::toPcm(b);
}

}  // namespace

SoundId levelUp() {
  // The static makes the definition happen once; later calls return the same id.
  static const SoundId id = [] {
    SoundDef d;
    d.name = "snd_LevelUp";
    d.group = AudioGroup::Sfx;
    d.synth = levelUpSound;
    return Audio::define(std::move(d));
  }();
  return id;
}

}  // namespace glorp::run_snd
