// The game in a window: SDL opens it, events become input, and the world steps at a fixed
// 60 frames a second, catching up after a slow frame.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>

#include <time.h>
#include <unistd.h>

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

// With GLORP_FRAME_LOG naming a file, one line for each frame shown: milliseconds since the
// process started, since the frame shown before, the room and the resident memory. What
// start-up and the splash look like to a player, measured where they play.
class FrameLog {
 public:
  FrameLog() {
    const char* path = std::getenv("GLORP_FRAME_LOG");
    if (path && *path) f_ = std::fopen(path, "w");
    if (f_) std::fprintf(f_, "# ms_since_start gap_ms room rss_kib\n");
  }
  ~FrameLog() {
    if (f_) std::fclose(f_);
  }
  FrameLog(const FrameLog&) = delete;
  FrameLog& operator=(const FrameLog&) = delete;
  void shown(const std::string& room) {
    if (!f_) return;
    const double now = sinceStart();
    std::fprintf(f_, "%.1f %.1f %s %ld\n", now, last_ < 0 ? 0.0 : now - last_, room.c_str(), rssKib());
    last_ = now;
  }

 private:
  // The process's own start, from the kernel, against the clock it counts from.
  static double sinceStart() {
    long long ticks = 0;
    if (FILE* s = std::fopen("/proc/self/stat", "r")) {
      char buf[1024];
      const std::size_t n = std::fread(buf, 1, sizeof buf - 1, s);
      std::fclose(s);
      buf[n] = 0;
      // Field 22, counted after the command's closing parenthesis (field 2).
      const char* p = std::strrchr(buf, ')');
      for (int field = 2; p && *p && field < 22; ++p)
        if (*p == ' ') ++field;
      if (p) ticks = std::atoll(p);
    }
    timespec boot{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    const double hz = static_cast<double>(sysconf(_SC_CLK_TCK));
    return (static_cast<double>(boot.tv_sec) + boot.tv_nsec * 1e-9 - static_cast<double>(ticks) / hz) * 1000.0;
  }
  static long rssKib() {
    long pages = 0, resident = 0;
    if (FILE* s = std::fopen("/proc/self/statm", "r")) {
      if (std::fscanf(s, "%ld %ld", &pages, &resident) != 2) resident = 0;
      std::fclose(s);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
  }
  FILE* f_ = nullptr;
  double last_ = -1;
};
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

bool App::windowClosed() {
  if (!dynamic_cast<SdlWindow*>(impl_->window.get())) return false;
  bool closed = false;
  SDL_Event e;
  while (SDL_PollEvent(&e))
    if (e.type == SDL_QUIT) closed = true;
  return closed;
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
  FrameLog log;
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
    if (events.hasStale()) events.pollStale(SDL_GetGlobalMouseState(nullptr, nullptr));
    for (int i = 0; i < due && !m.world->endRequested(); ++i) {
      RenderBackend& be = m.gfx->backend();
      events.snapshot(*m.gfx, be.outputWidth(), be.outputHeight(), raw);
      // Frames that only catch up are not drawn: only the newest picture is seen.
      m.opts.draw = draw && i == due - 1;
      m.frame(raw);
      if (m.opts.draw) log.shown(m.world->room());
      behind -= frameMs;
    }
    m.opts.draw = draw;
    // The game draws its own pointer on the picture only: over the bars beside it the
    // desktop's pointer shows, so the player never loses it.
    const bool onPicture = raw.guiX >= 0 && raw.guiY >= 0 && raw.guiX < m.gfx->guiWidth() &&
                           raw.guiY < m.gfx->guiHeight();
    const bool hide = m.input.pointerHidden && onPicture;
    if (hide != pointerHidden) {
      pointerHidden = hide;
      win->hidePointer(pointerHidden);
    }
  }
  m.world->gameEnd();
  return 0;
}

}  // namespace glorp
