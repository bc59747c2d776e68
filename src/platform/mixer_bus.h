// The game's own mixer. Every voice, music and effects alike, plays on one SampleBus whose
// slots all advance on one sample clock, so loops started in the same call stay aligned to
// the sample for as long as they play and cross-fading them by gain keeps the music's
// place. The sum is kept in floating point (sums past full scale lose nothing) and a
// look-ahead limiter brings it under full scale smoothly, so the output never clips.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio.h"
#include "platform/mixer_backend.h"

namespace glorp {

class SampleBus {
 public:
  explicit SampleBus(int slots);

  void start(int slot, std::shared_ptr<const Pcm> pcm, bool loop, double gain);
  // Starts at the frame the slot `with` plays next (wrapped round a looping sound shorter
  // than that; a sound that does not loop and is past its end does not start).
  void startWith(int slot, std::shared_ptr<const Pcm> pcm, bool loop, double gain, int with);
  void stop(int slot);
  void setPaused(int slot, bool paused);
  void setGain(int slot, double gain);  // reached smoothly over the next mix call

  // Adds `frames` stereo frames of every live slot into `acc` (full scale is 1).
  void mixInto(float* acc, std::size_t frames);
  // The same into 16-bit samples, saturating.
  void mix(std::int16_t* out, std::size_t frames);

  bool active(int slot) const;           // started and not run out or stopped
  std::size_t position(int slot) const;  // frame the slot plays next
  int slots() const { return static_cast<int>(slots_.size()); }

  // A voice cut between two samples clicks: a stopped or replaced voice fades out over this
  // many frames beside the slot's new one, a pause fades out before it holds the slot's place
  // (which moves on that far), and a resume fades back in.
  static constexpr int kFadeFrames = 256;

 private:
  struct Slot {
    std::shared_ptr<const Pcm> pcm;
    std::size_t pos = 0;
    bool loop = false, paused = false;
    double gain = 0, target = 0;
    double env = 1, envStep = 0;  // the fade, and its change a frame (below 0: fading out)
  };
  Slot* at(int slot);
  // Hands the slot's voice, if it is heard, to the tails fading out; the slot is left empty.
  void release(Slot& s);
  // Mixes one voice; false once it is done (run out, or faded out).
  static bool mixVoice(Slot& s, float* acc, std::size_t frames);
  std::vector<Slot> slots_;
  std::vector<Slot> tails_;
  std::vector<float> acc_;
};

// A stereo-linked peak limiter with look-ahead: the gain is lowered over the look-ahead
// before a peak arrives (so no sample ever passes the ceiling), held briefly, and released
// slowly. Below the ceiling the signal passes untouched, only delayed by the look-ahead.
class Limiter {
 public:
  static constexpr double kCeiling = 0.89;  // about -1 dB of full scale
  explicit Limiter(int rate = 44100, double ceiling = kCeiling, double lookAheadMs = 2, double holdMs = 5,
                   double releaseMs = 50);
  // Interleaved stereo, full scale 1, to 16-bit samples `latency()` frames later.
  void process(const float* in, std::int16_t* out, std::size_t frames);
  int latency() const { return look_; }
  double gain() const { return gain_; }  // the gain applied to the last frame

 private:
  double ceiling_;
  int look_, window_;
  double release_;
  std::vector<float> delay_;                            // the look-ahead, interleaved
  std::vector<double> mins_;                            // the held minimum of each frame over the look-ahead
  std::deque<std::pair<std::uint64_t, double>> needs_;  // rising needs over the window
  std::uint64_t n_ = 0;
  double minSum_ = 0;
  double gain_ = 1;
};

// The mixer back end the game plays through: Audio's channels are the bus's slots. Calls
// between two flush() calls take effect together on one sample; render() may run on the
// audio device's thread.
class MixBus : public MixerBackend {
 public:
  explicit MixBus(int rate = 44100);
  int channels() const override { return Audio::kChannels; }
  int upload(std::shared_ptr<const Pcm> pcm) override;
  void release(int chunk) override;
  void start(int channel, int chunk, bool loop, double gain, AudioGroup group) override;
  void startWith(int channel, int chunk, bool loop, double gain, AudioGroup group, int with) override;
  void stop(int channel) override;
  void pause(int channel) override;
  void resume(int channel) override;
  void setGain(int channel, double gain) override;
  void flush() override;

  // The next `frames` stereo frames of the mix.
  void render(std::int16_t* out, std::size_t frames);

  // Wins back the level the limiter takes off busy moments; music alone stays under the
  // ceiling with it.
  static constexpr float kMakeUp = 1.06f;

 private:
  bool valid(int channel) const { return channel >= 0 && channel < Audio::kChannels; }
  std::vector<std::shared_ptr<const Pcm>> chunks_;
  std::vector<std::function<void(SampleBus&)>> queued_;
  std::mutex mu_;  // guards what render() touches
  SampleBus bus_;
  Limiter limiter_;
  std::vector<float> acc_;
};

}  // namespace glorp
