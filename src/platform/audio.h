// Sound as game code sees it. Sounds are registered by name with a synthesiser (we ship no
// recorded audio). All state (voices, gains, ramps) lives here and is stepped by the frame
// loop, so a headless run records exactly what a player would hear; the mixer back end
// only realises it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace glorp {

using SoundId = int;
using VoiceId = std::int64_t;
inline constexpr SoundId kNoSound = -1;
inline constexpr VoiceId kNoVoice = -1;

enum class AudioGroup { General = 0, Music = 1, Sfx = 2 };

// 44,100 Hz stereo interleaved 16-bit samples.
struct Pcm {
  std::vector<std::int16_t> samples;
  int rate = 44100;
};

struct SoundDef {
  std::string name;
  AudioGroup group = AudioGroup::Sfx;
  std::function<Pcm()> synth;  // run once, when first needed
};

struct AudioRecord {
  enum class Kind { Play, Stop, Pause, Resume, Gain, GroupGain } kind;
  std::string sound;
  VoiceId voice = kNoVoice;
  int priority = 0;
  bool loop = false;
  double gain = 1, pitch = 1;
  double ms = 0;
  std::uint64_t frame = 0;
};

class MixerBackend;  // platform/mixer_backend.h

class Audio {
 public:
  explicit Audio(std::unique_ptr<MixerBackend> backend);  // nullptr: silent, records only
  ~Audio();

  static SoundId define(SoundDef def);  // game-wide catalogue
  static SoundId find(std::string_view name);

  VoiceId play(SoundId s, int priority, bool loop, double gain = 1, double pitch = 1);
  bool isPlaying(SoundId s) const;  // any voice of the sound, paused ones included
  bool voicePlaying(VoiceId v) const;
  void stop(SoundId s);
  void stopVoice(VoiceId v);
  void stopAll();
  void pause(SoundId s);
  void resume(SoundId s);
  bool isPaused(SoundId s) const;
  void pauseAll();
  void resumeAll();
  // Ramps the gain of every voice of the sound, now and later, to `gain` over `ms`.
  void setGain(SoundId s, double gain, double ms = 0);
  double gain(SoundId s) const;
  void setVoiceGain(VoiceId v, double gain, double ms = 0);
  void setGroupGain(AudioGroup g, double gain, double ms = 0);
  double groupGain(AudioGroup g) const;
  void loadGroup(AudioGroup g);
  bool groupLoaded(AudioGroup g) const;

  void step(double ms);  // advances ramps and ends finished voices; called once a frame
  const std::vector<AudioRecord>& records() const;
  void clearRecords();

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace glorp
