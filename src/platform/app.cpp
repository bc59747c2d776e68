#include "platform/app.h"

#include <stdexcept>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/app_impl.h"
#include "platform/gfx.h"
#include "platform/log.h"
#include "platform/mixer_backend.h"
#include "platform/render_backend.h"
#include "platform/soft_render.h"
#include "platform/sprite.h"

namespace glorp {
namespace {

Clock::Mode clockMode(BootOptions::Mode m) {
  return m == BootOptions::Mode::Window ? Clock::Mode::RealTime : Clock::Mode::FrameDerived;
}

std::function<void()>& gameRooms() {
  static std::function<void()> f;
  return f;
}

std::function<void(const std::string&)>& roomJump() {
  static std::function<void(const std::string&)> f;
  return f;
}

}  // namespace

void setGameRooms(std::function<void()> registerRooms) { gameRooms() = std::move(registerRooms); }
void setRoomJumpAfterBoot(std::function<void(const std::string& room)> jump) { roomJump() = std::move(jump); }

App::Impl::Impl(BootOptions o)
    : opts(std::move(o)), storage(opts.saveDir), clock(clockMode(opts.mode)), services(opts.services) {}

void App::Impl::frame(const RawInput& in) {
  clock.beginWork();
  input.beginFrame(in);
  services.step();
  world->step();
  clock.tick();
  audio->step(1000.0 / Clock::kFps);
  if (opts.draw) world->draw();
  clock.endWork(opts.draw && gfx ? gfx->presentMsLastFrame() : 0);
}

App::App(BootOptions opts) : impl_(std::make_unique<Impl>(std::move(opts))) {
  Impl& m = *impl_;
  const BootOptions& o = m.opts;

  if (o.seed) {
    m.rng.setSeed(*o.seed);
    m.rng.chainFreshSeeds(*o.seed);
  }
  // Window play looks different each time; headless runs replay exactly.
  if (o.mode == BootOptions::Mode::Window)
    m.cosmeticRng.randomize();
  else
    m.cosmeticRng.setSeed(0x5EED);

#if defined(__GLIBC__)
  // Painting makes and frees layers and masks of a picture's size on several threads; from
  // the heap, each thread's would stay held once freed. Blocks this big go back at once.
  // Headless too: left to itself the allocator raises the threshold to the largest block
  // freed so far (a long sound's synthesis), and then keeps megabytes of freed heap for
  // good, so a soak would not see the memory the game holds.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  if (o.mode == BootOptions::Mode::Window) {
    if (std::string why = openWindowMode(m); !why.empty()) throw NoWindow(why);
  } else {
    m.gfx = std::make_unique<Gfx>(o.mode == BootOptions::Mode::Headless ? makeRecordingBackend(1920, 1080)
                                  : o.drawThreads > 0                   ? makeSoftwareBackend(1920, 1080, o.drawThreads)
                                                                        : makeSoftwareBackend(1920, 1080));
    m.audio = std::make_unique<Audio>(std::unique_ptr<MixerBackend>());
    m.window = makeHeadlessWindow(o.displayWidth, o.displayHeight, m.gfx.get());
  }
  setWindow(m.window.get());
  if (m.gfx && o.paintThreads >= 0) m.gfx->setPaintThreads(o.paintThreads);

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
  World* w = m.world.get();
  m.audio->setFrameSource([w] { return w->frame(); });
  setRt(m.world.get());

  if (!gameRooms()) {
    setRt(nullptr);
    setWindow(nullptr);
    throw std::logic_error("the game's rooms are not installed");
  }
  gameRooms()();
  if (!o.room.empty() && !World::roomDef(o.room)) {
    setRt(nullptr);
    setWindow(nullptr);
    throw std::invalid_argument("unknown room " + o.room);
  }
  if (o.bootFirst && !o.room.empty()) {
    if (!roomJump()) {
      setRt(nullptr);
      setWindow(nullptr);
      throw std::logic_error("the jump into a room after boot is not installed");
    }
    m.world->start();
    if (m.gfx) m.gfx->skippedAhead();  // the rooms between are not shown
    roomJump()(o.room);
  } else {
    m.world->start(o.room);
  }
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
