/*
 * Synthesises the smack, crumble and baby sounds from two shared pieces, a slap and a coo, plus
 * one sound built on its own. The shared pieces only add layers to the caller's buffer, so the
 * caller must normalise and convert once everything is in. Accessors are tied to the builders near
 * the end and each is called once at start-up.
 */
#include "item_effects/kinds_35_49_sounds.h"

#include "platform/synth/sounds.h"
#include "platform/synth/synth.h"

namespace glorp::kinds35_snd {

namespace {

using synth::Buffer;
using synth::Tone;
using synth::Wave;

// One slap: a snap of band-passed noise over a short low body.
void slap(Buffer& b, double at, double bright, std::uint32_t seed) {
  Tone crack;
  crack.wave = Wave::Noise;
  crack.held = 0.012;
  crack.env = {0.0005, 0.05, 0.0, 0.04};
  // Brightness scales the noise band and the body's starting pitch: at 1.3 the band runs from 2340
  // to 1170 Hz and the body starts at 273 Hz. The body still lands on 90 Hz either way.
  crack.filter = {synth::Filter::Type::BandPass, 1800 * bright, 900 * bright, 1.1};
  crack.seed = seed;
  crack.gain = 0.8;
  synth::add(b, crack, at);
  Tone body;
  body.wave = Wave::Sine;
  body.freq = 210 * bright;
  body.freqEnd = 90;
  body.sweepTime = 0.06;
  body.held = 0.02;
  body.env = {0.001, 0.07, 0.0, 0.04};
  body.gain = 0.6;
  synth::add(b, body, at);
}

Pcm smackSound() {
  Buffer b;
  slap(b, 0, 1.0, 21);
  synth::normalize(b, 0.8);
  return synth::toPcm(b);
}

// The second slap comes 0.09 later, brighter and with its own seed, so it reads as another hit and
// not an echo.
Pcm doubleSmackSound() {
  Buffer b;
  slap(b, 0, 1.0, 22);
  slap(b, 0.09, 1.3, 23);
  synth::normalize(b, 0.8);
  return synth::toPcm(b);
}

Pcm asbestosSound() {
  Buffer b;
  // Grit: short noise grains falling in pitch, like a board breaking into flakes.
  for (int i = 0; i < 7; ++i) {
    Tone grain;
    grain.wave = Wave::Noise;
    grain.held = 0.008;
    grain.env = {0.0005, 0.03, 0.0, 0.02};
    grain.filter = {synth::Filter::Type::BandPass, 3200.0 - 350.0 * i, 0, 1.6};
    grain.seed = 40 + static_cast<std::uint32_t>(i);
    grain.gain = 0.55 - 0.04 * i;
    // The odd grains are pushed back by 0.004, so gaps alternate between 0.032 and 0.024. By the
    // seventh grain the band centre has dropped from 3200 to 1100 Hz and the gain from 0.55 to
    // 0.31.
    synth::add(b, grain, 0.028 * i + 0.004 * (i % 2));
  }
  Tone knock;
  knock.wave = Wave::Square;
  knock.duty = 0.3;
  knock.freq = 140;
  knock.freqEnd = 70;
  knock.held = 0.05;
  knock.env = {0.002, 0.09, 0.0, 0.06};
  knock.filter = {synth::Filter::Type::LowPass, 900, 300, 0.8};
  knock.gain = 0.5;
  synth::add(b, knock, 0);
  synth::normalize(b, 0.8);
  return synth::toPcm(b);
}

// A small voiced vowel: a triangle with a wobble through a vowel-like band.
void coo(Buffer& b, double at, double from, double to, double seconds, double formant) {
  Tone v;
  v.wave = Wave::Triangle;
  v.freq = from;
  v.freqEnd = to;
  v.held = seconds;
  v.env = {0.02, 0.05, 0.8, 0.06};
  v.vibratoHz = 7;
  v.vibratoDepth = 0.35;
  v.filter = {synth::Filter::Type::BandPass, formant, 0, 1.2};
  v.gain = 0.7;
  synth::add(b, v, at);
  // Copied once the voice is fully set, so it keeps the same hold, envelope and wobble; only wave,
  // pitch, filter and gain change. It sits an octave up, unfiltered and quiet.
  Tone air = v;
  air.wave = Wave::Sine;
  air.freq = from * 2;
  air.freqEnd = to * 2;
  air.filter = {};
  air.gain = 0.2;
  synth::add(b, air, at);
}

Pcm babyVoice1Sound() {
  Buffer b;
  coo(b, 0, 430, 620, 0.22, 900);
  synth::normalize(b, 0.75);
  return synth::toPcm(b);
}

// The second note starts 0.03 after the first one's hold ends and begins lower, at 500 Hz against
// 520, so the pitch keeps falling across the break.
Pcm babyVoice2Sound() {
  Buffer b;
  coo(b, 0, 560, 520, 0.11, 1300);
  coo(b, 0.14, 500, 360, 0.18, 1000);
  synth::normalize(b, 0.75);
  return synth::toPcm(b);
}

}  // namespace

GLORP_LAZY_SOUND(smack, "snd_Smack", smackSound)
GLORP_LAZY_SOUND(doubleSmack, "snd_DoubleSmack", doubleSmackSound)
GLORP_LAZY_SOUND(asbestos, "snd_Asbestos", asbestosSound)
GLORP_LAZY_SOUND(babyVoice1, "snd_BabyVoice1", babyVoice1Sound)
GLORP_LAZY_SOUND(babyVoice2, "snd_BabyVoice2", babyVoice2Sound)

// Defined from start-up, so the catalogue holds them before the first firing.
[[maybe_unused]] static const bool kRegistered = [] {
  for (SoundId s : {smack(), doubleSmack(), asbestos(), babyVoice1(), babyVoice2()}) (void)s;
  return true;
}();

}  // namespace glorp::kinds35_snd
