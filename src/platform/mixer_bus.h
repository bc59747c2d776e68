// A small mixer of our own for music. Every slot advances on one sample clock, so loops
// started in the same call to mix() stay aligned to the sample for as long as they play,
// and cross-fading them by gain alone keeps the music's place. Not thread-safe: the owner
// serialises calls (the SDL back end holds its lock around commands and mixing).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio.h"

namespace glorp {

class SampleBus {
 public:
  explicit SampleBus(int slots);

  void start(int slot, std::shared_ptr<const Pcm> pcm, bool loop, double gain);
  void stop(int slot);
  void setPaused(int slot, bool paused);
  void setGain(int slot, double gain);  // reached smoothly over the next mix() call

  // Adds `frames` stereo frames of every live slot into `out`, saturating.
  void mix(std::int16_t* out, std::size_t frames);

  bool active(int slot) const;           // started and not run out or stopped
  std::size_t position(int slot) const;  // frame the slot plays next
  int slots() const { return static_cast<int>(slots_.size()); }

 private:
  struct Slot {
    std::shared_ptr<const Pcm> pcm;
    std::size_t pos = 0;
    bool loop = false, paused = false;
    double gain = 0, target = 0;
  };
  Slot* at(int slot);
  std::vector<Slot> slots_;
  std::vector<std::int32_t> acc_;
};

}  // namespace glorp
