#include "platform/synth/synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "platform/synth/song.h"
#include "platform/synth/sounds.h"
#include "support/temp_dir.h"

namespace glorp::synth {
namespace {

int peak(const Pcm& p) {
  int m = 0;
  for (auto s : p.samples) m = std::max(m, std::abs(int(s)));
  return m;
}

// Biggest step between neighbouring frames on the left channel, the loop seam included.
int seamJump(const Pcm& p) {
  const std::size_t n = p.frames();
  return std::abs(int(p.samples[0]) - int(p.samples[(n - 1) * 2]));
}

// Share of the left channel's energy at or above `hz`, over Hann-windowed 2048-frame blocks.
double shareAbove(const Pcm& p, double hz) {
  constexpr std::size_t N = 2048;
  const std::size_t frames = p.frames();
  std::vector<std::complex<double>> a(N);
  double total = 0, high = 0;
  for (std::size_t at = 0; at < std::max<std::size_t>(frames, 1); at += N / 2) {
    for (std::size_t i = 0; i < N; ++i) {
      const double v = at + i < frames ? p.samples[(at + i) * 2] : 0;
      a[i] = v * (0.5 - 0.5 * std::cos(2 * kPi * double(i) / (N - 1)));
    }
    // In-place radix-2 FFT.
    for (std::size_t i = 1, j = 0; i < N; ++i) {
      std::size_t bit = N >> 1;
      for (; j & bit; bit >>= 1) j ^= bit;
      j ^= bit;
      if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= N; len <<= 1) {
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
    for (std::size_t k = 0; k < N / 2; ++k) {
      const double e = std::norm(a[k]);
      total += e;
      if (double(k) * kRate / N >= hz) high += e;
    }
  }
  return total > 0 ? high / total : 0;
}

Song tinySong(std::vector<std::string> lead, std::vector<std::string> drums = {}) {
  Song s;
  s.bpm = 125;
  s.bars = 2;
  s.tracks.push_back({Instrument::lead(), std::move(lead)});
  s.drums = std::move(drums);
  return s;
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

TEST(Synth, NoteNames) {
  const std::vector<std::pair<const char*, int>> cases = {
      {"C4", 60}, {"A4", 69}, {"F#3", 54}, {"Bb2", 46}, {"C-1", 0}, {"G9", 127},
      {"H2", -1}, {"C", -1},  {"C10", -1}, {"A#9", -1}, {"", -1},   {"E4x", -1},
  };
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
  EXPECT_EQ(made, 0);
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

}  // namespace
}  // namespace glorp::synth
