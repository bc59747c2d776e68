#include "platform/audio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/mixer_backend.h"
#include "platform/mixer_bus.h"
#include "support/temp_dir.h"

namespace glorp {
namespace {

constexpr double kFrameMs = 1000.0 / 60;

Pcm frames(std::size_t n, std::int16_t value = 1000) {
  Pcm p;
  p.samples.assign(n * 2, value);
  return p;
}

int gSynthRuns = 0;

// 100 ms one-shots and a loop, cheap to make; the synth counter shows when work happens.
struct Sounds {
  SoundId beep = Audio::define({"test.beep", AudioGroup::Sfx, [] {
                                  ++gSynthRuns;
                                  return frames(4410);
                                }});
  SoundId blip = Audio::define({"test.blip", AudioGroup::Sfx, [] {
                                  ++gSynthRuns;
                                  return frames(4410);
                                }});
  SoundId theme = Audio::define({"test.theme", AudioGroup::Music, [] {
                                   ++gSynthRuns;
                                   return frames(44100);
                                 }});
  SoundId ui = Audio::define({"test.ui", AudioGroup::General, [] {
                                ++gSynthRuns;
                                return frames(4410);
                              }});
};

void steps(Audio& a, int n) {
  for (int i = 0; i < n; ++i) a.step(kFrameMs);
}

std::vector<AudioRecord::Kind> kinds(const Audio& a) {
  std::vector<AudioRecord::Kind> out;
  for (const auto& r : a.records()) out.push_back(r.kind);
  return out;
}

TEST(Audio, GainRampsLandOnTimeForVoicesSoundsAndGroups) {
  Sounds s;
  struct Case {
    const char* what;
    std::function<void(Audio&, VoiceId)> start;
    std::function<double(const Audio&, VoiceId)> read;
    int frames = 30;  // the ramp's length in frames
  };
  const std::vector<Case> cases = {
      {"sound", [&](Audio& a, VoiceId) { a.setGain(s.theme, 0, 500); },
       [&](const Audio& a, VoiceId) { return a.gain(s.theme); }},
      {"voice", [](Audio& a, VoiceId v) { a.setVoiceGain(v, 0, 500); },
       [](const Audio& a, VoiceId v) { return a.voiceGain(v); }},
      {"group", [](Audio& a, VoiceId) { a.setGroupGain(AudioGroup::Music, 0, 500); },
       [](const Audio& a, VoiceId) { return a.groupGain(AudioGroup::Music); }},
      // Sixty frames of 1000/60 ms sum to a hair under a second: still the ramp's end.
      {"sound over a second", [&](Audio& a, VoiceId) { a.setGain(s.theme, 0, 1000); },
       [&](const Audio& a, VoiceId) { return a.gain(s.theme); }, 60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Audio a(nullptr);
    const VoiceId v = a.play(s.theme, 2, true, 1);
    c.start(a, v);
    steps(a, c.frames / 2);
    EXPECT_NEAR(c.read(a, v), 0.5, 1e-9);
    EXPECT_NEAR(a.effectiveGain(v), 0.5, 1e-9);
    steps(a, c.frames / 2 - 1);
    EXPECT_GT(c.read(a, v), 0);
    steps(a, 1);
    EXPECT_EQ(c.read(a, v), 0);
    EXPECT_EQ(a.effectiveGain(v), 0);
    EXPECT_TRUE(a.voicePlaying(v));  // a silent loop still plays
  }
}

TEST(Audio, RampIssuedEveryFrameStartsFromWhereItIsAndEndsAfterTheLast) {
  Sounds s;
  Audio a(nullptr);
  const VoiceId out = a.play(s.theme, 2, true, 1);
  const VoiceId in = a.play(s.beep, 2, true, 0);
  for (int f = 0; f < 10; ++f) {
    a.setGain(s.theme, 0, 500);
    a.setGain(s.beep, 1, 500);
    a.step(kFrameMs);
  }
  // Each new ramp restarts the 500 ms from the value reached, so the fade is not done
  // 30 frames after the first call but 30 after the last.
  steps(a, 20);
  EXPECT_GT(a.voiceGain(out), 0);
  EXPECT_LT(a.voiceGain(in), 1);
  steps(a, 9);
  EXPECT_EQ(a.voiceGain(out), 0);
  EXPECT_EQ(a.voiceGain(in), 1);
  // A later voice starts at its own play gain, not at the faded one.
  const VoiceId again = a.play(s.theme, 2, true, 1);
  EXPECT_EQ(a.voiceGain(again), 1);
}

TEST(Audio, RecordsCarryTheFrameAndEveryArgument) {
  Sounds s;
  Audio a(nullptr);
  std::uint64_t frame = 41;
  a.setFrameSource([&] { return frame; });
  const VoiceId v = a.play(s.beep, 3, false, 0.8, 1.2);
  frame = 42;
  a.setGain(s.beep, 0.25, 500);
  a.setGroupGain(AudioGroup::Sfx, 0.5, 1);
  ASSERT_EQ(a.records().size(), 3u);
  const AudioRecord& p = a.records()[0];
  EXPECT_EQ(p.kind, AudioRecord::Kind::Play);
  EXPECT_EQ(p.sound, "test.beep");
  EXPECT_EQ(p.voice, v);
  EXPECT_EQ(p.priority, 3);
  EXPECT_FALSE(p.loop);
  EXPECT_DOUBLE_EQ(p.gain, 0.8);
  EXPECT_DOUBLE_EQ(p.pitch, 1.2);
  EXPECT_EQ(p.frame, 41u);
  const AudioRecord& g = a.records()[1];
  EXPECT_EQ(g.kind, AudioRecord::Kind::Gain);
  EXPECT_DOUBLE_EQ(g.gain, 0.25);
  EXPECT_DOUBLE_EQ(g.ms, 500);
  EXPECT_EQ(g.frame, 42u);
  EXPECT_EQ(a.records()[2].kind, AudioRecord::Kind::GroupGain);
  EXPECT_EQ(a.records()[2].sound, "Sfx");

  // Without a frame source the frame is the number of steps taken.
  Audio b(nullptr);
  steps(b, 7);
  b.play(s.beep, 1, false);
  EXPECT_EQ(b.records().back().frame, 7u);
}

TEST(Audio, RecordsKeepTheNewestWithinTheirLimit) {
  Sounds s;
  Audio a(nullptr);
  std::uint64_t frame = 0;
  a.setFrameSource([&] { return frame; });
  std::size_t most = 0;
  for (frame = 1; frame <= 3 * Audio::kRecordLimit; ++frame) {
    a.play(s.beep, 1, false);
    most = std::max(most, a.records().size());
  }
  EXPECT_LE(most, Audio::kRecordLimit);
  EXPECT_GE(a.records().size(), Audio::kRecordLimit / 2);
  EXPECT_EQ(a.records().back().kind, AudioRecord::Kind::Play);
  EXPECT_EQ(a.records().back().frame, 3 * Audio::kRecordLimit);
  for (std::size_t i = 1; i < a.records().size(); ++i)
    ASSERT_LE(a.records()[i - 1].frame, a.records()[i].frame) << "kept in order";
}

TEST(Audio, GroupGainsMultiplyWithGeneral) {
  Sounds s;
  Audio a(nullptr);
  a.setGroupGain(AudioGroup::General, 0.8);
  a.setGroupGain(AudioGroup::Sfx, 0.5);
  a.setGroupGain(AudioGroup::Music, 0.25);
  const VoiceId sfx = a.play(s.beep, 1, false, 0.5);
  const VoiceId music = a.play(s.theme, 2, true, 1);
  const VoiceId general = a.play(s.ui, 1, false, 0.5);
  EXPECT_NEAR(a.effectiveGain(sfx), 0.5 * 0.5 * 0.8, 1e-12);
  EXPECT_NEAR(a.effectiveGain(music), 0.25 * 0.8, 1e-12);
  EXPECT_NEAR(a.effectiveGain(general), 0.5 * 0.8, 1e-12);  // General counts once
  // The game sets its groups with 1 ms changes: done by the next frame.
  a.setGroupGain(AudioGroup::Music, 0, 1);
  EXPECT_NEAR(a.groupGain(AudioGroup::Music), 0.25, 1e-12);
  a.step(kFrameMs);
  EXPECT_EQ(a.effectiveGain(music), 0);
  EXPECT_NEAR(a.effectiveGain(sfx), 0.2, 1e-12);
}

TEST(Audio, LowestPriorityYieldsWhenChannelsRunOut) {
  Sounds s;
  Audio a(nullptr);
  std::vector<VoiceId> low;
  for (int i = 0; i < Audio::kChannels; ++i) low.push_back(a.play(s.beep, 1, true));
  const VoiceId music = low[5];
  a.stopVoice(music);
  ASSERT_NE(a.play(s.theme, 3, true), kNoVoice);  // took the freed channel
  a.clearRecords();

  // Higher priority: the oldest of the lowest yields, with a Stop record.
  const VoiceId hi = a.play(s.blip, 2, false);
  ASSERT_NE(hi, kNoVoice);
  EXPECT_FALSE(a.voicePlaying(low[0]));
  EXPECT_TRUE(a.voicePlaying(low[1]));
  ASSERT_EQ(kinds(a), (std::vector{AudioRecord::Kind::Stop, AudioRecord::Kind::Play}));
  EXPECT_EQ(a.records()[0].voice, low[0]);

  // Equal priority also takes the oldest lowest one.
  EXPECT_NE(a.play(s.blip, 1, false), kNoVoice);
  EXPECT_FALSE(a.voicePlaying(low[1]));

  // Lower than everything: the new voice is the one that does not play.
  a.clearRecords();
  EXPECT_EQ(a.play(s.blip, 0, false), kNoVoice);
  ASSERT_EQ(a.records().size(), 1u);
  EXPECT_EQ(a.records()[0].voice, kNoVoice);
  EXPECT_EQ(a.liveVoices(), Audio::kChannels);
  EXPECT_TRUE(a.isPlaying(s.theme));
}

TEST(Audio, PausedVoicesKeepPlayingStateAndTheirPlace) {
  Sounds s;
  Audio a(nullptr);
  const VoiceId v = a.play(s.beep, 1, false);
  steps(a, 3);  // 50 of its 100 ms
  a.pause(s.beep);
  EXPECT_TRUE(a.isPaused(s.beep));
  steps(a, 100);
  EXPECT_TRUE(a.isPlaying(s.beep));  // paused counts as playing
  EXPECT_TRUE(a.voicePlaying(v));
  a.resume(s.beep);
  EXPECT_FALSE(a.isPaused(s.beep));
  steps(a, 2);
  EXPECT_TRUE(a.isPlaying(s.beep));
  a.step(kFrameMs);  // the remaining 50 ms are up
  EXPECT_FALSE(a.isPlaying(s.beep));
  EXPECT_FALSE(a.voicePlaying(v));

  // Pausing what does not play changes nothing and records nothing.
  a.clearRecords();
  a.pause(s.beep);
  a.resume(s.blip);
  EXPECT_TRUE(a.records().empty());

  a.play(s.beep, 1, true);
  a.play(s.theme, 2, true);
  a.pauseAll();
  EXPECT_TRUE(a.isPaused(s.beep));
  EXPECT_TRUE(a.isPaused(s.theme));
  a.resume(s.theme);
  EXPECT_TRUE(a.isPaused(s.beep));
  a.resumeAll();
  EXPECT_FALSE(a.isPaused(s.beep));
  EXPECT_EQ(kinds(a), (std::vector{AudioRecord::Kind::Play, AudioRecord::Kind::Play, AudioRecord::Kind::Pause,
                                   AudioRecord::Kind::Resume, AudioRecord::Kind::Resume}));
}

TEST(Audio, StopEndsEveryVoiceOfTheSoundOnly) {
  Sounds s;
  Audio a(nullptr);
  a.play(s.beep, 1, true);
  a.play(s.beep, 1, true);
  const VoiceId keep = a.play(s.blip, 1, true);
  a.clearRecords();
  a.stop(s.beep);
  EXPECT_FALSE(a.isPlaying(s.beep));
  EXPECT_TRUE(a.voicePlaying(keep));
  EXPECT_EQ(a.records().size(), 2u);  // one per voice
  a.stop(s.beep);
  EXPECT_EQ(a.records().size(), 2u);
  a.stopAll();
  EXPECT_EQ(a.liveVoices(), 0);
  EXPECT_EQ(a.records().back().kind, AudioRecord::Kind::Stop);
  EXPECT_EQ(a.records().back().sound, "");
  EXPECT_EQ(a.play(kNoSound, 1, false), kNoVoice);
}

TEST(Audio, PitchResamplesOnceAndChangesLength) {
  Audio::define({"test.ramp", AudioGroup::Sfx, [] {
                   Pcm p;
                   for (int i = 0; i < 4410; ++i) p.samples.insert(p.samples.end(), 2, std::int16_t(i));
                   return p;
                 }});
  const SoundId s = Audio::find("test.ramp");
  const auto base = Audio::pcm(s, 1);
  const auto high = Audio::pcm(s, 2);
  EXPECT_EQ(Audio::pcm(s, 2), high);  // cached
  EXPECT_EQ(high->frames(), base->frames() / 2);
  EXPECT_EQ(high->samples[2 * 100], 200);  // every other sample of the ramp
  EXPECT_EQ(Audio::pcm(s, 0.5)->frames(), base->frames() * 2);
  EXPECT_EQ(Audio::pcm(s, 0.5)->samples[2 * 101], 51);  // interpolated: 50.5 rounds up

  Audio a(nullptr);
  const VoiceId fast = a.play(s, 1, false, 1, 2);
  const VoiceId plain = a.play(s, 1, false, 1, 1);
  steps(a, 3);  // 50 ms
  EXPECT_FALSE(a.voicePlaying(fast));
  EXPECT_TRUE(a.voicePlaying(plain));
}

// A pitch of nothing or less (a sum gone wrong upstream) is heard at the sound's own: the
// record says 1 and the voice lasts the sound's length, neither forever nor not at all.
TEST(Audio, APitchOfNothingOrLessPlaysAtOne) {
  const SoundId s = Audio::define({"test.unpitched", AudioGroup::Sfx, [] { return frames(4410); }, 4410});
  for (const double pitch : {0.0, -1.0, std::nan("")}) {
    SCOPED_TRACE(pitch);
    Audio a(nullptr);
    const VoiceId v = a.play(s, 1, false, 1, pitch);
    ASSERT_EQ(a.records().size(), 1u);
    EXPECT_EQ(a.records()[0].pitch, 1);
    steps(a, 5);  // 83 ms of its 100
    EXPECT_TRUE(a.voicePlaying(v));
    steps(a, 1);
    EXPECT_FALSE(a.voicePlaying(v));
  }
}

TEST(Audio, SoundsAreMadeOnceWhenFirstNeeded) {
  const SoundId s = Audio::define({"test.lazy", AudioGroup::Sfx, [] {
                                     ++gSynthRuns;
                                     return frames(100);
                                   }});
  gSynthRuns = 0;
  Audio a(nullptr);
  a.loadGroup(AudioGroup::Sfx);
  EXPECT_TRUE(a.groupLoaded(AudioGroup::Sfx));
  EXPECT_FALSE(a.groupLoaded(AudioGroup::Music));
  a.play(s, 1, false);
  a.play(s, 1, false);
  EXPECT_EQ(gSynthRuns, 1);
  Audio::define({"test.lazy", AudioGroup::Sfx, [] {
                   ++gSynthRuns;
                   return frames(200);
                 }});
  EXPECT_EQ(Audio::find("test.lazy"), s);  // defining again replaces, same id
  EXPECT_EQ(Audio::pcm(s)->frames(), 200u);
  EXPECT_EQ(gSynthRuns, 2);

  // A sound that knows its length is timed headless without being made at all.
  const SoundId known = Audio::define({"test.known", AudioGroup::Music,
                                       [] {
                                         ++gSynthRuns;
                                         return frames(4410);
                                       },
                                       4410});
  const VoiceId plain = a.play(known, 2, false);
  const VoiceId fast = a.play(known, 2, false, 1, 2);
  steps(a, 3);
  EXPECT_FALSE(a.voicePlaying(fast));
  EXPECT_TRUE(a.voicePlaying(plain));
  steps(a, 3);
  EXPECT_FALSE(a.voicePlaying(plain));
  EXPECT_EQ(gSynthRuns, 2);
}

// What a mixer was asked to do, by channel.
class FakeMixer : public MixerBackend {
 public:
  struct Channel {
    int chunk = -1;
    bool loop = false, paused = false, playing = false;
    double gain = 0;
    AudioGroup group = AudioGroup::General;
    int with = -1;  // the channel it was started in step with
  };
  std::map<int, Channel>* ch;
  std::vector<std::shared_ptr<const Pcm>>* uploads;
  int* flushes;
  std::vector<int>* released = nullptr;  // chunks given back, when a test looks
  int* gainsSent = nullptr;              // setGain calls, when a test counts them
  FakeMixer(std::map<int, Channel>* c, std::vector<std::shared_ptr<const Pcm>>* u, int* f)
      : ch(c), uploads(u), flushes(f) {}
  int channels() const override { return 4; }
  int upload(std::shared_ptr<const Pcm> pcm) override {
    uploads->push_back(std::move(pcm));
    return static_cast<int>(uploads->size()) - 1;
  }
  void release(int chunk) override {
    if (released) released->push_back(chunk);
  }
  void start(int c, int chunk, bool loop, double gain, AudioGroup g) override {
    (*ch)[c] = {chunk, loop, false, true, gain, g};
  }
  void startWith(int c, int chunk, bool loop, double gain, AudioGroup g, int with) override {
    (*ch)[c] = {chunk, loop, false, true, gain, g, with};
  }
  void stop(int c) override { (*ch)[c].playing = false; }
  void pause(int c) override { (*ch)[c].paused = true; }
  void resume(int c) override { (*ch)[c].paused = false; }
  void setGain(int c, double g) override {
    (*ch)[c].gain = g;
    if (gainsSent) ++*gainsSent;
  }
  void flush() override { ++*flushes; }
};

// A fake mixer's whole record, chunks given back included.
struct MixerLog {
  std::map<int, FakeMixer::Channel> ch;
  std::vector<std::shared_ptr<const Pcm>> uploads;
  std::vector<int> released;
  int flushes = 0;
  std::unique_ptr<FakeMixer> mixer() {
    auto m = std::make_unique<FakeMixer>(&ch, &uploads, &flushes);
    m->released = &released;
    return m;
  }
};

// Sounds of a fifth of the samples' budget each (4 bytes a frame), counting how often each is made.
// The catalogue outlives the test, and later tests play every sound in it: the count is
// shared with the definitions rather than kept on this test's stack.
struct ManySounds {
  static constexpr std::size_t kFrames = Audio::kPcmBudget / 5 / 4;
  std::vector<SoundId> ids;
  std::shared_ptr<std::map<SoundId, int>> counts = std::make_shared<std::map<SoundId, int>>();
  std::map<SoundId, int>& made = *counts;
  ManySounds(const std::string& name, int n, std::size_t frameCount = kFrames) {
    for (int i = 0; i < n; ++i) {
      const std::string id = name + std::to_string(i);
      ids.push_back(Audio::define({id, AudioGroup::Sfx, [counts = counts, id, frameCount] {
                                     ++(*counts)[Audio::find(id)];
                                     return frames(frameCount, static_cast<std::int16_t>(100 + id.back()));
                                   }}));
    }
  }
};

TEST(Audio, KeptSamplesStayWithinTheirBudgetAndLengthsOutliveThem) {
  static_assert(ManySounds::kFrames * 4 < Audio::kPcmKeptAtMost);
  ManySounds many("test.many", 6);
  Audio a(nullptr);
  const int lengthFrames = static_cast<int>(ManySounds::kFrames / 44100.0 * 60);  // in 60 Hz frames
  for (SoundId id : many.ids) {
    a.play(id, 1, false);
    EXPECT_LE(Audio::pcmBytesKept(), Audio::kPcmBudget);
  }
  for (SoundId id : many.ids) EXPECT_EQ(many.made[id], 1);

  // The first went to make room; played again headless it is not made again, and lasts
  // as long as it did.
  a.stopAll();
  const VoiceId again = a.play(many.ids[0], 1, false);
  EXPECT_EQ(many.made[many.ids[0]], 1);
  steps(a, lengthFrames);
  EXPECT_TRUE(a.voicePlaying(again));
  steps(a, 2);
  EXPECT_FALSE(a.voicePlaying(again));

  // Its samples, asked for, are made again the same; the most recent are still kept.
  const auto first = Audio::pcm(many.ids[0]);
  EXPECT_EQ(many.made[many.ids[0]], 2);
  EXPECT_EQ(first->frames(), ManySounds::kFrames);
  EXPECT_EQ(first->samples[0], 100 + '0');
  Audio::pcm(many.ids[5]);
  EXPECT_EQ(many.made[many.ids[5]], 1);
  EXPECT_LE(Audio::pcmBytesKept(), Audio::kPcmBudget);
}

TEST(Audio, LongSoundsAreMadeForEachUseAndNeverKept) {
  ManySounds longOnes("test.long", 1, Audio::kPcmKeptAtMost / 4);
  const SoundId s = longOnes.ids[0];
  const std::size_t kept = Audio::pcmBytesKept();
  EXPECT_EQ(Audio::pcm(s)->frames(), Audio::kPcmKeptAtMost / 4);
  EXPECT_EQ(Audio::pcm(s)->samples[0], 100 + '0');
  EXPECT_EQ(longOnes.made[s], 2);
  EXPECT_EQ(Audio::pcmBytesKept(), kept);

  // Headless its length is remembered; a mixer keeps the samples it was given.
  Audio a(nullptr);
  a.play(s, 1, false);
  a.play(s, 1, false);
  EXPECT_EQ(longOnes.made[s], 2);
  std::map<int, FakeMixer::Channel> ch;
  std::vector<std::shared_ptr<const Pcm>> uploads;
  int flushes = 0;
  Audio mixed(std::make_unique<FakeMixer>(&ch, &uploads, &flushes));
  mixed.play(s, 1, false);
  mixed.play(s, 1, false);
  EXPECT_EQ(longOnes.made[s], 3);
  EXPECT_EQ(uploads.size(), 1u);
}

// A theme prepared ahead is made on another thread, once; its first play takes those
// samples. Without a mixer nothing is made; a sound defined again after it was prepared
// plays its new samples.
TEST(Audio, APreparedThemeIsMadeOffTheFrameThreadAndTakenByItsFirstPlay) {
  struct Made {
    std::mutex mu;
    std::vector<std::thread::id> by;
  };
  auto made = std::make_shared<Made>();
  const std::size_t longFrames = Audio::kPcmKeptAtMost / 4;
  auto define = [&](std::int16_t level) {
    return Audio::define({"test.prepared", AudioGroup::Music,
                          [made, longFrames, level] {
                            std::lock_guard lk(made->mu);
                            made->by.push_back(std::this_thread::get_id());
                            return frames(longFrames, level);
                          },
                          longFrames});
  };
  const SoundId s = define(7);
  auto count = [&] {
    std::lock_guard lk(made->mu);
    return made->by.size();
  };

  Audio silent(nullptr);
  silent.prepare(s);
  silent.play(s, 1, true);
  EXPECT_EQ(count(), 0u);

  std::map<int, FakeMixer::Channel> ch;
  std::vector<std::shared_ptr<const Pcm>> uploads;
  int flushes = 0;
  Audio a(std::make_unique<FakeMixer>(&ch, &uploads, &flushes));
  a.prepare(s);
  a.prepare(s);
  a.play(s, 1, true);
  // The mixer starts the voice in the first step after the helper is done.
  for (int i = 0; i < 1000000 && uploads.empty(); ++i) {
    std::this_thread::yield();
    a.step(kFrameMs);
  }
  ASSERT_EQ(count(), 1u);
  EXPECT_NE(made->by[0], std::this_thread::get_id());
  ASSERT_FALSE(uploads.empty());
  EXPECT_EQ(uploads.back()->frames(), longFrames);
  EXPECT_EQ(uploads.back()->samples[0], 7);
  a.stopAll();

  Audio b(std::make_unique<FakeMixer>(&ch, &uploads, &flushes));
  b.prepare(s);
  define(9);
  b.play(s, 1, true);
  ASSERT_FALSE(uploads.empty());
  EXPECT_EQ(uploads.back()->samples[0], 9);
}

// Two themes played in one frame before their samples are made, made one after the other:
// the frame goes on (both voices live, gains and pauses take effect), the mixer starts the
// first once it is made, without waiting for the second, and the second once it is made, in
// step with the first and as it was left meanwhile.
TEST(Audio, ThemesPlayedBeforeTheyAreMadeStartAsMadeAndInStep) {
  static std::atomic<bool> releaseFirst, releaseSecond;
  releaseFirst = releaseSecond = false;  // a repeated run starts as the first did
  struct Made {
    std::mutex mu;
    std::vector<std::thread::id> by;
  };
  auto made = std::make_shared<Made>();
  const std::size_t longFrames = Audio::kPcmKeptAtMost / 4;
  auto define = [&](const char* name, std::int16_t level, std::atomic<bool>* release) {
    return Audio::define({name, AudioGroup::Music,
                          [made, longFrames, level, release] {
                            {
                              std::lock_guard lk(made->mu);
                              made->by.push_back(std::this_thread::get_id());
                            }
                            while (!*release) std::this_thread::yield();
                            return frames(longFrames, level);
                          },
                          longFrames});
  };
  const SoundId first = define("test.waiting.first", 3, &releaseFirst),
                second = define("test.waiting.second", 4, &releaseSecond);
  std::map<int, FakeMixer::Channel> ch;
  std::vector<std::shared_ptr<const Pcm>> uploads;
  int flushes = 0;
  Audio a(std::make_unique<FakeMixer>(&ch, &uploads, &flushes));
  a.prepare(first);
  a.prepare(second);
  const VoiceId v1 = a.play(first, 2, true, 1), v2 = a.play(second, 2, true, 0);
  EXPECT_TRUE(a.voicePlaying(v1) && a.voicePlaying(v2));
  a.setVoiceGain(v2, 0.5);
  a.pause(second);
  steps(a, 3);
  EXPECT_TRUE(ch.empty()) << "a voice started before its samples were made";
  EXPECT_TRUE(uploads.empty());

  auto level = [&](const FakeMixer::Channel& c) { return uploads.at(static_cast<std::size_t>(c.chunk))->samples[0]; };
  releaseFirst = true;
  for (int i = 0; i < 1000000 && ch.empty(); ++i) {
    std::this_thread::yield();
    a.step(kFrameMs);
  }
  ASSERT_EQ(ch.size(), 1u) << "the first made waited for the other";
  const int lead = ch.begin()->first;
  const FakeMixer::Channel heard = ch.begin()->second;
  EXPECT_EQ(level(heard), 3);
  EXPECT_TRUE(heard.playing && heard.loop && !heard.paused);
  EXPECT_DOUBLE_EQ(heard.gain, 1.0);
  EXPECT_EQ(heard.with, -1);
  steps(a, 5);
  EXPECT_EQ(ch.size(), 1u) << "the second started before its samples were made";

  releaseSecond = true;
  for (int i = 0; i < 1000000 && ch.size() < 2; ++i) {
    std::this_thread::yield();
    a.step(kFrameMs);
  }
  ASSERT_EQ(ch.size(), 2u);
  for (const auto& [c, state] : ch) {
    if (c == lead) continue;
    EXPECT_EQ(level(state), 4);
    EXPECT_EQ(state.with, lead) << "the second did not join the first in step";
    EXPECT_TRUE(state.playing && state.loop && state.paused);
    EXPECT_DOUBLE_EQ(state.gain, 0.5);
  }
  std::lock_guard lk(made->mu);
  ASSERT_EQ(made->by.size(), 2u);
  EXPECT_NE(made->by[0], std::this_thread::get_id());
  EXPECT_NE(made->by[1], std::this_thread::get_id());
}

// Samples prepared for a play that never comes (a theme another took the place of) are let
// go after a while; one the mixer holds already is not made again.
TEST(Audio, PreparedSamplesNoPlayTakesAreLetGo) {
  auto made = std::make_shared<std::atomic<int>>(0);
  const std::size_t longFrames = Audio::kPcmKeptAtMost / 4;
  const SoundId s = Audio::define({"test.unplayed", AudioGroup::Music,
                                   [made, longFrames] {
                                     ++*made;
                                     return frames(longFrames, 5);
                                   },
                                   longFrames});
  std::map<int, FakeMixer::Channel> ch;
  std::vector<std::shared_ptr<const Pcm>> uploads;
  int flushes = 0;
  Audio a(std::make_unique<FakeMixer>(&ch, &uploads, &flushes));
  a.prepare(s);
  EXPECT_TRUE(a.isPrepared(s));
  steps(a, static_cast<int>(Audio::kPreparedHoldMs / kFrameMs) - 2);
  EXPECT_TRUE(a.isPrepared(s)) << "let go before its time";
  for (int i = 0; i < 1000000 && a.isPrepared(s); ++i) {
    std::this_thread::yield();
    a.step(kFrameMs);
  }
  EXPECT_FALSE(a.isPrepared(s));
  EXPECT_EQ(*made, 1);

  a.play(s, 1, true);
  EXPECT_EQ(*made, 2) << "the play found no samples and made them";
  ASSERT_EQ(uploads.size(), 1u);
  a.prepare(s);
  EXPECT_FALSE(a.isPrepared(s)) << "made again though the mixer holds them";
  a.play(s, 1, true);
  EXPECT_EQ(*made, 2);
  EXPECT_EQ(uploads.size(), 1u);
  // A theme's samples go with its last voice: a later play makes them again.
  a.stop(s);
  a.prepare(s);
  EXPECT_TRUE(a.isPrepared(s));
  a.play(s, 1, true);
  for (int i = 0; i < 1000000 && uploads.size() < 2; ++i) {
    std::this_thread::yield();
    a.step(kFrameMs);
  }
  EXPECT_EQ(*made, 3);
  EXPECT_EQ(uploads.size(), 2u);
}

// A run's themes all play, cross-faded by gain. One started silent is not made and stays out
// of the mixer, though it plays as the game sees it; once its gain rises it is made off the
// frame thread and joins the theme it started with where that one has got to. Faded out, it
// leaves the mixer again once silent for a while and its samples go, to be made once more
// when it is wanted again; a theme's samples also go with its last voice.
TEST(Audio, AThemeLeftSilentLeavesTheMixerAndComesBackInStep) {
  auto made = std::make_shared<std::map<std::string, std::atomic<int>>>();
  (*made)["test.park.heard"] = 0;
  (*made)["test.park.silent"] = 0;
  const std::size_t longFrames = Audio::kPcmKeptAtMost / 4;
  auto define = [&](const std::string& name, std::int16_t level) {
    return Audio::define({name, AudioGroup::Music,
                          [made, name, level, longFrames] {
                            Pcm p = frames(longFrames, level);
                            ++made->at(name);
                            return p;
                          },
                          longFrames});
  };
  const SoundId heard = define("test.park.heard", 3), silent = define("test.park.silent", 4);
  auto& silentMade = made->at("test.park.silent");
  MixerLog log;
  auto& [ch, uploads, released, flushes] = log;
  Audio a(log.mixer());
  a.prepare(silent);
  const VoiceId h = a.play(heard, 2, true, 1), q = a.play(silent, 2, true, 0);
  const int heardCh = 0, silentCh = 1;
  steps(a, 10);
  EXPECT_EQ(ch.count(silentCh), 0u) << "a silent theme went to the mixer";
  EXPECT_TRUE(a.voicePlaying(q) && a.isPlaying(silent) && !a.inMixer(q));
  EXPECT_TRUE(a.inMixer(h));

  // Wanted: made on a helper (its dropped preparation taken up again), in step with the other.
  auto comeBack = [&](int times) {
    a.setGain(silent, 1, 500);
    a.step(kFrameMs);
    for (int i = 0; i < 100000000 && silentMade < times; ++i) std::this_thread::yield();
    for (int i = 0; i < 1000000 && !a.inMixer(q); ++i) {
      std::this_thread::yield();
      a.step(0);
    }
    ASSERT_TRUE(a.inMixer(q));
    EXPECT_EQ(silentMade, times);
    EXPECT_TRUE(ch[silentCh].playing);
    EXPECT_EQ(ch[silentCh].with, heardCh) << "it came back out of step";
    EXPECT_EQ(uploads.at(static_cast<std::size_t>(ch[silentCh].chunk))->samples[0], 4);
  };
  comeBack(1);

  // Faded out: it leaves once silent for the whole while, and its samples go.
  const int parkSteps = static_cast<int>(Audio::kParkAfterMs / kFrameMs);
  const int chunk = ch[silentCh].chunk;
  a.setGain(silent, 0, 500);
  steps(a, 30 + parkSteps - 2);
  EXPECT_TRUE(ch[silentCh].playing) << "it left before it had been silent a while";
  steps(a, 3);
  EXPECT_FALSE(ch[silentCh].playing);
  EXPECT_FALSE(a.inMixer(q));
  EXPECT_TRUE(a.voicePlaying(q));
  EXPECT_EQ(released, std::vector<int>{chunk});
  EXPECT_TRUE(ch[heardCh].playing) << "the heard theme left too";
  comeBack(2);

  const int heardChunk = ch[heardCh].chunk;
  a.stop(heard);
  EXPECT_EQ(released.back(), heardChunk);
  EXPECT_EQ(made->at("test.park.heard"), 1);
}

TEST(Audio, BackEndFollowsChannelsGainsAndPauses) {
  Sounds s;
  std::map<int, FakeMixer::Channel> ch;
  std::vector<std::shared_ptr<const Pcm>> uploads;
  int flushes = 0;
  {
    Audio a(std::make_unique<FakeMixer>(&ch, &uploads, &flushes));
    a.loadGroup(AudioGroup::Music);
    const std::size_t loadedMusic = uploads.size();
    auto uploaded = [&](SoundId id) { return std::count(uploads.begin(), uploads.end(), Audio::pcm(id)); };
    EXPECT_EQ(uploaded(s.theme), 1);
    EXPECT_EQ(uploaded(s.beep) + uploaded(s.blip) + uploaded(s.ui), 0);  // only Music loads

    a.setGroupGain(AudioGroup::Music, 0.5);
    const VoiceId t = a.play(s.theme, 2, true, 1);
    EXPECT_EQ(uploads.size(), loadedMusic);  // already loaded
    ASSERT_TRUE(ch[0].playing);
    EXPECT_TRUE(ch[0].loop);
    EXPECT_EQ(ch[0].group, AudioGroup::Music);
    EXPECT_DOUBLE_EQ(ch[0].gain, 0.5);

    a.play(s.beep, 1, false, 1, 1.5);  // a pitch is its own chunk
    EXPECT_EQ(uploads.back(), Audio::pcm(s.beep, 1.5));
    a.setGain(s.theme, 0, 500);
    steps(a, 15);
    EXPECT_NEAR(ch[0].gain, 0.25, 1e-9);
    EXPECT_EQ(flushes, 15);
    a.pause(s.theme);
    EXPECT_TRUE(ch[0].paused);
    // The beep has ended, so three blips fill the 4 channels; the next voice takes the
    // channel of the oldest lowest-priority one.
    a.play(s.blip, 1, true);
    a.play(s.blip, 1, true);
    a.play(s.blip, 3, true);
    const int blipChunk = ch[1].chunk;
    a.play(s.ui, 2, false);
    EXPECT_TRUE(a.voicePlaying(t));
    ASSERT_NE(ch[1].chunk, blipChunk);
    EXPECT_EQ(uploads[std::size_t(ch[1].chunk)], Audio::pcm(s.ui));
    a.stopVoice(t);
    EXPECT_FALSE(ch[0].playing);
  }
  for (const auto& [c, state] : ch) EXPECT_FALSE(state.playing) << c;  // all stopped on exit
}

// The mixer hears of a gain as it changes and not again: a voice at its play gain sends
// nothing, a ramp one gain a frame until it lands, and nothing once it has.
TEST(Audio, AGainGoesToTheMixerOnlyWhileItChanges) {
  Sounds s;
  std::map<int, FakeMixer::Channel> ch;
  std::vector<std::shared_ptr<const Pcm>> uploads;
  int flushes = 0, sent = 0;
  auto mixer = std::make_unique<FakeMixer>(&ch, &uploads, &flushes);
  mixer->gainsSent = &sent;
  Audio a(std::move(mixer));
  a.play(s.theme, 2, true, 1);
  steps(a, 5);
  EXPECT_EQ(sent, 0);
  a.setGain(s.theme, 0.5, 500);
  steps(a, 30);
  EXPECT_EQ(sent, 30);
  EXPECT_DOUBLE_EQ(ch[0].gain, 0.5);
  steps(a, 30);
  EXPECT_EQ(sent, 30);
}

// A sound whose pitch is drawn afresh for each play (a spray of drops) comes out a little
// different every time: the mixer's copies of such variants must not pile up over a long
// session, while the sound's own copy, wanted all the time, stays.
TEST(Audio, TheMixerKeepsFewCopiesOfSoundsPlayedAtEverChangingPitches) {
  const SoundId s = Audio::define({"test.spray", AudioGroup::Sfx, [] { return frames(4410); }});
  MixerLog log;
  auto& [ch, uploads, released, flushes] = log;
  Audio a(log.mixer());
  a.play(s, 1, false);
  steps(a, 8);
  ASSERT_EQ(uploads.size(), 1u);

  const auto heldBytes = [&] {
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < uploads.size(); ++i)
      if (std::find(released.begin(), released.end(), static_cast<int>(i)) == released.end())
        bytes += uploads[i]->samples.size() * sizeof(std::int16_t);
    return bytes;
  };
  // An hour of sprays: three thousand plays, each at its own pitch between 1 and 1.3.
  std::size_t most = 0;
  for (int i = 0; i < 3000; ++i) {
    const VoiceId v = a.play(s, 1, false, 1, 1 + i * 0.0001);
    EXPECT_TRUE(a.voicePlaying(v));
    steps(a, 2);
    most = std::max(most, heldBytes());
  }
  EXPECT_LE(most, Audio::kPitchedMixerBudget + frames(4410).samples.size() * sizeof(std::int16_t));
  // Each variant once handed over went only after it was uploaded, never twice.
  std::vector<int> sorted = released;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
  EXPECT_EQ(std::count(released.begin(), released.end(), 0), 0) << "the sound's own copy went";

  // The sound at its own pitch needs no new upload; a recent variant neither.
  const std::size_t before = uploads.size();
  a.play(s, 1, false);
  a.play(s, 1, false, 1, 1 + 2999 * 0.0001);
  EXPECT_EQ(uploads.size(), before);
}

// Loading a group with a mixer makes its short sounds at once, but not one whose known
// length is long (a theme): that is made at its first play, uploaded once, and a second
// voice of it shares the samples.
TEST(Audio, LoadingAGroupLeavesKnownLongSoundsToTheirFirstPlay) {
  auto made = std::make_shared<std::map<std::string, int>>();
  auto define = [&](const std::string& name, std::size_t n, std::size_t known) {
    return Audio::define({name, AudioGroup::Music,
                          [made, name, n] {
                            ++(*made)[name];
                            return frames(n);
                          },
                          known});
  };
  const std::size_t longFrames = Audio::kPcmKeptAtMost / 4;
  const SoundId longTheme = define("test.load.long", longFrames, longFrames);
  const SoundId shortKnown = define("test.load.short", 4410, 4410);
  const SoundId unknown = define("test.load.unknown", longFrames, 0);  // its length shows only once made
  std::map<int, FakeMixer::Channel> ch;
  std::vector<std::shared_ptr<const Pcm>> uploads;
  int flushes = 0;
  Audio a(std::make_unique<FakeMixer>(&ch, &uploads, &flushes));
  a.loadGroup(AudioGroup::Music);
  EXPECT_TRUE(a.groupLoaded(AudioGroup::Music));
  EXPECT_EQ((*made)["test.load.long"], 0);
  EXPECT_EQ((*made)["test.load.short"], 1);
  EXPECT_EQ((*made)["test.load.unknown"], 1);
  const std::size_t loaded = uploads.size();

  a.play(shortKnown, 1, false);
  a.play(unknown, 1, false);
  EXPECT_EQ(uploads.size(), loaded);  // both were loaded
  a.play(longTheme, 2, true);
  a.play(longTheme, 2, true);
  EXPECT_EQ((*made)["test.load.long"], 1);
  ASSERT_EQ(uploads.size(), loaded + 1);
  EXPECT_EQ(uploads.back()->frames(), longFrames);
  EXPECT_EQ(ch[2].chunk, ch[3].chunk);
  EXPECT_TRUE(ch[3].playing && ch[3].loop);
}

TEST(SampleBus, LoopsStartedTogetherStayInStep) {
  auto a = std::make_shared<Pcm>(frames(1000, 100));
  auto b = std::make_shared<Pcm>(frames(1000, 200));
  SampleBus bus(4);
  bus.start(0, a, true, 1);
  bus.start(1, b, true, 0);
  std::vector<std::int16_t> out;
  std::size_t total = 0;
  for (std::size_t chunk : {512u, 77u, 1024u, 3u, 999u}) {
    out.assign(chunk * 2, 0);
    bus.mix(out.data(), chunk);
    total += chunk;
    EXPECT_EQ(bus.position(0), total % 1000);
    EXPECT_EQ(bus.position(1), bus.position(0));
  }
  // Cross-fade by gain: the gain moves across one buffer, then holds.
  bus.setGain(0, 0);
  bus.setGain(1, 1);
  out.assign(200, 0);
  bus.mix(out.data(), 100);
  EXPECT_EQ(out[0], 100);
  out.assign(200, 0);
  bus.mix(out.data(), 100);
  EXPECT_EQ(out[0], 200);
  EXPECT_EQ(out[199], 200);
  // Paused slots fade out, then hold their place; a one-shot frees its slot when it runs out.
  const std::size_t before = bus.position(1);
  bus.setPaused(1, true);
  bus.start(2, a, false, 1);
  out.assign(2400, 0);
  bus.mix(out.data(), 1200);
  const std::size_t held = bus.position(1);
  EXPECT_EQ(held, (before + SampleBus::kFadeFrames - 1) % 1000);
  bus.mix(out.data(), 1200);
  EXPECT_EQ(bus.position(1), held);
  out.assign(2400, 0);
  bus.start(2, a, false, 1);
  bus.mix(out.data(), 1200);
  EXPECT_FALSE(bus.active(2));
  EXPECT_EQ(out[2 * 999], 100);
  EXPECT_EQ(out[2 * 1000], 0);
}

// A slot started with another takes up that one's place: wrapped round a shorter loop, not
// started when a one-shot is past it, from its first frame beside a slot that plays nothing.
TEST(SampleBus, AStartWithAnotherSlotTakesUpItsPlace) {
  struct Case {
    const char* what;
    std::size_t frames;
    bool loop, leadLive;
    bool active;
    std::size_t pos;
  };
  const Case cases[] = {
      {"a loop as long", 1000, true, true, true, 300},
      {"a shorter loop", 250, true, true, true, 50},
      {"a shorter one-shot", 250, false, true, false, 0},
      {"a longer one-shot", 2000, false, true, true, 300},
      {"beside a silent slot", 1000, true, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SampleBus bus(4);
    if (c.leadLive) bus.start(0, std::make_shared<Pcm>(frames(1000, 100)), true, 1);
    std::vector<std::int16_t> out(600, 0);
    bus.mix(out.data(), 300);
    bus.startWith(1, std::make_shared<Pcm>(frames(c.frames, 200)), c.loop, 1, 0);
    EXPECT_EQ(bus.active(1), c.active);
    EXPECT_EQ(bus.position(1), c.pos);
    if (c.active && c.leadLive && c.frames == 1000) {
      bus.mix(out.data(), 300);
      EXPECT_EQ(bus.position(1), bus.position(0));
    }
  }
}

// Cutting a voice between two samples clicks: stops, steals, pauses and resumes all ramp,
// and reach silence (or the full level) within the fade.
TEST(SampleBus, VoicesStopPauseAndResumeWithoutAJump) {
  constexpr std::int16_t kLevel = 16000;
  struct Case {
    const char* what;
    std::function<void(SampleBus&)> act;
    int fromLevel, endLevel;
  };
  const auto quiet = std::make_shared<Pcm>(frames(4000, 0));
  const Case cases[] = {
      {"stopped", [](SampleBus& b) { b.stop(0); }, kLevel, 0},
      {"replaced by another sound", [&](SampleBus& b) { b.start(0, quiet, true, 1); }, kLevel, 0},
      {"paused", [](SampleBus& b) { b.setPaused(0, true); }, kLevel, 0},
      {"paused and resumed at once", [](SampleBus& b) {
         b.setPaused(0, true);
         b.setPaused(0, false);
       }, kLevel, kLevel},
      {"resumed after a pause", [](SampleBus& b) {
         b.setPaused(0, true);
         std::vector<std::int16_t> gone(2000, 0);
         b.mix(gone.data(), 1000);
         b.setPaused(0, false);
       }, 0, kLevel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SampleBus bus(2);
    bus.start(0, std::make_shared<Pcm>(frames(4000, kLevel)), true, 1);
    std::vector<std::int16_t> out(400, 0);
    bus.mix(out.data(), 200);
    ASSERT_EQ(out[398], kLevel);
    c.act(bus);
    int last = c.fromLevel;
    out.assign(1200, 0);
    bus.mix(out.data(), 600);
    int jump = 0;
    for (std::size_t i = 0; i < 600; ++i) {
      jump = std::max(jump, std::abs(out[i * 2] - last));
      last = out[i * 2];
    }
    EXPECT_LE(jump, 2 * kLevel / SampleBus::kFadeFrames);
    EXPECT_EQ(out[2 * SampleBus::kFadeFrames + 10], c.endLevel);
    EXPECT_EQ(out[1198], c.endLevel);
  }
}

TEST(SampleBus, MixingSaturatesInsteadOfWrapping) {
  auto loud = std::make_shared<Pcm>(frames(10, 30000));
  SampleBus bus(2);
  bus.start(0, loud, true, 1);
  bus.start(1, loud, true, 1);
  std::vector<std::int16_t> out(20, 0);
  bus.mix(out.data(), 10);
  EXPECT_EQ(out[0], 32767);
}

// The real SDL back end, heard through SDL's disk driver: music and an effect both reach
// the output at their gains.
TEST(SdlMixer, PlaysMusicAndEffectsIntoTheDevice) {
  test::TempDir dir;
  const std::string out = dir.file("out.raw");
  const char* was = std::getenv("SDL_AUDIODRIVER");
  const std::string before = was ? was : "";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
  const SoundId music =
      Audio::define({"test.sdl.music", AudioGroup::Music, [] { return frames(44100, 1000); }});
  const SoundId sfx = Audio::define({"test.sdl.sfx", AudioGroup::Sfx, [] { return frames(44100, 2000); }});
  {
    auto backend = makeSdlMixerBackend();
    ASSERT_NE(backend, nullptr) << SDL_GetError();
    Audio a(std::move(backend));
    a.play(music, 2, true, 1);
    a.play(sfx, 1, false, 0.5);
    for (int i = 0; i < 20; ++i) {
      a.step(kFrameMs);
      SDL_Delay(16);
    }
  }
  if (was)
    setenv("SDL_AUDIODRIVER", before.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
  std::ifstream in(out, std::ios::binary);
  std::vector<std::int16_t> got;
  for (std::int16_t v; in.read(reinterpret_cast<char*>(&v), 2);) got.push_back(v);
  ASSERT_GT(got.size(), 4410u);
  const int loudest = *std::max_element(got.begin(), got.end());
  // Both at their gains, through the bus's make-up gain.
  EXPECT_NEAR(loudest, (1000 + 2000 / 2) * MixBus::kMakeUp, 20);
}

}  // namespace
}  // namespace glorp
