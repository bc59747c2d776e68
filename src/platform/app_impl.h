// What an App holds, shared by app.cpp (construction, headless and offscreen frames) and
// the window loop in platform/sdl/app_window.cpp.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/app.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/gfx.h"
#include "platform/input.h"
#include "platform/particles.h"
#include "platform/rng.h"
#include "platform/services.h"
#include "platform/storage.h"
#include "platform/window.h"
#include "platform/world.h"

namespace glorp {

struct App::Impl {
  explicit Impl(BootOptions o);

  BootOptions opts;
  Storage storage;
  Clock clock;
  Rng rng;
  Rng cosmeticRng;
  Input input;
  Services services;
  Particles particles;
  std::unique_ptr<Window> window;
  std::unique_ptr<Gfx> gfx;
  std::unique_ptr<Audio> audio;
  // Last: goes first, while every back end its entities may touch still exists.
  std::unique_ptr<World> world;

  // One frame of the game, the same in every mode.
  void frame(const RawInput& in);
};

// Window mode, provided with the window loop: opens the SDL window with its renderer (and
// the audio device when opts.audioDevice), filling impl.window, impl.gfx and impl.audio.
// Returns why no window could be opened, or "" when it is open.
std::string openWindowMode(App::Impl& impl);
// SDL video drivers that show nothing on any screen.
bool drawsNowhere(std::string_view driver);

// The pretend window of headless and offscreen runs: a display of the given size, a
// window that starts at 1920 x 1080, and screenshots from `gfx`'s back end.
std::unique_ptr<Window> makeHeadlessWindow(int displayW, int displayH, Gfx* gfx);

}  // namespace glorp
