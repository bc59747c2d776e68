/*
 * Builds five short effect sounds from layered oscillator and noise tones. Each builder adds its
 * tones to a fresh Buffer at chosen start offsets, normalises the finished mix and converts it to
 * Pcm. The getters near the end tie each builder to a sound name, and a static initialiser calls
 * them all, so the definitions do not wait for a first play.
 */
#include "item_effects/item_sounds.h"

#include "platform/synth/sounds.h"
#include "platform/synth/synth.h"

namespace glorp::item_snd {

namespace {

using synth::Buffer;
using synth::Tone;
using synth::Wave;

Pcm electricSound() {
  Buffer b;
  // Short square bursts a few ms apart, over a band of hiss: a spark jumping.
  for (int i = 0; i < 6; ++i) {
    Tone zap;
    zap.wave = Wave::Square;
    zap.duty = 0.2;
    // Each burst starts lower than the last, 1800 down to 1000, yet all fall to 300.
    zap.freq = 1800 - 160 * i;
    zap.freqEnd = 300;
    zap.held = 0.03;
    zap.env = {0.001, 0.02, 0.0, 0.01};
    zap.gain = 0.35;
    // Starts are 0.028 apart and each burst is held 0.03, so neighbours overlap slightly and leave
    // no gap.
    synth::add(b, zap, 0.028 * i);
  }
  Tone hiss;
  hiss.wave = Wave::Noise;
  hiss.held = 0.2;
  hiss.env = {0.002, 0.15, 0.1, 0.05};
  hiss.filter = {synth::Filter::Type::BandPass, 4000, 1500, 1.5};
  hiss.gain = 0.4;
  hiss.seed = 51;
  synth::add(b, hiss, 0);
  synth::normalize(b, 0.7);
  return synth::toPcm(b);
}

Pcm dolphinSound() {
  Buffer b;
  // Two rising chirps with a fast wobble: a rubber toy's squeak.
  for (int i = 0; i < 2; ++i) {
    Tone chirp;
    chirp.wave = Wave::Triangle;
    chirp.freq = 900 + 200 * i;
    chirp.freqEnd = 2200 + 300 * i;
    chirp.held = 0.09;
    chirp.env = {0.005, 0.05, 0.7, 0.04};
    chirp.vibratoHz = 38;
    chirp.vibratoDepth = 0.6;
    chirp.gain = 0.5;
    // The second chirp enters 0.04 after the first one's held part ends at 0.09.
    synth::add(b, chirp, 0.13 * i);
  }
  synth::normalize(b, 0.65);
  return synth::toPcm(b);
}

Pcm blastSound(bool bright) {
  Buffer b;
  Tone boom;
  boom.wave = Wave::Sine;
  boom.freq = bright ? 140 : 95;
  boom.freqEnd = 35;
  boom.held = 0.35;
  boom.env = {0.003, 0.3, 0.3, 0.25};
  boom.vibratoHz = 7;
  boom.vibratoDepth = 1.5;
  boom.gain = 0.8;
  synth::add(b, boom, 0);
  Tone rush;
  rush.wave = Wave::Noise;
  rush.held = 0.4;
  rush.env = {0.01, 0.35, 0.2, 0.2};
  // The decimal points matter: an int chosen at run time would be a narrowing conversion, which
  // brace initialisation rejects.
  rush.filter = {synth::Filter::Type::LowPass, bright ? 5000.0 : 2500.0, 300, 0.9};
  rush.gain = 0.5;
  rush.seed = bright ? 67 : 66;
  synth::add(b, rush, 0);
  if (bright) {
    Tone shimmer;
    shimmer.wave = Wave::Sine;
    shimmer.freq = 1320;
    shimmer.freqEnd = 2640;
    shimmer.held = 0.25;
    shimmer.env = {0.05, 0.2, 0.3, 0.15};
    shimmer.vibratoHz = 11;
    shimmer.vibratoDepth = 0.4;
    shimmer.gain = 0.18;
    synth::add(b, shimmer, 0.04);
  }
  // Runs after the last add, shimmer included, so both variants are levelled as complete mixes.
  synth::normalize(b, 0.8);
  return synth::toPcm(b);
}

Pcm blockSound() {
  Buffer b;
  Tone knock;
  knock.wave = Wave::Triangle;
  knock.freq = 620;
  knock.freqEnd = 480;
  knock.held = 0.025;
  knock.env = {0.001, 0.03, 0.0, 0.05};
  knock.gain = 0.7;
  synth::add(b, knock, 0);
  Tone body;
  body.wave = Wave::Noise;
  body.held = 0.02;
  body.env = {0.001, 0.03, 0.0, 0.03};
  body.filter = {synth::Filter::Type::BandPass, 1800, 0, 3};
  body.gain = 0.45;
  body.seed = 67;
  synth::add(b, body, 0);
  synth::normalize(b, 0.6);
  return synth::toPcm(b);
}

}  // namespace

GLORP_LAZY_SOUND(electric, "snd_Electric", [] { return electricSound(); })
GLORP_LAZY_SOUND(dolphin, "snd_Dolphin", [] { return dolphinSound(); })
GLORP_LAZY_SOUND(blast1, "snd_CosmicBlast1", [] { return blastSound(false); })
GLORP_LAZY_SOUND(blast2, "snd_CosmicBlast2", [] { return blastSound(true); })
GLORP_LAZY_SOUND(block, "snd_Block", [] { return blockSound(); })

// Defined at start-up, so a sound group that loads finds them.
[[maybe_unused]] static const bool kRegistered = [] {
  // A sound added above needs its getter in this list too; the cast only quiets the
  // unused-variable warning.
  for (SoundId s : {electric(), dolphin(), blast1(), blast2(), block()}) (void)s;
  return true;
}();

}  // namespace glorp::item_snd
