// The audio device on SDL: our MixBus makes every sample, SDL only carries it to the
// device (converting to its rate and format when they differ).
#include <SDL.h>

#include "platform/log.h"
#include "platform/mixer_backend.h"
#include "platform/mixer_bus.h"

namespace glorp {
namespace {

constexpr int kRate = 44100;

class SdlMixer final : public MixBus {
 public:
  SdlMixer() : MixBus(kRate) {}
  ~SdlMixer() override {
    if (device_) SDL_CloseAudioDevice(device_);  // waits for a callback that is running
    if (quitSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool open(bool quitSubsystem) {
    quitSubsystem_ = quitSubsystem;
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlMixer::feed;
    want.userdata = this;
    // No allowed changes: SDL converts for the device, so the bus always makes this format.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device_ == 0) return false;
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

 private:
  static void SDLCALL feed(void* self, Uint8* stream, int len) {
    static_cast<SdlMixer*>(self)->render(reinterpret_cast<std::int16_t*>(stream),
                                         static_cast<std::size_t>(len) / 4);
  }
  SDL_AudioDeviceID device_ = 0;
  bool quitSubsystem_ = false;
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
  auto mixer = std::make_unique<SdlMixer>();
  if (!mixer->open(inited)) {
    logLine(std::string("audio: no audio device, playing silently: ") + SDL_GetError());
    mixer.reset();  // quits the subsystem it started
    return nullptr;
  }
  return mixer;
}

}  // namespace glorp
