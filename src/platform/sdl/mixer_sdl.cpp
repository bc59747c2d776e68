// SDL_mixer back end. Sound effects play on SDL_mixer channels from chunks that borrow our
// own sample buffers; music plays on a SampleBus of ours hooked in as SDL_mixer's music
// stream, so every theme started in one flush begins on the same sample.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/log.h"
#include "platform/mixer_backend.h"
#include "platform/mixer_bus.h"

namespace glorp {
namespace {

constexpr int kRate = 44100;

class SdlMixer final : public MixerBackend {
 public:
  explicit SdlMixer(bool quitSubsystem) : quitSubsystem_(quitSubsystem), bus_(Audio::kChannels) {
    Mix_AllocateChannels(Audio::kChannels);
    onBus_.assign(Audio::kChannels, false);
    Mix_HookMusic(&SdlMixer::hook, this);
  }

  ~SdlMixer() override {
    Mix_HookMusic(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (auto& c : chunks_)
      if (c.chunk) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    if (quitSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  int channels() const override { return Audio::kChannels; }

  int upload(std::shared_ptr<const Pcm> pcm) override {
    if (!pcm || pcm->samples.empty()) return -1;
    // The chunk only borrows the samples; `pcm` keeps them alive until release().
    auto* bytes = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(pcm->samples.data()));
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(pcm->samples.size() * 2));
    if (!chunk) {
      logLine(std::string("audio: cannot make a chunk: ") + Mix_GetError());
      return -1;
    }
    for (std::size_t i = 0; i < chunks_.size(); ++i) {
      if (!chunks_[i].chunk) {
        chunks_[i] = {std::move(pcm), chunk};
        return static_cast<int>(i);
      }
    }
    chunks_.push_back({std::move(pcm), chunk});
    return static_cast<int>(chunks_.size() - 1);
  }

  void release(int chunk) override {
    if (chunk < 0 || chunk >= int(chunks_.size())) return;
    Entry e = chunks_[static_cast<std::size_t>(chunk)];
    chunks_[static_cast<std::size_t>(chunk)] = {};
    // Queued behind any start that still names it; freeing halts its channels.
    // Bus slots hold their own reference to the samples, so only the chunk goes.
    later_.push_back([e] { Mix_FreeChunk(e.chunk); });
  }

  void start(int channel, int chunk, bool loop, double gain, AudioGroup group) override {
    if (!valid(channel) || chunk < 0 || chunk >= int(chunks_.size())) return;
    const Entry e = chunks_[static_cast<std::size_t>(chunk)];
    const bool music = group == AudioGroup::Music;
    const bool wasBus = onBus_[std::size_t(channel)];
    onBus_[std::size_t(channel)] = music;
    if (music) {
      if (!wasBus) later_.push_back([channel] { Mix_HaltChannel(channel); });
      busCmds_.push_back([this, channel, e, loop, gain] { bus_.start(channel, e.pcm, loop, gain); });
    } else {
      if (wasBus) busCmds_.push_back([this, channel] { bus_.stop(channel); });
      later_.push_back([channel, e, loop, gain] {
        Mix_Volume(channel, volume(gain));
        if (Mix_PlayChannel(channel, e.chunk, loop ? -1 : 0) < 0)
          logLine(std::string("audio: cannot play: ") + Mix_GetError());
      });
    }
  }

  void stop(int channel) override {
    if (!valid(channel)) return;
    if (onBus_[std::size_t(channel)])
      busCmds_.push_back([this, channel] { bus_.stop(channel); });
    else
      later_.push_back([channel] { Mix_HaltChannel(channel); });
  }

  void pause(int channel) override { setPaused(channel, true); }
  void resume(int channel) override { setPaused(channel, false); }

  void setGain(int channel, double gain) override {
    if (!valid(channel)) return;
    if (onBus_[std::size_t(channel)])
      busCmds_.push_back([this, channel, gain] { bus_.setGain(channel, gain); });
    else
      later_.push_back([channel, gain] { Mix_Volume(channel, volume(gain)); });
  }

  void flush() override {
    {
      // One lock for the whole batch: the hook cannot mix between two music starts.
      std::lock_guard lock(busMu_);
      for (auto& c : busCmds_) c();
    }
    busCmds_.clear();
    // SDL_mixer calls take the device lock, which the hook holds while it wants ours:
    // never make them while holding busMu_.
    for (auto& c : later_) c();
    later_.clear();
  }

 private:
  struct Entry {
    std::shared_ptr<const Pcm> pcm;
    Mix_Chunk* chunk = nullptr;
  };

  static int volume(double gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0, 1.0) * MIX_MAX_VOLUME));
  }
  static void SDLCALL hook(void* self, Uint8* stream, int len) {
    auto* m = static_cast<SdlMixer*>(self);
    std::lock_guard lock(m->busMu_);
    m->bus_.mix(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(len) / 4);
  }
  bool valid(int channel) const { return channel >= 0 && channel < Audio::kChannels; }
  void setPaused(int channel, bool paused) {
    if (!valid(channel)) return;
    if (onBus_[std::size_t(channel)])
      busCmds_.push_back([this, channel, paused] { bus_.setPaused(channel, paused); });
    else if (paused)
      later_.push_back([channel] { Mix_Pause(channel); });
    else
      later_.push_back([channel] { Mix_Resume(channel); });
  }

  bool quitSubsystem_;
  std::mutex busMu_;
  SampleBus bus_;
  std::vector<bool> onBus_;
  std::vector<Entry> chunks_;
  std::vector<std::function<void()>> busCmds_, later_;
};

}  // namespace

std::unique_ptr<MixerBackend> makeSdlMixerBackend() {
  bool inited = false;
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      logLine(std::string("audio: no audio subsystem, playing silently: ") + SDL_GetError());
      return nullptr;
    }
    inited = true;
  }
  // No allowed changes: SDL converts for the device, so our chunks always match.
  if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    logLine(std::string("audio: no audio device, playing silently: ") + Mix_GetError());
    if (inited) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  return std::make_unique<SdlMixer>(inited);
}

}  // namespace glorp
