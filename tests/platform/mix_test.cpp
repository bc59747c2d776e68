// The mix the player hears: the limiter on its own, and the game's own sounds rendered
// offline, frame by frame, through the real mixer bus.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "platform/audio.h"
#include "platform/mixer_bus.h"

namespace glorp {
namespace {

constexpr double kFrameMs = 1000.0 / 60;
constexpr std::size_t kFrameSamples = 735;  // 44,100 / 60

int clipped(const std::vector<std::int16_t>& s) {
  return static_cast<int>(std::count_if(s.begin(), s.end(), [](int v) { return v >= 32767 || v <= -32767; }));
}

// The bus the game plays through, heard one game frame at a time.
struct OfflineMix : MixBus {
  std::vector<std::int16_t> out;
  void flush() override {
    MixBus::flush();
    const std::size_t at = out.size();
    out.resize(at + kFrameSamples * 2);
    render(out.data() + at, kFrameSamples);
  }
};

// A bus that only sums and saturates, as a mix without headroom or limiter would.
struct SaturatingMix : MixerBackend {
  std::vector<std::shared_ptr<const Pcm>> chunks;
  SampleBus bus{Audio::kChannels};
  std::vector<std::int16_t> out;
  int channels() const override { return Audio::kChannels; }
  int upload(std::shared_ptr<const Pcm> p) override {
    chunks.push_back(std::move(p));
    return int(chunks.size() - 1);
  }
  void release(int) override {}
  void start(int c, int k, bool loop, double g, AudioGroup) override {
    bus.start(c, chunks[std::size_t(k)], loop, g);
  }
  void stop(int c) override { bus.stop(c); }
  void pause(int c) override { bus.setPaused(c, true); }
  void resume(int c) override { bus.setPaused(c, false); }
  void setGain(int c, double g) override { bus.setGain(c, g); }
  void flush() override {
    const std::size_t at = out.size();
    out.resize(at + kFrameSamples * 2, 0);
    bus.mix(out.data() + at, kFrameSamples);
  }
};

std::vector<float> sine(double amplitude, double hz, std::size_t frames) {
  std::vector<float> s(frames * 2);
  for (std::size_t i = 0; i < frames; ++i)
    s[i * 2] = s[i * 2 + 1] = static_cast<float>(amplitude * std::sin(2 * 3.14159265358979 * hz * i / 44100));
  return s;
}

TEST(Limiter, SignalsUnderTheCeilingPassUntouchedOnlyDelayed) {
  Limiter lim;
  const std::vector<float> in = sine(0.85, 440, 20000);
  std::vector<std::int16_t> out(in.size());
  lim.process(in.data(), out.data(), 20000);
  const std::size_t d = static_cast<std::size_t>(lim.latency()) * 2;
  for (std::size_t i = 0; i < d; ++i) ASSERT_EQ(out[i], 0) << i;
  for (std::size_t i = d; i < out.size(); ++i)
    ASSERT_EQ(out[i], static_cast<std::int16_t>(std::lround(in[i - d] * 32767.0))) << i;
  EXPECT_EQ(lim.gain(), 1.0);
}

TEST(Limiter, NothingPassesTheCeilingAndTheGainMovesSmoothly) {
  struct Case {
    const char* what;
    std::function<float(std::size_t)> loud;  // the overload, sample by sample (both sides)
  };
  const Case cases[] = {
      {"one sample at 5 x full scale", [](std::size_t i) { return i == 0 ? 5.0f : 0.2f; }},
      {"a step to twice full scale", [](std::size_t) { return 2.0f; }},
      {"a 50 Hz sine at 4 x",
       [](std::size_t i) { return float(4 * std::sin(2 * 3.14159265358979 * 50 * i / 44100)); }},
      {"noise at 3 x",
       [](std::size_t i) { return float(3.0 * (((i * 2654435761u) >> 8) % 2001) / 1000.0 - 3.0); }},
      {"bursts 5 ms on, 5 ms off",
       [](std::size_t i) { return (i / 220) % 2 ? 0.1f : float(2.5 * std::sin(0.3 * double(i))); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Limiter lim;
    const int L = lim.latency();
    const int quiet = 2000, loud = 4410, after = 44100;
    std::vector<float> in;
    for (int i = 0; i < quiet; ++i) in.insert(in.end(), {0.3f, -0.3f});
    for (int i = 0; i < loud; ++i) in.insert(in.end(), {c.loud(std::size_t(i)), -c.loud(std::size_t(i))});
    for (int i = 0; i < after; ++i) in.insert(in.end(), {0.3f, -0.3f});
    std::vector<std::int16_t> out(in.size());
    double lowest = 1, prev = 1, steepest = 0;
    std::vector<double> gains;
    for (std::size_t i = 0; i < in.size() / 2; ++i) {
      lim.process(&in[i * 2], &out[i * 2], 1);
      steepest = std::max(steepest, prev - lim.gain());
      prev = lim.gain();
      lowest = std::min(lowest, prev);
      gains.push_back(prev);
    }
    int loudest = 0;
    for (std::int16_t v : out) loudest = std::max(loudest, std::abs(int(v)));
    EXPECT_LE(loudest, int(Limiter::kCeiling * 32767) + 1);
    EXPECT_LT(lowest, 0.5);  // it did have to act
    // Down over the look-ahead at the fastest: a ramp, never a jump.
    EXPECT_LE(steepest, 1.0 / (L + 1) + 1e-9);
    // Released slowly once the loud part has passed, and fully in the end.
    const std::size_t gone = std::size_t(quiet + loud + L) + 441;  // 10 ms after it left the delay
    EXPECT_LT(gains[gone], 0.95);
    EXPECT_NEAR(gains.back(), 1.0, 1e-3);
  }
}

// The game's own effects, all of them at full gain and at the pitches it plays them,
// thrown at every channel over the zone music: the worst a shot can get.
TEST(MixBus, AWorstCaseBurstOverTheMusicNeverClips) {
  std::vector<SoundId> effects;
  for (SoundId s = 0; Audio::def(s); ++s)
    if (Audio::def(s)->group != AudioGroup::Music) effects.push_back(s);
  ASSERT_GE(effects.size(), 10u);
  const SoundId theme = Audio::find("snd_ZoneTheme1");
  ASSERT_NE(theme, kNoSound);
  auto play = [&](Audio& a) {
    a.play(theme, 2, true, 1);
    for (int f = 0; f < 30; ++f) a.step(kFrameMs);
    static constexpr double kPitches[] = {1, 1.5, 2.1, 3.6, 0.8};
    std::size_t n = 0;
    for (int f = 0; f < 120; ++f) {
      for (int k = 0; k < 4; ++k, ++n)
        a.play(effects[n % effects.size()], 1, false, 1, kPitches[(n / effects.size()) % 5]);
      a.step(kFrameMs);
    }
    for (int f = 0; f < 150; ++f) a.step(kFrameMs);
  };
  auto* bus = new OfflineMix;
  auto* bare = new SaturatingMix;
  {
    Audio limited{std::unique_ptr<MixerBackend>(bus)};
    play(limited);
    Audio summed{std::unique_ptr<MixerBackend>(bare)};
    play(summed);
    ASSERT_EQ(bus->out.size(), bare->out.size());
    // Summed alone, this burst clips for a good part of its length.
    EXPECT_GT(clipped(bare->out), 5000);
    EXPECT_EQ(clipped(bus->out), 0);
  }
}

}  // namespace
}  // namespace glorp
