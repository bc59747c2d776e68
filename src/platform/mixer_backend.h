// What Audio needs from a real mixer. Audio decides everything (which channel a voice
// takes, its gain each frame, when it ends); a back end only makes it audible. Calls made
// between two flush() calls take effect together, on one mixer tick, which is what keeps
// themes started in the same frame in step.
#pragma once

#include <memory>

#include "platform/audio.h"

namespace glorp {

class MixerBackend {
 public:
  virtual ~MixerBackend() = default;

  virtual int channels() const = 0;  // mixing channels it can play at once
  // Takes the samples for playing; returns a chunk number, or -1 when it cannot.
  virtual int upload(std::shared_ptr<const Pcm> pcm) = 0;
  virtual void release(int chunk) = 0;

  // `group` says what the voice is, should a back end treat music apart. Starting on a
  // busy channel replaces whatever it played.
  virtual void start(int channel, int chunk, bool loop, double gain, AudioGroup group) = 0;
  // As start, but from the sample the voice on `with` plays next, so a theme made later than
  // the one it goes with joins it in step. A back end that cannot place a start begins it
  // from its first sample.
  virtual void startWith(int channel, int chunk, bool loop, double gain, AudioGroup group, int with) {
    (void)with;
    start(channel, chunk, loop, gain, group);
  }
  virtual void stop(int channel) = 0;
  virtual void pause(int channel) = 0;
  virtual void resume(int channel) = 0;
  virtual void setGain(int channel, double gain) = 0;  // 0..1
  virtual void flush() = 0;
};

// The audio device at 44,100 Hz stereo, fed by a MixBus; nullptr (after logging why) when
// no audio device opens.
std::unique_ptr<MixerBackend> makeSdlMixerBackend();

}  // namespace glorp
