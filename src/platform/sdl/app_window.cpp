// The game in a window: SDL opens it, events become input, and the world steps at a fixed
// 60 frames a second, catching up after a slow frame.
#include <SDL.h>

#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "platform/app_impl.h"
#include "platform/log.h"
#include "platform/mixer_backend.h"
#include "platform/render_backend.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_window.h"

namespace glorp {

namespace {
// Beyond this many frames behind, the game slows down instead of racing to catch up.
constexpr int kMaxCatchUp = 5;
}  // namespace

bool drawsNowhere(std::string_view driver) {
  return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

std::string openWindowMode(App::Impl& m) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0)
    return std::string("no display to show the game on (") + SDL_GetError() + ")";
  // With no desktop to reach, SDL settles on a driver that draws nowhere; the game would
  // run unseen. Only an explicit SDL_VIDEODRIVER asks for that.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (!driver || (drawsNowhere(driver) && !(asked && *asked))) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    return "no display to show the game on: start it from a graphical desktop (neither DISPLAY nor "
           "WAYLAND_DISPLAY names one)";
  }
  try {
    auto win = std::make_unique<SdlWindow>();
    m.gfx = std::make_unique<Gfx>(makeSdlBackend(win->sdl()));
    win->attach(m.gfx.get());
    m.window = std::move(win);
  } catch (const std::exception& e) {
    m.gfx.reset();
    m.window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    return std::string("the game's window did not open: ") + e.what();
  }
  m.audio = std::make_unique<Audio>(m.opts.audioDevice ? makeSdlMixerBackend() : nullptr);
  SDL_StartTextInput();
  return {};
}

int App::run() {
  Impl& m = *impl_;
  auto* win = dynamic_cast<SdlWindow*>(m.window.get());
  if (!win) {
    logLine("app: no window to run in");
    return 1;
  }
  SdlInput events;
  RawInput raw;
  const double frameMs = 1000.0 / Clock::kFps;
  const double tick = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  double behind = frameMs;  // the first frame runs at once
  const bool draw = m.opts.draw;
  bool pointerHidden = false;

  while (!m.world->endRequested()) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) m.world->requestEnd();
      events.handle(e, win->pixelScaleX(), win->pixelScaleY(), m.input.doubleTapIsRightClick);
    }
    win->settle();
    if (m.world->endRequested()) break;

    Uint64 now = SDL_GetPerformanceCounter();
    behind += static_cast<double>(now - last) * 1000.0 / tick;
    last = now;
    if (behind > frameMs * kMaxCatchUp) behind = frameMs * kMaxCatchUp;

    int due = static_cast<int>(behind / frameMs);
    if (due == 0) {
      SDL_Delay(1);
      continue;
    }
    for (int i = 0; i < due && !m.world->endRequested(); ++i) {
      RenderBackend& be = m.gfx->backend();
      events.snapshot(*m.gfx, be.outputWidth(), be.outputHeight(), raw);
      // Frames that only catch up are not drawn: only the newest picture is seen.
      m.opts.draw = draw && i == due - 1;
      m.frame(raw);
      behind -= frameMs;
    }
    m.opts.draw = draw;
    if (m.input.pointerHidden != pointerHidden) {
      pointerHidden = m.input.pointerHidden;
      win->hidePointer(pointerHidden);
    }
  }
  m.world->gameEnd();
  return 0;
}

}  // namespace glorp
