// Sound as game code sees it. Sounds are registered by name with a synthesiser (we ship no
// recorded audio). All state (voices, gains, ramps) lives here and is stepped by the frame
// loop, so a headless run records exactly what a player would hear; the mixer back end
// only realises it.
//
// Rules game code can rely on:
// - A voice is one playing instance of a sound. It lives until it is stopped, yields its
//   channel, or (not looping) has played its whole length; paused time does not count.
//   Lengths are measured in the time Audio::step is given, so headless runs are exact.
// - isPlaying(s) is true while the sound has any live voice, paused voices included;
//   isPaused(s) is true while any of its voices is paused.
// - Gains multiply: heard = voice gain x group gain x General gain (General's own sounds
//   take General once). setGain(s) ramps the gain of every live voice of `s` from where
//   each is now, so a set of themes can be cross-faded "as a whole"; a voice started later
//   starts at the gain its play call gives.
// - A ramp of `ms` milliseconds moves linearly and lands exactly on its target once `ms`
//   have been stepped (30 frames of 1000/60 ms for 500 ms). ms <= 0 is at once. A new ramp
//   starts from the value reached so far.
// - There are kChannels mixing channels. When all are taken, the live voice with the
//   lowest priority (the oldest among equals) yields to a new voice of equal or higher
//   priority; a new voice that ranks below every live one does not start (kNoVoice).
// - Music voices started in the same frame begin on the same mixer sample; loops of the
//   same length therefore stay aligned for as long as they play, and a set of themes can
//   be cross-faded by gain alone.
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
const char* audioGroupName(AudioGroup g);  // "General", "Music", "Sfx"

// 44,100 Hz stereo interleaved 16-bit samples.
struct Pcm {
  std::vector<std::int16_t> samples;
  int rate = 44100;
  std::size_t frames() const { return samples.size() / 2; }
  double lengthMs() const { return rate > 0 ? 1000.0 * double(frames()) / rate : 0; }
};

struct SoundDef {
  std::string name;
  AudioGroup group = AudioGroup::Sfx;
  std::function<Pcm()> synth;  // run once, when first needed
  // Length in 44,100 Hz frames when known without synthesising (themes), else 0. Lets a
  // run without a mixer time its voices without making the samples at all.
  std::size_t frames = 0;
};

struct AudioRecord {
  // Stop also covers a voice yielding its channel. Pause/Resume/Stop with an empty sound
  // name are the *All forms. GroupGain names the group in `sound`.
  enum class Kind { Play, Stop, Pause, Resume, Gain, GroupGain };
  Kind kind = Kind::Play;
  std::string sound;
  VoiceId voice = kNoVoice;  // Play: kNoVoice when every channel outranked it
  int priority = 0;
  bool loop = false;
  double gain = 1, pitch = 1;  // Gain/GroupGain: the target
  double ms = 0;               // Gain/GroupGain: the ramp time
  std::uint64_t frame = 0;
  AudioGroup group = AudioGroup::General;
};

class MixerBackend;  // platform/mixer_backend.h

class Audio {
 public:
  static constexpr int kChannels = 32;
  static constexpr std::size_t kRecordLimit = 8192;  // oldest half dropped beyond this

  explicit Audio(std::unique_ptr<MixerBackend> backend);  // nullptr: silent, records only
  ~Audio();

  static SoundId define(SoundDef def);  // game-wide catalogue; a name defined again replaces
  static SoundId find(std::string_view name);
  static const SoundDef* def(SoundId s);
  // The sound's samples at a pitch (1 = as synthesised), rendered once and kept while the
  // samples kept, all sounds together, fit kPcmBudget; past it the least recently used go
  // and are made again when next needed. Samples of kPcmKeptAtMost bytes or more are never
  // kept. A sound's length at a pitch, once known, is kept.
  static std::shared_ptr<const Pcm> pcm(SoundId s, double pitch = 1);
  static constexpr std::size_t kPcmBudget = 1024 * 1024;      // bytes of samples
  static constexpr std::size_t kPcmKeptAtMost = 256 * 1024;  // bytes, one sound at one pitch
  static std::size_t pcmBytesKept();
  // With a mixer, the samples it holds of sounds played at a pitch other than their own stay
  // within this many bytes: past it the variant least recently played goes (a voice playing it
  // is not cut) and is handed over again when next played. Each sound's own samples stay.
  static constexpr std::size_t kPitchedMixerBudget = 2 * 1024 * 1024;
  // Starts making the sound's samples on a helper thread, for a long one (a theme) whose first
  // play is near: that play then takes them instead of making them all in its frame. Sounds
  // prepared together are made one after another. A play (at pitch 1) of a sound of known
  // length whose samples are still being made waits for nothing: the voice lives at once, and
  // the mixer starts it once they are made, at the sample a voice started in the same frame
  // and already heard has reached (so the first theme made is heard at once, and the others
  // join it in step). Held for that one play, as a long sound's samples are, and let go when no play
  // takes them within kPreparedHoldMs of steps. Does nothing without a mixer, or when the
  // samples are kept, being made already, or held by the mixer.
  void prepare(SoundId s);
  static constexpr double kPreparedHoldMs = 5000;
  bool isPrepared(SoundId s) const;  // samples prepared and not yet taken by a play
  // With a mixer, a looping Music sound of known length kPcmKeptAtMost bytes or more (a
  // theme) whose gain stands at 0 this long leaves the mixer and its samples go; one played
  // at gain 0 is not made at all (nor its prepared samples, unless begun). It stays a live
  // voice, and is made (on a helper) and joins the voices started with it in step once its
  // gain rises. A theme's samples also go with its last voice.
  static constexpr double kParkAfterMs = 1000;
  bool inMixer(VoiceId v) const;  // handed to the back end and not taken out of it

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
  // Ramps the gain of every live voice of the sound to `gain` over `ms`.
  void setGain(SoundId s, double gain, double ms = 0);
  double gain(SoundId s) const;  // its newest live voice's gain now; 0 when none lives
  void setVoiceGain(VoiceId v, double gain, double ms = 0);
  double voiceGain(VoiceId v) const;      // 0 when the voice is gone
  double effectiveGain(VoiceId v) const;  // what the mixer applies, groups included
  void setGroupGain(AudioGroup g, double gain, double ms = 0);
  double groupGain(AudioGroup g) const;
  // Synthesises the group's sounds now (otherwise a sound is made at its first play), all
  // but those whose known length makes them kPcmKeptAtMost bytes or more (themes): those
  // are still made at their first play.
  void loadGroup(AudioGroup g);
  bool groupLoaded(AudioGroup g) const;
  int liveVoices() const;

  void step(double ms);  // advances ramps and ends finished voices; called once a frame
  const std::vector<AudioRecord>& records() const;
  void clearRecords();
  // Where record frames come from (the app points it at the world); else a count of steps.
  void setFrameSource(std::function<std::uint64_t()> frame);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace glorp
