/*
 * Builds each effect by the same path: shape one or more tones, add() them into a mono buffer at
 * their start times, then let finish() soften the edges, set the peak and convert to PCM. Because
 * finish() sets the final level, the gains inside a recipe only balance its layers against each
 * other. fanfare() differs by handing note text to sting(). The two define functions at the end
 * wrap a recipe for Audio's catalogue.
 */
#include "platform/synth/sounds.h"

#include <cmath>

namespace glorp::synth {
namespace {

// The fades come before the peak is measured, so the loudest sample left after them lands on
// `peak`.
Pcm finish(Buffer& b, double peak = 0.7) {
  fadeEdges(b, 0.0005, 0.004);
  normalize(b, peak);
  return toPcm(b);
}

Tone tone(Wave w, double f, double held, Adsr env, double gain = 0.5) {
  Tone t;
  t.wave = w;
  t.freq = f;
  t.held = held;
  t.env = env;
  t.gain = gain;
  return t;
}

// The frequency of 0 also keeps the pitch sweep off; colour comes from the filter alone. Layers
// given the same seed would share one noise sequence.
Tone noise(double held, Adsr env, Filter f, double gain = 0.5, std::uint32_t seed = 1) {
  Tone t = tone(Wave::Noise, 0, held, env, gain);
  t.filter = f;
  t.seed = seed;
  return t;
}

constexpr auto LP = Filter::Type::LowPass;
constexpr auto HP = Filter::Type::HighPass;
constexpr auto BP = Filter::Type::BandPass;

}  // namespace

Pcm pop(double p) {
  Buffer b;
  Tone body = tone(Wave::Sine, 640 * p, 0.02, {0.001, 0.04, 0.4, 0.07}, 0.8);
  body.freqEnd = 250 * p;
  body.sweepTime = 0.06;
  add(b, body, 0);
  // Copied after the sweep is set, so the ring falls along with the body, one octave above it.
  Tone ring = body;
  ring.wave = Wave::Triangle;
  ring.freq *= 2;
  ring.freqEnd *= 2;
  ring.gain = 0.18;
  add(b, ring, 0);
  // The tick's band stays at 3200 Hz whatever p is.
  add(b, noise(0.002, {0.0005, 0.002, 0.3, 0.006}, {BP, 3200, 0, 0.8}, 0.25, 3), 0);
  return finish(b);
}

Pcm bounce(double p) {
  Buffer b;
  Tone t = tone(Wave::Triangle, 200 * p, 0.12, {0.002, 0.08, 0.5, 0.08}, 0.7);
  t.freqEnd = 380 * p;
  t.sweepTime = 0.04;
  t.vibratoHz = 22;
  t.vibratoDepth = 1.2;
  add(b, t, 0);
  return finish(b, 0.65);
}

Pcm coin(double p) {
  Buffer b;
  Tone first = tone(Wave::Square, 988 * p, 0.06, {0.002, 0.03, 0.7, 0.02}, 0.4);
  first.filter = {LP, 6000, 0, 0.7};
  add(b, first, 0);
  Tone second = first;
  second.freq = 1319 * p;
  second.held = 0.16;
  second.env = {0.002, 0.12, 0.4, 0.16};
  // Starts at 0.07 s, while the first note's envelope runs to 0.06 + 0.02 = 0.08 s, so the two
  // overlap by 10 ms.
  add(b, second, 0.07);
  return finish(b, 0.6);
}

Pcm click(double p) {
  Buffer b;
  Tone t = tone(Wave::Sine, 2000 * p, 0.005, {0.0005, 0.005, 0.5, 0.02}, 0.7);
  t.freqEnd = 1200 * p;
  add(b, t, 0);
  add(b, noise(0.002, {0.0005, 0.002, 0.3, 0.01}, {HP, 4000, 0, 0.7}, 0.3, 5), 0);
  return finish(b, 0.55);
}

Pcm hover(double p) {
  Buffer b;
  add(b, tone(Wave::Sine, 1500 * p, 0.004, {0.001, 0.004, 0.6, 0.025}, 0.5), 0);
  return finish(b, 0.4);
}

Pcm whoosh(double seconds, bool rising) {
  Buffer b;
  const double lo = 400, hi = 2600;
  // Every main stage scales with the length: 0.4 s gives a 0.18 s swell inside a 0.2 s hold, then
  // a 0.2 s fall. The band sweeps between 400 and 2600 Hz over all of it.
  Tone air = noise(seconds * 0.5, {seconds * 0.45, 0.01, 1.0, seconds * 0.5},
                   {BP, rising ? lo : hi, rising ? hi : lo, 1.2}, 0.8, 9);
  add(b, air, 0);
  return finish(b, 0.6);
}

Pcm explosion(double size) {
  Buffer b;
  // Sizes under 0.2 count as 0.2, which keeps the tail and the crackle spacing from collapsing.
  const double s = std::max(size, 0.2);
  add(b, noise(0.3 * s, {0.002, 0.2, 0.5, 0.7 * s}, {LP, 3000, 180, 0.8}, 0.9, 17), 0);
  Tone thump = tone(Wave::Sine, 90, 0.1, {0.002, 0.1, 0.7, 0.4 * s}, 0.9);
  thump.freqEnd = 35;
  thump.sweepTime = 0.3;
  add(b, thump, 0);
  // Crackles at 0.05, 0.12, 0.19 and 0.26 s for size 1, each with its own seed so they don't sound
  // alike.
  for (int k = 0; k < 4; ++k)
    add(b, noise(0.004, {0.0005, 0.004, 0.4, 0.03}, {HP, 2500, 0, 0.7}, 0.35, 31u + std::uint32_t(k)),
        0.05 + 0.07 * k * s);
  return finish(b, 0.85);
}

Pcm fanfare(int variant) {
  Instrument brass;
  brass.wave = Wave::Saw;
  brass.detune = 8;
  brass.env = {0.02, 0.1, 0.8, 0.3};
  brass.gain = 0.3;
  brass.filter = {LP, 2600, 0, 0.8};
  static const char* kTunes[] = {
      "G4 C5 E5 G5 - E5 C5+E5+G5+C6 - - - - - - -",
      "C5 C5 C5 G5 - - E5 G5 C5+F5+A5+C6 - - - - - - -",
      "E5 G5 B5 E6 - D6 E6+B5+G5 - - - - - -",
  };
  // In C++ the remainder keeps the sign, so it is shifted and taken again: -1 gives 2, and any int
  // picks a valid tune.
  const int v = ((variant % 3) + 3) % 3;
  // A step lasts 60 / (150 * 4) = 0.1 s; the first tune's chord starts at 0.6 s and is held for
  // 0.736 s.
  return sting(brass, kTunes[v], 150, 4, 0.8);
}

Pcm quack(double p) {
  Buffer b;
  Tone voice = tone(Wave::Saw, 340 * p, 0.14, {0.01, 0.05, 0.8, 0.05}, 0.8);
  voice.freqEnd = 250 * p;
  voice.vibratoHz = 30;
  voice.vibratoDepth = 0.4;
  voice.filter = {BP, 1100, 0, 3.0};
  add(b, voice, 0);
  // The copy keeps the falling pitch and the vibrato, so both layers move as one voice.
  Tone reed = voice;
  reed.wave = Wave::Square;
  reed.duty = 0.2;
  reed.gain = 0.25;
  reed.filter = {LP, 1800, 0, 0.7};
  add(b, reed, 0);
  return finish(b, 0.7);
}

Pcm levelUp(double p) {
  Buffer b;
  static const int kNotes[] = {72, 76, 79, 84, 88};
  for (int i = 0; i < 5; ++i) {
    Tone t = tone(Wave::Square, midiHz(kNotes[i]) * p, i == 4 ? 0.22 : 0.05, {0.002, 0.06, 0.5, 0.12}, 0.35);
    t.filter = {LP, 5000, 0, 0.7};
    t.duty = 0.35;
    add(b, t, 0.06 * i);
  }
  // The sparkle is built in a buffer of its own, timed from 0, then laid in whole just after the
  // last note starts at 0.24 s.
  mixInto(
      b,
      [&] {
        Buffer s;
        for (int k = 0; k < 5; ++k)
          add(s, tone(Wave::Sine, (3000 + 350 * k) * p, 0.01, {0.001, 0.01, 0.5, 0.05}, 0.15), 0.03 * k);
        return s;
      }(),
      0.26);
  return finish(b, 0.7);
}

Pcm buzz(double p) {
  Buffer b;
  Tone t = tone(Wave::Square, 150 * p, 0.1, {0.003, 0.05, 0.8, 0.03}, 0.5);
  t.filter = {LP, 1200, 0, 0.7};
  add(b, t, 0);
  // add() has already rendered the first tone, so the same one can be changed and used again. The
  // first envelope ends at 0.13 s, leaving a 10 ms gap before this lower one.
  t.freq = 110 * p;
  t.held = 0.18;
  t.env.release = 0.08;
  add(b, t, 0.14);
  return finish(b, 0.35);  // a held square is loud for its peak: kept down beside the other cues
}

Pcm chime(double p) {
  Buffer b;
  // The hold is so short that the release shapes the ring: the level has only fallen to about 0.99
  // by then. The partials below aren't whole multiples, and they fade faster the higher they are,
  // as in a struck bell.
  add(b, tone(Wave::Sine, 1568 * p, 0.01, {0.001, 0.8, 0.0, 0.6}, 0.6), 0);
  add(b, tone(Wave::Sine, 1568 * 2.76 * p, 0.01, {0.001, 0.3, 0.0, 0.3}, 0.15), 0);
  add(b, tone(Wave::Sine, 1568 * 5.4 * p, 0.005, {0.001, 0.1, 0.0, 0.1}, 0.06), 0);
  return finish(b, 0.6);
}

Pcm sparkle(double p) {
  Buffer b;
  // The fixed seed makes the run of pitches the same each time it is built.
  NoiseGen pick(77);
  for (int k = 0; k < 8; ++k) {
    // A draw of -1 gives 2600 Hz and a draw of 1 gives 5200 Hz, before p.
    const double f = (2600 + 1300 * (pick.next() + 1)) * p;
    add(b, tone(Wave::Sine, f, 0.008, {0.001, 0.01, 0.5, 0.06}, 0.5 - 0.04 * k), 0.035 * k);
  }
  return finish(b, 0.5);
}

Pcm laser(double p) {
  Buffer b;
  Tone t = tone(Wave::Saw, 1800 * p, 0.15, {0.002, 0.05, 0.7, 0.06}, 0.5);
  t.freqEnd = 200 * p;
  t.detune = 15;
  t.filter = {LP, 5000, 0, 0.7};
  add(b, t, 0);
  return finish(b, 0.6);
}

Pcm thud(double p) {
  Buffer b;
  Tone t = tone(Wave::Sine, 120 * p, 0.04, {0.001, 0.05, 0.6, 0.15}, 0.9);
  t.freqEnd = 60 * p;
  add(b, t, 0);
  add(b, noise(0.01, {0.001, 0.01, 0.4, 0.03}, {LP, 400, 0, 0.7}, 0.5, 41), 0);
  return finish(b, 0.75);
}

Pcm zap(double p) {
  Buffer b;
  Tone t = tone(Wave::Square, 90 * p, 0.2, {0.002, 0.05, 0.7, 0.05}, 0.4);
  t.vibratoHz = 40;
  // Six semitones either way, 40 times a second: 90 Hz swings between about 64 and 127 Hz.
  t.vibratoDepth = 6;
  t.filter = {LP, 3000, 0, 0.8};
  add(b, t, 0);
  add(b, noise(0.15, {0.002, 0.05, 0.5, 0.05}, {HP, 3500, 0, 0.7}, 0.3, 43), 0);
  return finish(b, 0.6);
}

Pcm munch(double p) {
  Buffer b;
  for (int k = 0; k < 3; ++k) {
    // Unlike most noise layers here, this one's cutoff follows p, so the crunch shifts with the
    // thump.
    add(b, noise(0.03, {0.002, 0.02, 0.5, 0.03}, {LP, 1800 * p, 0, 0.9}, 0.6, 51u + std::uint32_t(k)),
        0.09 * k);
    Tone thump = tone(Wave::Sine, 180 * p, 0.02, {0.001, 0.02, 0.5, 0.03}, 0.4);
    thump.freqEnd = 120 * p;
    add(b, thump, 0.09 * k);
  }
  return finish(b, 0.65);
}

Pcm rumble(double seconds) {
  Buffer b;
  // The floor equals the 0.1 s attack, so even the shortest rumble reaches full level.
  const double s = std::max(seconds, 0.1);
  add(b, noise(s, {0.1, 0.1, 0.8, 0.4}, {LP, 150, 0, 0.8}, 0.9, 61), 0);
  Tone low = tone(Wave::Sine, 45, s, {0.1, 0.1, 0.8, 0.4}, 0.5);
  low.vibratoHz = 6;
  low.vibratoDepth = 1;
  add(b, low, 0);
  return finish(b, 0.4);  // long and dense: kept below the music it plays under
}

// Both frequencies must be above 0 for the glide to happen; otherwise the tone stays at `from`.
Pcm slide(double from, double to, double seconds) {
  Buffer b;
  Tone t = tone(Wave::Triangle, from, seconds, {0.005, 0.05, 0.8, 0.05}, 0.6);
  t.freqEnd = to;
  add(b, t, 0);
  return finish(b, 0.6);
}

SoundId defineSound(const std::string& name, AudioGroup group, std::function<Pcm()> recipe) {
  return Audio::define(SoundDef{name, group, std::move(recipe), 0});
}

SoundId defineTheme(const std::string& name, Song song) {
  // Measured before the song is moved into the recipe below, which then owns it. This gives the
  // loop's length without rendering it.
  const std::size_t frames = songFrames(song);
  return Audio::define(
      SoundDef{name, AudioGroup::Music, [song = std::move(song)] { return render(song); }, frames});
}

}  // namespace glorp::synth
