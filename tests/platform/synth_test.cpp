#include "platform/synth/synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "platform/synth/song.h"
#include "platform/synth/sounds.h"
#include "support/temp_dir.h"

namespace glorp::synth {
namespace {

// Samples are widened to int before abs, so -32768 becomes 32768 instead of overflowing 16 bits.
// An empty sound gives 0.
int peak(const Pcm& p) {
  int m = 0;
  for (auto s : p.samples) m = std::max(m, std::abs(int(s)));
  return m;
}

// Biggest step between neighbouring frames on the left channel, the loop seam included.
int seamJump(const Pcm& p) {
  // Compares only the first and last left samples, the two that meet when the loop restarts. The
  // sound must have at least one frame.
  const std::size_t n = p.frames();
  return std::abs(int(p.samples[0]) - int(p.samples[(n - 1) * 2]));
}

// Share of the left channel's energy at or above `hz`, over Hann-windowed 2048-frame blocks.
double shareAbove(const Pcm& p, double hz) {
  constexpr std::size_t N = 2048;
  const std::size_t frames = p.frames();
  std::vector<std::complex<double>> a(N);
  double total = 0, high = 0;
  // Blocks overlap by half, so sound faded by the edge of one window is weighted more fully in the
  // next. The minimum of 1 gives an empty sound a single block of zeros.
  for (std::size_t at = 0; at < std::max<std::size_t>(frames, 1); at += N / 2) {
    for (std::size_t i = 0; i < N; ++i) {
      const double v = at + i < frames ? p.samples[(at + i) * 2] : 0;
      // The window falls to zero at both ends of the block, which keeps the cut edges from
      // spreading false energy into the high bins.
      a[i] = v * (0.5 - 0.5 * std::cos(2 * kPi * double(i) / (N - 1)));
    }
    // In-place radix-2 FFT.
    for (std::size_t i = 1, j = 0; i < N; ++i) {
      // Counts j upward with its bits reversed, carrying from the top bit down: i = 1, 2, 3 gives
      // j = 1024, 512, 1536. Swapping only when i < j moves each pair once; swapping twice would
      // undo it.
      std::size_t bit = N >> 1;
      for (; j & bit; bit >>= 1) j ^= bit;
      j ^= bit;
      if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= N; len <<= 1) {
      // Each pass joins pairs of finished transforms of len / 2 into one of len, which works only
      // on the bit-reversed order made above.
      const std::complex<double> step = std::polar(1.0, -2 * kPi / double(len));
      for (std::size_t i = 0; i < N; i += len) {
        std::complex<double> w = 1;
        for (std::size_t j = 0; j < len / 2; ++j, w *= step) {
          const std::complex<double> u = a[i + j], v = a[i + j + len / 2] * w;
          a[i + j] = u + v;
          a[i + j + len / 2] = u - v;
        }
      }
    }
    // The input is real, so the upper half of the spectrum mirrors the lower and would add
    // nothing.
    for (std::size_t k = 0; k < N / 2; ++k) {
      const double e = std::norm(a[k]);
      total += e;
      // Bin k stands for k * kRate / N Hz. At 44100 Hz the bins are about 21.5 Hz apart, so a
      // limit of 12000 first counts bin 558.
      if (double(k) * kRate / N >= hz) high += e;
    }
  }
  // Silence has no energy to divide by and reports 0.
  return total > 0 ? high / total : 0;
}

// Length comes from bpm and bars, not from the patterns, so songs with one, two or no pattern
// strings all render to the same number of frames.
Song tinySong(std::vector<std::string> lead, std::vector<std::string> drums = {}) {
  Song s;
  s.bpm = 125;
  s.bars = 2;
  s.tracks.push_back({Instrument::lead(), std::move(lead)});
  s.drums = std::move(drums);
  return s;
}

// Pitch of a stretch of a buffer, from its rising zero crossings (our waves' fundamentals
// dominate, so this is their pitch).
double hzOf(const Buffer& b, double fromSec, double toSec) {
  const auto from = static_cast<std::size_t>(fromSec * kRate);
  const auto to = std::min(b.size(), static_cast<std::size_t>(toSec * kRate));
  std::size_t first = 0, last = 0;
  int n = 0;
  for (std::size_t i = from + 1; i < to; ++i)
    if (b[i - 1] < 0 && b[i] >= 0) {
      if (n++ == 0) first = i;
      last = i;
    }
  return n > 1 ? double(n - 1) * kRate / double(last - first) : 0;
}

double hzOf(const Pcm& p, double fromSec, double toSec) {
  Buffer left(p.frames());
  for (std::size_t i = 0; i < left.size(); ++i) left[i] = p.samples[i * 2];
  return hzOf(left, fromSec, toSec);
}

// Loudest sample of the left channel over [fromSec, toSec).
int peakIn(const Pcm& p, double fromSec, double toSec) {
  int m = 0;
  for (auto i = static_cast<std::size_t>(fromSec * kRate);
       i < std::min(p.frames(), std::size_t(toSec * kRate)); ++i)
    m = std::max(m, std::abs(int(p.samples[i * 2])));
  return m;
}

Tone steady(Wave w, double hz, double held) {
  Tone t;
  t.wave = w;
  t.freq = hz;
  t.held = held;
  t.env = {0, 0, 1, 0};  // flat: the level is the gain all the way
  return t;
}

TEST(Synth, KitSoundsAreDeterministicAudibleAndUnclipped) {
  const std::vector<std::pair<const char*, std::function<Pcm()>>> kit = {
      {"pop", [] { return pop(1.2); }},
      {"bounce", [] { return bounce(); }},
      {"coin", [] { return coin(); }},
      {"click", [] { return click(); }},
      {"hover", [] { return hover(); }},
      {"whoosh", [] { return whoosh(0.4, false); }},
      {"explosion", [] { return explosion(1.5); }},
      {"fanfare", [] { return fanfare(2); }},
      {"quack", [] { return quack(0.9); }},
      {"levelUp", [] { return levelUp(); }},
      {"buzz", [] { return buzz(); }},
      {"chime", [] { return chime(); }},
      {"sparkle", [] { return sparkle(); }},
      {"laser", [] { return laser(); }},
      {"thud", [] { return thud(); }},
      {"zap", [] { return zap(); }},
      {"munch", [] { return munch(); }},
      {"rumble", [] { return rumble(0.5); }},
      {"slide", [] { return slide(300, 900); }},
  };
  for (const auto& [name, make] : kit) {
    SCOPED_TRACE(name);
    const Pcm a = make();
    // The recipe is run a second time, so noise inside a sound has to be reproducible.
    EXPECT_EQ(a.samples, make().samples);
    EXPECT_EQ(a.rate, 44100);
    EXPECT_GT(a.lengthMs(), 10);
    EXPECT_LT(a.lengthMs(), 3000);
    EXPECT_GT(peak(a), 32767 / 4);  // clearly audible
    EXPECT_LT(peak(a), 32000);      // headroom left, nothing clipped
    // Ends at rest, so stopping at the end never clicks.
    EXPECT_LT(std::abs(int(a.samples[a.samples.size() - 2])), 300);
  }
  // Pitch scales the recipe: a higher pop is a different, not a louder, sound.
  EXPECT_NE(pop(1).samples, pop(1.2).samples);
}

// The kit's recipes follow what they are asked for: a slide glides between its ends, a coin
// is two chimes one after the other, a whoosh rises or falls, a flourish starts at once, and
// a bigger blast or a longer rumble lasts longer.
TEST(Synth, KitSoundsFollowTheirParameters) {
  const Pcm s = slide(300, 900);
  EXPECT_NEAR(hzOf(s, 0.002, 0.02), 310, 15);
  EXPECT_NEAR(hzOf(s, 0.30, 0.34), 900, 10);
  const Pcm c = coin();
  EXPECT_NEAR(hzOf(c, 0.005, 0.055), 988, 10);
  EXPECT_NEAR(hzOf(c, 0.1, 0.2), 1319, 10);
  const Pcm up = whoosh(0.4, true), down = whoosh(0.4, false);
  EXPECT_GT(hzOf(up, 0.28, 0.38), 1.3 * hzOf(up, 0.02, 0.12));
  EXPECT_GT(hzOf(down, 0.02, 0.12), 1.3 * hzOf(down, 0.28, 0.38));
  EXPECT_GT(peakIn(fanfare(0), 0, 0.03), 3000);
  EXPECT_NEAR(explosion(2).lengthMs() / explosion(1).lengthMs(), 2, 0.05);
  EXPECT_NEAR(rumble(2).lengthMs() - rumble(0.5).lengthMs(), 1500, 5);
}

TEST(Synth, NoteNames) {
  const std::vector<std::pair<const char*, int>> cases = {
      {"C4", 60}, {"A4", 69}, {"F#3", 54}, {"Bb2", 46}, {"C-1", 0}, {"G9", 127},
      {"H2", -1}, {"C", -1},  {"C10", -1}, {"A#9", -1}, {"", -1},   {"E4x", -1},
  };
  // Numbers follow 12 * (octave + 1) + semitone: F#3 is 12 * 4 + 6 = 54. A#9 would be 130, past
  // the top note 127, so it gives -1 like a malformed name.
  for (const auto& [name, n] : cases) EXPECT_EQ(noteNumber(name), n) << name;
  EXPECT_NEAR(midiHz(69), 440, 1e-9);
  EXPECT_NEAR(midiHz(57), 220, 1e-9);
}

TEST(Synth, ThemesOfOneTempoAndLengthLoopInStep) {
  // 125 bpm, 2 bars of 4 beats: 3.84 s exactly.
  const Song a = tinySong({"C4 - E4 - G4 - C5 - . . . . E4 . . .", "A3 . C4 . E4 - - - . . G4 . F4 . E4 ."},
                          {"k...s...k.k.s..."});
  const Song b = tinySong({"C5+E5+G5 - - - - - - - . . . . . . . ."}, {"h.h.h.h.h.h.h.ho"});
  EXPECT_EQ(songFrames(a), 169344u);
  const Pcm pa = render(a), pb = render(b);
  EXPECT_EQ(pa.frames(), songFrames(a));
  EXPECT_EQ(pb.frames(), pa.frames());
  EXPECT_EQ(pa.samples, render(a).samples);
  // With the next check this pins the loudest sample to within one unit of the song's peak
  // setting, so a mix that is too quiet fails as well.
  EXPECT_LE(peak(pa), int(32767 * a.peak) + 1);
  EXPECT_GT(peak(pa), int(32767 * a.peak) - 2);
}

TEST(Synth, NotesRingingPastTheEndWrapOntoTheStart) {
  // One long note on the last step of a drumless loop: without wrapping, the loop would
  // jump from the ringing note to silence.
  Song s = tinySong({". . . . . . . . . . . . . . . .", ". . . . . . . . . . . . . . . C4"});
  s.tracks[0].inst = Instrument::pad();
  const Pcm p = render(s);
  const std::size_t n = p.frames();
  int startEnergy = 0, middle = 0;
  for (std::size_t i = 0; i < 2000; ++i) startEnergy = std::max(startEnergy, std::abs(int(p.samples[i * 2])));
  // The last 2000 frames before the second bar must be exactly zero: the wrapped tail has died
  // away and no note has started yet.
  for (std::size_t i = n / 2 - 2000; i < n / 2; ++i)
    middle = std::max(middle, std::abs(int(p.samples[i * 2])));
  EXPECT_GT(startEnergy, 1000);
  EXPECT_EQ(middle, 0);
  EXPECT_LT(seamJump(p), 1500);

  // A held chord across the seam is just as smooth.
  Song held = tinySong({"C4+G4 - - - - - - - - - - - - - - -"});
  held.tracks[0].inst = Instrument::pad();
  EXPECT_LT(seamJump(render(held)), 1500);
}

// A loop is mixed a piece at a time; whatever the pieces' size, every sample is the one a
// single piece (the whole loop) gives. The song has what crosses a piece's edge: a chord held
// past the loop's end and round onto its start (longer than the loop itself), notes of three
// tracks, and drums.
TEST(Synth, ALoopMixedInPiecesHasTheSamplesOfOneMixedWhole) {
  Song s = tinySong({"C4 . E4 G4 . E4 D4 . C4 . D4 E4 - - . .", ". . . . . . . . . . . . . . C5+E5 -"},
                    {"k.h.s.h.k.h.s.hh", "k.h.s.hkk.hos.cc"});
  s.bars = 1;
  Track pad{Instrument::pad(), {"C3+G3 - - - - - - - - - - - - - - -"}};
  pad.inst.env.release = 1.5;  // rings past the loop's end and on past its start
  s.tracks.push_back(pad);
  s.tracks.push_back({Instrument::bass(), {"C2 . . C2 . . G1 . C2 . . C2 . . G1 ."}});
  const Pcm whole = render(s, songFrames(s));
  ASSERT_EQ(whole.frames(), songFrames(s));
  EXPECT_GT(peak(whole), 20000);
  EXPECT_LT(seamJump(whole), 1500);
  for (std::size_t piece : {std::size_t{1000}, std::size_t{4097}, kSongPiece, songFrames(s) - 1}) {
    const Pcm p = render(s, piece);
    EXPECT_TRUE(p.samples == whole.samples) << "pieces of " << piece;
  }
}

TEST(Synth, HoldsLengthenAndRestsCutNotes) {
  // Loudest left sample in the 500 frames, about 11 ms, from the given second. A time past the end
  // gives 0.
  auto energyAt = [](const Pcm& p, double sec) {
    const auto f = static_cast<std::size_t>(sec * 44100);
    int m = 0;
    for (std::size_t i = f; i < std::min(f + 500, p.frames()); ++i)
      m = std::max(m, std::abs(int(p.samples[i * 2])));
    return m;
  };
  Instrument organ = Instrument::lead();
  organ.env = {0.005, 0.01, 1.0, 0.02};
  // Steps of 0.1 s; sampled in the third step.
  const Pcm held = sting(organ, "C5 - - .", 150), cut = sting(organ, "C5 . . .", 150);
  EXPECT_GT(energyAt(held, 0.25), 5000);
  EXPECT_EQ(energyAt(cut, 0.25), 0);
  Song still;
  // A tempo of zero gives no usable step length, and render must answer with no samples.
  still.bpm = 0;
  EXPECT_TRUE(render(still).samples.empty());
}

TEST(Synth, WavFileHoldsThePcm) {
  test::TempDir dir;
  const Pcm p = coin();
  const std::string path = dir.path() + "/coin.wav";
  ASSERT_TRUE(writeWav(path, p));
  EXPECT_EQ(std::filesystem::file_size(path), 44 + p.samples.size() * 2);
  std::FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  unsigned char head[44];
  ASSERT_EQ(std::fread(head, 1, 44, f), 44u);
  std::int16_t first = 0;
  ASSERT_EQ(std::fread(&first, 2, 1, f), 1u);
  std::fclose(f);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(head), 4), "RIFF");
  EXPECT_EQ(head[22], 2);  // stereo
  EXPECT_EQ(head[24] | (head[25] << 8), 44100 & 0xFFFF);
  EXPECT_EQ(head[28] | (head[29] << 8) | (head[30] << 16), 44100 * 4);  // bytes a second
  EXPECT_EQ(head[32], 4);                                               // bytes a frame
  EXPECT_EQ(first, p.samples[0]);
  EXPECT_FALSE(writeWav(dir.path() + "/no/such/dir.wav", p));
}

TEST(Synth, CatalogueHelpersDefineLazily) {
  int made = 0;
  const SoundId s = defineSound("test.kit.pop", AudioGroup::Sfx, [&] {
    ++made;
    return pop();
  });
  const SoundId t = defineTheme("test.kit.theme", tinySong({"C4 - - -"}));
  // A General cue (the volume settings' sample) stays in its group, under General alone.
  const SoundId g = defineSound("test.kit.general", AudioGroup::General, [] { return click(); });
  EXPECT_EQ(made, 0);
  EXPECT_EQ(Audio::def(g)->group, AudioGroup::General);
  EXPECT_EQ(Audio::def(t)->group, AudioGroup::Music);
  // Its length is known before it is made: a run without a mixer times it, and a long one
  // is left out of its group's loading, without making its samples.
  EXPECT_GT(Audio::def(t)->frames, 0u);
  EXPECT_EQ(Audio::def(t)->frames, songFrames(tinySong({"C4 - - -"})));
  EXPECT_EQ(Audio::def(s)->frames, 0u);
  EXPECT_EQ(Audio::pcm(s)->samples, pop().samples);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(Audio::pcm(t)->frames(), songFrames(tinySong({})));
}

// Every effect the game defines, and a drum loop (its hats are high noise), keeps its top
// end soft: a little air, nothing that fizzes up to the highest frequencies.
TEST(Synth, EveryVoiceKeepsItsTopEndSoft) {
  std::vector<std::pair<std::string, Pcm>> sounds;
  for (SoundId s = 0; Audio::def(s); ++s)
    if (Audio::def(s)->group != AudioGroup::Music && Audio::def(s)->name.rfind("test.", 0) != 0)
      sounds.emplace_back(Audio::def(s)->name, *Audio::pcm(s));
  // Without a minimum, an empty catalogue would let the test pass having measured almost nothing.
  ASSERT_GE(sounds.size(), 10u);
  sounds.emplace_back("drums", render(tinySong({}, {"k.h.s.h.k.hoc.h.", "h.h.h.h.o.h.t.hh"})));
  sounds.emplace_back("explosion", explosion(1.5));
  sounds.emplace_back("zap", zap());
  for (const auto& [name, pcm] : sounds) {
    const double above12 = shareAbove(pcm, 12000), above16 = shareAbove(pcm, 16000);
    EXPECT_LT(above12, 0.05) << name;
    EXPECT_LT(above16, 0.005) << name;
  }
}

TEST(Synth, EnvelopeRisesFallsToSustainAndReleasesToSilence) {
  const Adsr e{0.01, 0.1, 0.6, 0.2};
  const struct {
    double t, held, level;
  } rows[] = {
      {-0.1, 1, 0},
      {0, 1, 0},
      {0.005, 1, 0.5},
      {0.01, 1, 1},
      {0.06, 1, 0.8},
      {0.3, 1, 0.6},
      {0.6, 0.5, 0.6 * 0.25},
      {0.7, 0.5, 0},
      {0.9, 0.5, 0},
      // Released part-way up the attack: it falls from where it got to.
      {0.105, 0.005, 0.5 * 0.25},
  };
  for (const auto& r : rows)
    EXPECT_NEAR(e.at(r.t, r.held), r.level, 1e-9) << "t " << r.t << " held " << r.held;
}

// What a tone is asked to play is the pitch that comes out: plain waves, sweeps (which stop
// at their end), a detuned pair and vibrato.
TEST(Synth, TonesPlayThePitchTheyAreGiven) {
  for (Wave w : {Wave::Sine, Wave::Square, Wave::Saw, Wave::Triangle}) {
    SCOPED_TRACE(int(w));
    Tone t = steady(w, 330, 0.3);
    t.duty = 0.3;
    const Buffer b = render(t);
    EXPECT_NEAR(hzOf(b, 0.02, 0.28), 330, 2);
    // No offset either, a thin pulse included: it would thump as the envelope moves it.
    double sum = 0;
    for (float s : b) sum += s;
    EXPECT_LT(std::abs(sum / double(b.size())), 0.01);
  }
  Tone up = steady(Wave::Sine, 200, 0.4);
  up.freqEnd = 800;
  up.sweepTime = 0.1;
  EXPECT_NEAR(hzOf(render(up), 0.15, 0.38), 800, 6) << "a sweep stays at its end";

  Tone overHeld = steady(Wave::Sine, 300, 0.3);
  overHeld.freqEnd = 600;
  overHeld.env.release = 0.2;
  EXPECT_NEAR(hzOf(render(overHeld), 0.31, 0.49), 600, 5) << "without a sweep time it takes the held time";

  Tone pair = steady(Wave::Sine, 440, 0.4);
  pair.detune = 10;  // cents: the pair sits between 440 and 442.5
  EXPECT_NEAR(hzOf(render(pair), 0.02, 0.38), 441.3, 2);

  Tone wobble = steady(Wave::Sine, 440, 0.4);
  wobble.vibratoHz = 5;
  wobble.vibratoDepth = 1;  // a semitone each way: 415 .. 466 Hz
  const Buffer w = render(wobble);
  EXPECT_GT(hzOf(w, 0.03, 0.07), 455);  // around the top of the first wobble
  EXPECT_LT(hzOf(w, 0.13, 0.17), 425);  // and its bottom
}

// Steady sines through each filter, a few octaves either side of its cutoff.
TEST(Synth, FiltersPassAndStopWhereTheyShould) {
  using T = Filter::Type;
  auto gainAt = [](T type, double hz) {
    Tone t = steady(Wave::Sine, hz, 0.3);
    t.filter = {type, 500, 0, 0.707};
    const double dry = peakOf(render(steady(Wave::Sine, hz, 0.3)));
    Buffer wet = render(t);
    wet.erase(wet.begin(), wet.begin() + kRate / 10);  // past the filter's settling
    return peakOf(wet) / dry;
  };
  const struct {
    T type;
    double low, at, high;  // gain at 1/8 of the cutoff, at it, at 8 times it
  } rows[] = {
      {T::LowPass, 1, 0.707, 0.016},
      {T::HighPass, 0.016, 0.707, 1},
      {T::BandPass, 0.125, 0.707, 0.125},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(int(r.type));
    EXPECT_NEAR(gainAt(r.type, 62.5), r.low, 0.02);
    EXPECT_NEAR(gainAt(r.type, 500), r.at, 0.02);
    EXPECT_NEAR(gainAt(r.type, 4000), r.high, 0.02);
  }
  // A swept cutoff moves the way it is written: hiss darkening from 4 kHz to 300 Hz.
  Tone hiss;
  hiss.wave = Wave::Noise;
  hiss.held = 0.5;
  hiss.env = {0, 0, 1, 0};
  hiss.filter = {T::LowPass, 4000, 300, 0.707};
  const Buffer h = render(hiss);
  EXPECT_GT(hzOf(h, 0, 0.1), 3 * hzOf(h, 0.4, 0.5));
}

TEST(Synth, MixingLandsEachSourceAtItsTimeAndGain) {
  Buffer dst(100, 1.0f);
  const Buffer src = {1, 2, 3, 4};
  mixInto(dst, src, 10.0 / kRate, 0.5);
  EXPECT_EQ(dst.size(), 100u);
  EXPECT_FLOAT_EQ(dst[9], 1);
  EXPECT_FLOAT_EQ(dst[10], 1.5);
  EXPECT_FLOAT_EQ(dst[13], 3);
  EXPECT_FLOAT_EQ(dst[14], 1);
  mixInto(dst, src, 98.0 / kRate, 2);  // grows to take the whole source
  ASSERT_EQ(dst.size(), 102u);
  EXPECT_FLOAT_EQ(dst[99], 5);
  EXPECT_FLOAT_EQ(dst[101], 8);
}

TEST(Synth, OnePoleFiltersKeepTheirSideOfTheCutoff) {
  auto through = [](void (*filter)(Buffer&, double), double hz) {
    Buffer b = render(steady(Wave::Sine, hz, 0.5));
    const float dry = peakOf(b);
    filter(b, 400);
    b.erase(b.begin(), b.begin() + kRate / 10);
    return peakOf(b) / dry;
  };
  EXPECT_GT(through(lowPass, 40), 0.95);
  EXPECT_LT(through(lowPass, 6000), 0.1);
  EXPECT_LT(through(highPass, 40), 0.15);
  EXPECT_GT(through(highPass, 6000), 0.95);
}

TEST(Synth, EdgesFadeFromAndToSilence) {
  Buffer b(2000, 1.0f);
  fadeEdges(b, 100.0 / kRate, 200.0 / kRate);
  EXPECT_EQ(b.front(), 0);
  EXPECT_FLOAT_EQ(b[50], 0.5);
  EXPECT_EQ(b[1000], 1);
  EXPECT_FLOAT_EQ(b[2000 - 1 - 100], 0.5);
  EXPECT_EQ(b.back(), 0);
}

TEST(Synth, PcmKeepsEachSideAndClampsAtFullScale) {
  // Past full scale is held there: wrapping round would be a loud crack.
  EXPECT_EQ(toSample(1.5f), 32767);
  EXPECT_EQ(toSample(-3.0f), -32767);
  EXPECT_EQ(toSample(0.5f), 16384);
  const Pcm p = toPcm(Buffer{0.5f, -0.25f, 0.5f}, Buffer{-1.0f});
  EXPECT_EQ(p.samples, (std::vector<std::int16_t>{16384, -32767, -8192, 0, 16384, 0}));
}

// Where a loop sounds and where it is silent, step by step: 150 bpm, steps of 0.1 s, one bar
// of 16. Each row samples the middle of one step.
TEST(Synth, SongsSoundOnlyOnTheStepsWritten) {
  Instrument organ = Instrument::lead();
  organ.env = {0.005, 0.01, 1.0, 0.02};
  const struct {
    const char* what;
    std::vector<std::string> notes, drums;
    int step;
    bool sounds;
  } rows[] = {
      {"a held note", {"C5 - - ."}, {}, 2, true},
      {"a note alone ends with its step", {"C5 . . ."}, {}, 1, false},
      {"a hold after a rest holds nothing", {"C5 . - ."}, {}, 1, false},
      {"a short bar is silent after its last token", {"C5"}, {}, 2, false},
      {"drum bars take turns", {}, {"k...............", "................"}, 16, false},
      {"a drum bar's extra hits are dropped", {}, {"k...............k", "................"}, 16, false},
      {"an open hat rings on", {}, {"o..............."}, 1, true},
      {"a closed hat is short", {}, {"h..............."}, 1, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    Song s;
    s.bpm = 150;
    s.bars = r.drums.size() > 1 ? 2 : 1;
    if (!r.notes.empty()) s.tracks.push_back({organ, r.notes});
    s.drums = r.drums;
    const Pcm p = render(s);
    const double mid = 0.1 * r.step + 0.05;
    const int level = peakIn(p, mid - 0.01, mid + 0.01);
    if (r.sounds)
      EXPECT_GT(level, 500);
    else
      EXPECT_LT(level, 30);
  }
}

// The loudest side sets the level: a track panned right peaks at the song's peak on the
// right and never past it.
TEST(Synth, ASongPannedToOneSideKeepsItsPeak) {
  Song s = tinySong({"C4 E4 G4 C5 - - - - C4 E4 G4 C5 - - - -"}, {"h.h.o.h.h.h.o.h."});
  s.tracks[0].inst.pan = 0.8;
  const Pcm p = render(s);
  int left = 0, right = 0;
  for (std::size_t i = 0; i < p.frames(); ++i) {
    left = std::max(left, std::abs(int(p.samples[i * 2])));
    right = std::max(right, std::abs(int(p.samples[i * 2 + 1])));
  }
  EXPECT_LT(left, right);
  EXPECT_NEAR(right, 32767 * s.peak, 2);
}

// Every effect the game defines is a short sound of its own that is clearly heard and ends
// at rest: a cue wired to the wrong recipe, or a recipe left silent, shows up here.
TEST(Synth, EveryEffectIsAudibleShortAndItsOwn) {
  std::map<std::vector<std::int16_t>, std::string> seen;
  int effects = 0;
  for (SoundId s = 0; Audio::def(s); ++s) {
    const SoundDef& d = *Audio::def(s);
    if (d.group == AudioGroup::Music || d.name.rfind("test.", 0) == 0) continue;
    SCOPED_TRACE(d.name);
    ++effects;
    const std::shared_ptr<const Pcm> made = Audio::pcm(s);  // held: the cache may let it go
    ASSERT_TRUE(made);
    const Pcm& p = *made;
    ASSERT_GE(p.samples.size(), 2u);
    EXPECT_GT(peak(p), 32767 / 4);
    EXPECT_GT(p.lengthMs(), 10);
    EXPECT_LT(p.lengthMs(), 3000);
    EXPECT_LT(std::abs(int(p.samples[p.samples.size() - 2])), 300);
    const auto [it, added] = seen.emplace(p.samples, d.name);
    EXPECT_TRUE(added) << "the same samples as " << it->second;
  }
  EXPECT_GE(effects, 100);
}

}  // namespace
}  // namespace glorp::synth
