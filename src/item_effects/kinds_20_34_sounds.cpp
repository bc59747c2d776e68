/*
 * Builds six short item sounds in code, with no recordings loaded. Each builder layers tones into
 * its own buffer at chosen start times in seconds, normalises the mix and converts it to PCM, so
 * no state passes between builders. The rows near the end tie each builder to the accessor
 * declared in the header, and a start-up initialiser then calls every accessor once.
 */
#include "item_effects/kinds_20_34_sounds.h"

#include "platform/synth/sounds.h"
#include "platform/synth/synth.h"

namespace glorp::kinds20_snd {

namespace {

using synth::Buffer;
using synth::Tone;
using synth::Wave;

// A crackling electric buzz: a square wave trembling under band-passed noise.
Pcm buzzingSound() {
  Buffer b;
  Tone t;
  t.wave = Wave::Square;
  t.duty = 0.35;
  t.freq = 120;
  t.held = 0.32;
  t.env = {0.005, 0.05, 0.8, 0.08};
  t.vibratoHz = 30;
  t.vibratoDepth = 1.5;
  t.filter = {synth::Filter::Type::LowPass, 1800, 900, 1.5};
  synth::add(b, t, 0);
  Tone n;
  n.wave = Wave::Noise;
  n.held = 0.3;
  n.env = {0.002, 0.04, 0.5, 0.06};
  n.filter = {synth::Filter::Type::BandPass, 3000, 0, 3};
  n.seed = 17;
  n.gain = 0.3;
  // Starting 0.01 late and held for 0.3, the noise finishes its hold at 0.31, just inside the
  // square wave's 0.32.
  synth::add(b, n, 0.01);
  synth::normalize(b, 0.7);
  return synth::toPcm(b);
}

// A toy's spring being wound: quick rising ratchet clicks.
Pcm windUpSound() {
  Buffer b;
  // Both pitch and start time climb with i: the first click is 700 Hz at 0, the last 1240 Hz at
  // 0.27.
  for (int i = 0; i < 7; ++i) {
    Tone t;
    t.wave = Wave::Square;
    t.duty = 0.2;
    t.freq = 700 + i * 90;
    t.held = 0.008;
    t.env = {0.0005, 0.025, 0.0, 0.02};
    t.gain = 0.4;
    synth::add(b, t, i * 0.045);
  }
  // A quiet glide under the clicks; its 0.3 hold reaches past the last click's start, tying them
  // into one winding motion.
  Tone s;
  s.freq = 400;
  s.freqEnd = 900;
  s.held = 0.3;
  s.env = {0.02, 0.1, 0.2, 0.05};
  s.gain = 0.15;
  synth::add(b, s, 0);
  synth::normalize(b, 0.7);
  return synth::toPcm(b);
}

// A reedy, nasal hum that bends up and back.
Pcm kazooSound() {
  Buffer b;
  Tone t;
  t.wave = Wave::Saw;
  t.freq = 330;
  t.freqEnd = 440;
  t.sweepTime = 0.15;
  t.held = 0.34;
  t.env = {0.02, 0.05, 0.8, 0.08};
  t.vibratoHz = 7;
  t.vibratoDepth = 0.4;
  t.detune = 12;
  t.filter = {synth::Filter::Type::BandPass, 1300, 0, 2.5};
  synth::add(b, t, 0);
  // The breath shares the tone's start, hold and 1300 Hz band centre, so the two blend into one
  // voice.
  Tone n;
  n.wave = Wave::Noise;
  n.held = 0.34;
  n.env = {0.02, 0.05, 0.5, 0.08};
  n.filter = {synth::Filter::Type::BandPass, 1300, 0, 4};
  n.seed = 23;
  n.gain = 0.2;
  synth::add(b, n, 0);
  synth::normalize(b, 0.7);
  return synth::toPcm(b);
}

// A wet squelch with a little bubbling gurgle.
Pcm squidSound() {
  Buffer b;
  Tone t;
  t.freq = 240;
  t.freqEnd = 520;
  t.held = 0.12;
  t.env = {0.004, 0.1, 0.2, 0.08};
  t.vibratoHz = 18;
  t.vibratoDepth = 2;
  synth::add(b, t, 0);
  // Three overlapping bubbles, each 170 Hz above the one before: 600, 770 and 940 Hz, starting at
  // 0.09, 0.13 and 0.17. The first begins while the squelch is still held.
  for (int i = 0; i < 3; ++i) {
    Tone p;
    p.freq = 600 + 170 * i;
    p.freqEnd = 900 + 170 * i;
    p.held = 0.02;
    p.env = {0.001, 0.03, 0.0, 0.03};
    p.gain = 0.3;
    synth::add(b, p, 0.09 + i * 0.04);
  }
  synth::normalize(b, 0.7);
  return synth::toPcm(b);
}

// A round swelling throb with a shimmer.
Pcm pulseSound() {
  Buffer b;
  Tone t;
  t.freq = 180;
  t.freqEnd = 90;
  t.held = 0.2;
  t.env = {0.03, 0.12, 0.3, 0.12};
  t.detune = 6;
  synth::add(b, t, 0);
  Tone s;
  s.wave = Wave::Triangle;
  s.freq = 1200;
  s.held = 0.15;
  s.env = {0.04, 0.1, 0.2, 0.1};
  s.vibratoHz = 12;
  s.vibratoDepth = 0.5;
  s.gain = 0.2;
  synth::add(b, s, 0.02);
  synth::normalize(b, 0.7);
  return synth::toPcm(b);
}

// A Geiger-counter rattle over a low hum.
Pcm uraniumSound() {
  Buffer b;
  Tone hum;
  hum.freq = 70;
  hum.held = 0.35;
  hum.env = {0.02, 0.1, 0.6, 0.1};
  hum.gain = 0.4;
  synth::add(b, hum, 0);
  // Start times are deliberately uneven, with close pairs such as 0.13 and 0.14, since even
  // spacing would sound like a motor. The last, 0.31, still falls within the hum's 0.35 hold.
  const double ticks[] = {0, 0.03, 0.05, 0.11, 0.13, 0.14, 0.2, 0.24, 0.25, 0.31};
  int seed = 51;
  for (double at : ticks) {
    Tone n;
    n.wave = Wave::Noise;
    n.held = 0.003;
    n.env = {0.0003, 0.01, 0.0, 0.01};
    n.filter = {synth::Filter::Type::HighPass, 3000, 0, 0.8};
    // A new seed per tick, 51 to 60, so the ticks are not copies of one noise burst.
    n.seed = seed++;
    synth::add(b, n, at);
  }
  synth::normalize(b, 0.7);
  return synth::toPcm(b);
}

}  // namespace

GLORP_LAZY_SOUND(buzzing, "snd_Buzzing", buzzingSound)
GLORP_LAZY_SOUND(windUp, "snd_WindUp", windUpSound)
GLORP_LAZY_SOUND(kazoo, "snd_Kazoo", kazooSound)
GLORP_LAZY_SOUND(squid, "snd_Squid", squidSound)
GLORP_LAZY_SOUND(pulse, "snd_Pulse", pulseSound)
GLORP_LAZY_SOUND(uranium, "snd_Uranium", uraniumSound)

// Defined at start-up, as every other sound is.
[[maybe_unused]] static const bool kDefined = [] {
  // A sound added above needs its accessor in this list too, or it is not defined until something
  // first asks for it.
  for (SoundId s : {buzzing(), windUp(), kazoo(), squid(), pulse(), uranium()}) (void)s;
  return true;
}();

}  // namespace glorp::kinds20_snd
