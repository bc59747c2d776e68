// Frames of the last round in mid-shot under each final boss: the host's lasers (their
// particles alive) and the blood rain. One ball stays in play, the kill zone out of reach,
// so the boss keeps acting. Step and offscreen draw at 1920 x 1080 are reported apart.
// Targets: step under 0.5 ms, draw under 2.5 ms. The same frame under the boss that does
// nothing is the board alone: what a boss's own drawing costs is the difference.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "board/ball.h"
#include "board/board_room.h"
#include "board/launcher.h"
#include "board/restock.h"
#include "core/game.h"
#include "perks/event_mgmt.h"
#include "perks/events.h"
#include "platform/app.h"
#include "platform/gfx.h"
#include "platform/particles.h"
#include "platform/render_backend.h"
#include "platform/world.h"
#include "run/boot_layers.h"

namespace glorp::bench {
namespace {

struct Round80 {
  std::unique_ptr<App> app;
  RawInput raw;
  Id ball = kNone;

  bool boot(int bossEvent) {
    BootOptions o;
    o.mode = BootOptions::Mode::Offscreen;
    o.room = "Roo_Main";
    o.bootFirst = true;
    o.seed = 7;
    const auto dir = std::filesystem::temp_directory_path() / "glorp-bench-save";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    o.saveDir = dir.string();
    app = BootGame(o);
    World& w = app->world();
    for (int i = 0;
         i < 2000 && !(w.room() == "Roo_Main" && w.exists<GlorpLauncher>() && !w.exists<FakePegPar>()); ++i)
      app->frame(raw);
    app->frames(300, raw);
    if (w.room() != "Roo_Main") return false;
    CreateEventMGMT(EventTable::Boss, bossEvent);
    app->frames(3, raw);
    for (Entity* b : w.all(EventPrompt::classInfo())) b->destroy();  // the click
    app->frames(2, raw);
    for (Entity* k : w.all(KillZone::classInfo())) k->y += 400;
    GameMode = 1;
    auto* b = w.create<GlorpDupe>(kFieldLeft + 60, kFieldTop + 20, "Ent");
    b->setMotion(290, 8);
    ball = b->id();
    for (int i = 0; i < 120; ++i) frameStep();
    return w.exists<Par_FBoss>();
  }

  // Keeps the one ball bouncing over the board.
  void keepBall() {
    World& w = app->world();
    GameMode = 1;
    if (Entity* b = w.find(ball); b && b->y > 1040) {
      b->y = b->yprevious = kFieldTop + 20;
      b->setVspeed(0);
    }
  }
  void frameStep() {
    app->world().step();
    keepBall();
  }
};

void run(benchmark::State& state, int bossEvent, bool draw) {
  Round80 r;
  if (!r.boot(bossEvent)) {
    state.SkipWithError("the final boss never came up");
    return;
  }
  World& w = r.app->world();
  // A frame's fill may run on after the draw returns: the draw is timed to its last pixel,
  // and the step never waits for a fill.
  RenderBackend& be = r.app->gfx().backend();
  for (auto _ : state) {
    if (draw) {
      w.draw();
      be.finish();
      state.PauseTiming();
      r.frameStep();
      state.ResumeTiming();
    } else {
      w.step();
      state.PauseTiming();
      w.draw();
      be.finish();
      r.keepBall();
      state.ResumeTiming();
    }
  }
  state.counters["particles"] = w.particles().liveCount();
  state.counters["entities"] = w.entityCount();
}

void BM_Round80LasersStep(benchmark::State& s) { run(s, 10, false); }
void BM_Round80LasersDraw(benchmark::State& s) { run(s, 10, true); }
void BM_Round80BloodRainStep(benchmark::State& s) { run(s, 8, false); }
void BM_Round80BloodRainDraw(benchmark::State& s) { run(s, 8, true); }
void BM_Round80InertBossDraw(benchmark::State& s) { run(s, 9, true); }
BENCHMARK(BM_Round80LasersStep)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Round80LasersDraw)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Round80BloodRainStep)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Round80BloodRainDraw)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Round80InertBossDraw)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace glorp::bench
