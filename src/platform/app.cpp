#include "platform/app.h"

#include <stdexcept>

#include "platform/app_impl.h"
#include "platform/log.h"
#include "platform/render_backend.h"
#include "platform/sprite.h"
#if __has_include("platform/mixer_backend.h")
#include "platform/mixer_backend.h"
#define GLORP_HAVE_MIXER_HEADER 1
#endif

namespace glorp {
namespace {

// Stands in for a display in headless and offscreen runs.
class PretendWindow : public Window {
 public:
  PretendWindow(int dw, int dh, Gfx* gfx) : dw_(dw), dh_(dh), gfx_(gfx) {}
  int displayWidth() const override { return dw_; }
  int displayHeight() const override { return dh_; }
  int width() const override { return w_; }
  int height() const override { return h_; }
  void setSize(int w, int h) override {
    if (w <= 0 || h <= 0) return;
    w_ = w;
    h_ = h;
    if (gfx_) gfx_->backend().resizeOutput(w, h);
  }
  void centre() override {}
  bool fullscreen() const override { return fullscreen_; }
  void setFullscreen(bool on) override {
    fullscreen_ = on;
    if (on) setSize(dw_, dh_);
  }
  void setBorderless(bool) override {}
  void hidePointer(bool) override {}
  bool screenshot(const std::string& path) override {
    return gfx_ && gfx_->backend().drawsPixels() && gfx_->backend().savePng(path);
  }
  void openUrl(const std::string& url) override { logLine("open link " + url); }

 private:
  int dw_, dh_;
  Gfx* gfx_;
  int w_ = 1920, h_ = 1080;
  bool fullscreen_ = false;
};

Clock::Mode clockMode(BootOptions::Mode m) {
  return m == BootOptions::Mode::Window ? Clock::Mode::RealTime : Clock::Mode::FrameDerived;
}

}  // namespace

// The window loop's file replaces these; they keep the other modes linking without it.
__attribute__((weak)) bool openWindowMode(App::Impl&) { return false; }

__attribute__((weak)) std::unique_ptr<Window> makeHeadlessWindow(int displayW, int displayH, Gfx* gfx) {
  return std::make_unique<PretendWindow>(displayW, displayH, gfx);
}

__attribute__((weak)) int App::run() {
  logLine("app: this build has no window loop");
  return 1;
}

// The game shell defines the real one; until it exists the game boots into a blank room.
__attribute__((weak)) void registerGame() {
  RoomDef blank;
  blank.name = "Roo_PreInit";
  World::defineRoom(std::move(blank));
  World::setFirstRoom("Roo_PreInit");
}

App::Impl::Impl(BootOptions o)
    : opts(std::move(o)), storage(opts.saveDir), clock(clockMode(opts.mode)), services(opts.services) {}

void App::Impl::frame(const RawInput& in) {
  input.beginFrame(in);
  services.step();
  world->step();
  clock.tick();
  if (audio) audio->step(1000.0 / Clock::kFps);
  if (opts.draw) world->draw();
}

App::App(BootOptions opts) : impl_(std::make_unique<Impl>(std::move(opts))) {
  Impl& m = *impl_;
  const BootOptions& o = m.opts;

  if (o.seed) {
    m.rng.setSeed(*o.seed);
    m.rng.setNextRandomizeSeed(*o.seed);
  }
  // Window play looks different each time; headless runs replay exactly.
  if (o.mode == BootOptions::Mode::Window) m.cosmeticRng.randomize();
  else m.cosmeticRng.setSeed(0x5EED);

  bool windowed = false;
  if (o.mode == BootOptions::Mode::Window) {
    windowed = openWindowMode(m);
    if (!windowed) logLine("app: no window could be opened; running offscreen");
  }
  if (!windowed) {
    m.gfx = std::make_unique<Gfx>(o.mode == BootOptions::Mode::Headless ? makeRecordingBackend(1920, 1080)
                                                                        : makeSoftwareBackend(1920, 1080));
#ifdef GLORP_HAVE_MIXER_HEADER
    m.audio = std::make_unique<Audio>(std::unique_ptr<MixerBackend>());
#endif
    m.window = makeHeadlessWindow(o.displayWidth, o.displayHeight, m.gfx.get());
  }
  setWindow(m.window.get());

  m.world = std::make_unique<World>();
  World::Backends b;
  b.gfx = m.gfx.get();
  b.audio = m.audio.get();
  b.input = &m.input;
  b.rng = &m.rng;
  b.cosmeticRng = &m.cosmeticRng;
  b.storage = &m.storage;
  b.clock = &m.clock;
  b.services = &m.services;
  b.particles = &m.particles;
  m.world->setBackends(b);
  m.services.attach(m.world.get());
  if (m.audio) {
    World* w = m.world.get();
    m.audio->setFrameSource([w] { return w->frame(); });
  }
  setRt(m.world.get());

  registerGame();
  if (!o.room.empty() && !World::roomDef(o.room)) {
    setRt(nullptr);
    setWindow(nullptr);
    throw std::invalid_argument("unknown room " + o.room);
  }
  m.world->start(o.room);
}

App::~App() {
  Impl& m = *impl_;
  m.world->gameEnd();
  m.world.reset();
  setRt(nullptr);
  setWindow(nullptr);
}

World& App::world() { return *impl_->world; }
Gfx& App::gfx() { return *impl_->gfx; }
Audio& App::audio() { return *impl_->audio; }
Window& App::window() { return *impl_->window; }
const BootOptions& App::options() const { return impl_->opts; }

void App::frame(const RawInput& in) { impl_->frame(in); }

void App::frames(int n, const RawInput& in) {
  for (int i = 0; i < n; ++i) impl_->frame(in);
}

bool App::screenshot(const std::string& pngPath) {
  return impl_->gfx && impl_->gfx->backend().drawsPixels() && impl_->gfx->backend().savePng(pngPath);
}

}  // namespace glorp
