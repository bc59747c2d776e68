/*
 * Mixes voices into one stereo stream and limits its peaks. Calls on MixBus queue small functions;
 * flush() runs them on the SampleBus under the mutex, and render(), under the same mutex, sums the
 * voices, boosts the sum and passes it through the Limiter to 16-bit samples. The queue and the
 * chunk list are used without the lock, so those calls belong on one thread, while render() may
 * run on another. Fades, positions and the limiter's history carry over from one buffer to the
 * next.
 */
#include "platform/mixer_bus.h"

#include <algorithm>
#include <cmath>

namespace glorp {

// ---- SampleBus ----

SampleBus::SampleBus(int slots) : slots_(static_cast<std::size_t>(std::max(slots, 0))) {}

SampleBus::Slot* SampleBus::at(int slot) {
  if (slot < 0 || slot >= slots()) return nullptr;
  return &slots_[static_cast<std::size_t>(slot)];
}

// A paused or fully faded voice is silent already, so it is dropped without a tail. Resetting the
// slot also clears its pause, so the next voice there starts unpaused.
void SampleBus::release(Slot& s) {
  if (s.pcm && !s.paused && s.env > 0) {
    s.envStep = -1.0 / kFadeFrames;
    tails_.push_back(std::move(s));
  }
  s = Slot{};
}

void SampleBus::start(int slot, std::shared_ptr<const Pcm> pcm, bool loop, double gain) {
  Slot* s = at(slot);
  if (!s) return;
  // Comes before the check below, so starting a null or empty sound still ends the voice that was
  // here.
  release(*s);
  if (!pcm || pcm->frames() == 0) return;
  s->pcm = std::move(pcm);
  s->loop = loop;
  s->gain = s->target = std::clamp(gain, 0.0, 1.0);
}

void SampleBus::startWith(int slot, std::shared_ptr<const Pcm> pcm, bool loop, double gain, int with) {
  // Read before start(), which empties the slot: `with` may be this very slot. An idle `with`
  // gives 0, a start from the beginning.
  const std::size_t from = position(with);
  start(slot, std::move(pcm), loop, gain);
  Slot* s = at(slot);
  if (!s || !s->pcm) return;
  const std::size_t n = s->pcm->frames();
  // With `from` at 1000, a loop of 300 frames begins at 1000 % 300 = 100, where it would be had it
  // been looping all along.
  if (from < n)
    s->pos = from;
  else if (loop)
    s->pos = from % n;
  else
    *s = Slot{};
}

void SampleBus::stop(int slot) {
  if (Slot* s = at(slot)) release(*s);
}

void SampleBus::setPaused(int slot, bool paused) {
  Slot* s = at(slot);
  if (!s) return;
  if (paused) {
    if (s->paused) return;
    // Nothing is heard yet (an empty slot, or a resume not mixed so far), so there is nothing to
    // fade and the pause holds at once.
    if (!s->pcm || s->env <= 0) {
      s->paused = true;
      s->env = 0;
      s->envStep = 0;
    } else {
      // `paused` stays false for now: the voice must go on being mixed to fade, and mixInto() sets
      // the flag when the fade ends.
      s->envStep = -1.0 / kFadeFrames;
    }
  } else if (s->paused) {
    s->paused = false;
    s->env = 0;
    s->envStep = 1.0 / kFadeFrames;
  } else if (s->envStep < 0) {
    s->envStep = 1.0 / kFadeFrames;  // resumed while still fading out: back up from there
  }
}

void SampleBus::setGain(int slot, double gain) {
  if (Slot* s = at(slot)) s->target = std::clamp(gain, 0.0, 1.0);
}

bool SampleBus::active(int slot) const {
  return slot >= 0 && slot < slots() && slots_[static_cast<std::size_t>(slot)].pcm != nullptr;
}

std::size_t SampleBus::position(int slot) const {
  return active(slot) ? slots_[static_cast<std::size_t>(slot)].pos : 0;
}

// Needs a slot with samples. After a false result, env tells the two endings apart: 0 means faded
// out, anything else that the sound ran out.
bool SampleBus::mixVoice(Slot& s, float* acc, std::size_t frames) {
  constexpr float kScale = 1.0f / 32768.0f;
  const std::int16_t* src = s.pcm->samples.data();
  const std::size_t n = s.pcm->frames();
  // Gain moves across the whole buffer so a per-frame change never clicks.
  const double g0 = s.gain, dg = frames ? (s.target - s.gain) / double(frames) : 0;
  bool faded = false;
  for (std::size_t i = 0; i < frames; ++i) {
    if (s.pos >= n) {
      if (!s.loop) break;
      s.pos = 0;
    }
    if (s.envStep != 0) {
      // The step is 1/256, which binary fractions hold exactly, so whole fades land on 0 and 1 and
      // the equality tests below are reliable.
      s.env = std::clamp(s.env + s.envStep, 0.0, 1.0);
      if (s.env == 1) s.envStep = 0;
      if (s.env == 0) {
        faded = true;
        break;
      }
    }
    const auto g = static_cast<float>((g0 + dg * double(i)) * s.env) * kScale;
    acc[i * 2] += float(src[s.pos * 2]) * g;
    acc[i * 2 + 1] += float(src[s.pos * 2 + 1]) * g;
    ++s.pos;
  }
  // Set outright, so rounding in the ramp never carries into the next buffer.
  s.gain = s.target;
  if (faded) {
    s.envStep = 0;
    return false;
  }
  return s.loop || s.pos < n;
}

void SampleBus::mixInto(float* acc, std::size_t frames) {
  for (Slot& s : slots_) {
    if (!s.pcm || s.paused) continue;
    if (!mixVoice(s, acc, frames)) {
      if (s.env == 0)
        s.paused = true;  // a pause that has faded out holds its place from here
      else
        s = Slot{};
    }
  }
  // Tails belong to no slot, so a faded one is simply erased; it cannot be resumed.
  std::erase_if(tails_, [&](Slot& t) { return !mixVoice(t, acc, frames); });
}

// Adds to what `out` already holds, so it must be filled beforehand: 30000 there plus 5000 from
// the voices saturates at 32767.
void SampleBus::mix(std::int16_t* out, std::size_t frames) {
  acc_.assign(frames * 2, 0.0f);
  mixInto(acc_.data(), frames);
  for (std::size_t i = 0; i < frames * 2; ++i) {
    const double v = double(out[i]) + std::round(double(acc_[i]) * 32768.0);
    out[i] = static_cast<std::int16_t>(std::clamp(v, -32768.0, 32767.0));
  }
}

// ---- Limiter ----

Limiter::Limiter(int rate, double ceiling, double lookAheadMs, double holdMs, double releaseMs)
    : ceiling_(std::clamp(ceiling, 0.01, 1.0)),
      look_(std::max(1, static_cast<int>(std::lround(lookAheadMs * rate / 1000.0)))),
      window_(look_ + 1 + std::max(0, static_cast<int>(std::lround(holdMs * rate / 1000.0)))),
      release_(1 - std::exp(-1000.0 / (std::max(releaseMs, 1.0) * rate))),
      delay_(static_cast<std::size_t>(look_) * 2, 0.0f),
      mins_(static_cast<std::size_t>(look_) + 1, 1.0),
      minSum_(double(look_) + 1) {}

void Limiter::process(const float* in, std::int16_t* out, std::size_t frames) {
  const auto box = static_cast<std::uint64_t>(look_) + 1;
  for (std::size_t i = 0; i < frames; ++i, ++n_) {
    const float l = in[i * 2], r = in[i * 2 + 1];
    // The louder side sets one gain for both, so limiting does not shift the stereo image.
    const double peak = std::max(std::abs(l), std::abs(r));
    // With the ceiling at 0.89, a peak of 1.78 needs a gain of 0.5.
    const double need = peak > ceiling_ ? ceiling_ / peak : 1.0;
    // The smallest need over the window: the look-ahead and the hold behind it.
    while (!needs_.empty() && needs_.back().second >= need) needs_.pop_back();
    // Older entries that are no smaller were just dropped, as they can never be the minimum again.
    // The needs therefore rise from front to back, and the front is the smallest.
    needs_.emplace_back(n_, need);
    while (needs_.front().first + static_cast<std::uint64_t>(window_) <= n_) needs_.pop_front();
    // Averaging that minimum over the look-ahead turns each drop into a ramp that has
    // arrived when the peak comes out of the delay.
    const std::size_t k = static_cast<std::size_t>(n_ % box);
    // Swaps the oldest minimum in the sum for the newest. With a look-ahead of 88 frames, a fall
    // from 1 to 0.5 is spread over 89 steps, the last falling on the frame where the peak leaves
    // the delay.
    minSum_ += needs_.front().second - mins_[k];
    mins_[k] = needs_.front().second;
    if (k == 0) {  // keep the running sum from drifting
      minSum_ = 0;
      for (double m : mins_) minSum_ += m;
    }
    const double target = minSum_ / double(box);
    // Drops are followed at once, since the ramp is already in the target; only the way back up is
    // slowed.
    gain_ = target < gain_ ? target : gain_ + (target - gain_) * release_;

    // The slot is read before it is overwritten, so what comes out is the frame from look_ frames
    // ago.
    const std::size_t d = static_cast<std::size_t>(n_ % static_cast<std::uint64_t>(look_)) * 2;
    const double outL = delay_[d] * gain_, outR = delay_[d + 1] * gain_;
    delay_[d] = l;
    delay_[d + 1] = r;
    // Never above the ceiling by construction; the clamp only guards the conversion.
    out[i * 2] = static_cast<std::int16_t>(std::lround(std::clamp(outL, -1.0, 1.0) * 32767.0));
    out[i * 2 + 1] = static_cast<std::int16_t>(std::lround(std::clamp(outR, -1.0, 1.0) * 32767.0));
  }
}

// ---- MixBus ----

MixBus::MixBus(int rate) : bus_(Audio::kChannels), limiter_(rate) {}

// Reuses the first released place, so a chunk number may stand for another sound after release().
// Null or empty samples give -1.
int MixBus::upload(std::shared_ptr<const Pcm> pcm) {
  if (!pcm || pcm->samples.empty()) return -1;
  for (std::size_t i = 0; i < chunks_.size(); ++i)
    if (!chunks_[i]) {
      chunks_[i] = std::move(pcm);
      return static_cast<int>(i);
    }
  chunks_.push_back(std::move(pcm));
  return static_cast<int>(chunks_.size() - 1);
}

// Slots keep their own hold on the samples, so a voice still playing is not cut.
void MixBus::release(int chunk) {
  if (chunk >= 0 && chunk < int(chunks_.size())) chunks_[std::size_t(chunk)].reset();
}

void MixBus::start(int channel, int chunk, bool loop, double gain, AudioGroup) {
  if (!valid(channel) || chunk < 0 || chunk >= int(chunks_.size()) || !chunks_[std::size_t(chunk)]) return;
  // The samples are captured now, not looked up at flush(), so releasing the chunk in between does
  // not lose the start.
  queued_.push_back([channel, pcm = chunks_[std::size_t(chunk)], loop, gain](SampleBus& b) {
    b.start(channel, pcm, loop, gain);
  });
}

void MixBus::startWith(int channel, int chunk, bool loop, double gain, AudioGroup, int with) {
  if (!valid(channel) || chunk < 0 || chunk >= int(chunks_.size()) || !chunks_[std::size_t(chunk)]) return;
  queued_.push_back([channel, pcm = chunks_[std::size_t(chunk)], loop, gain, with](SampleBus& b) {
    b.startWith(channel, pcm, loop, gain, with);
  });
}

void MixBus::stop(int channel) {
  if (valid(channel)) queued_.push_back([channel](SampleBus& b) { b.stop(channel); });
}

void MixBus::pause(int channel) {
  if (valid(channel)) queued_.push_back([channel](SampleBus& b) { b.setPaused(channel, true); });
}

void MixBus::resume(int channel) {
  if (valid(channel)) queued_.push_back([channel](SampleBus& b) { b.setPaused(channel, false); });
}

void MixBus::setGain(int channel, double gain) {
  if (valid(channel)) queued_.push_back([channel, gain](SampleBus& b) { b.setGain(channel, gain); });
}

void MixBus::flush() {
  {
    // One lock for the whole batch: no mixing happens between two starts of one frame.
    std::lock_guard lock(mu_);
    for (auto& c : queued_) c(bus_);
  }
  // Needs no lock, because render() never touches the queue.
  queued_.clear();
}

void MixBus::render(std::int16_t* out, std::size_t frames) {
  std::lock_guard lock(mu_);
  acc_.assign(frames * 2, 0.0f);
  bus_.mixInto(acc_.data(), frames);
  // The boost comes before the limiter, which then still holds the result under its ceiling.
  for (float& v : acc_) v *= kMakeUp;
  limiter_.process(acc_.data(), out, frames);
}

}  // namespace glorp
