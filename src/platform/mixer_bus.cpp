#include "platform/mixer_bus.h"

#include <algorithm>
#include <cmath>

namespace glorp {

SampleBus::SampleBus(int slots) : slots_(static_cast<std::size_t>(std::max(slots, 0))) {}

SampleBus::Slot* SampleBus::at(int slot) {
  if (slot < 0 || slot >= slots()) return nullptr;
  return &slots_[static_cast<std::size_t>(slot)];
}

void SampleBus::start(int slot, std::shared_ptr<const Pcm> pcm, bool loop, double gain) {
  Slot* s = at(slot);
  if (!s) return;
  *s = Slot{};
  if (!pcm || pcm->frames() == 0) return;
  s->pcm = std::move(pcm);
  s->loop = loop;
  s->gain = s->target = std::clamp(gain, 0.0, 1.0);
}

void SampleBus::stop(int slot) {
  if (Slot* s = at(slot)) *s = Slot{};
}

void SampleBus::setPaused(int slot, bool paused) {
  if (Slot* s = at(slot)) s->paused = paused;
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

void SampleBus::mix(std::int16_t* out, std::size_t frames) {
  acc_.assign(frames * 2, 0);
  for (Slot& s : slots_) {
    if (!s.pcm || s.paused) continue;
    const std::int16_t* src = s.pcm->samples.data();
    const std::size_t n = s.pcm->frames();
    // Gain moves across the whole buffer so a per-frame change never clicks.
    const double g0 = s.gain, dg = frames ? (s.target - s.gain) / double(frames) : 0;
    for (std::size_t i = 0; i < frames; ++i) {
      if (s.pos >= n) {
        if (!s.loop) break;
        s.pos = 0;
      }
      const double g = g0 + dg * double(i);
      // 1/65536 fixed point keeps the sum exact and cheap.
      const auto q = static_cast<std::int32_t>(std::lround(g * 65536.0));
      acc_[i * 2] += (src[s.pos * 2] * q) >> 16;
      acc_[i * 2 + 1] += (src[s.pos * 2 + 1] * q) >> 16;
      ++s.pos;
    }
    s.gain = s.target;
    if (!s.loop && s.pos >= n) s = Slot{};
  }
  for (std::size_t i = 0; i < frames * 2; ++i)
    out[i] = static_cast<std::int16_t>(std::clamp<std::int32_t>(out[i] + acc_[i], -32768, 32767));
}

}  // namespace glorp
