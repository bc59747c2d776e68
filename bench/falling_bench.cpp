// The heaviest load of falling particles: 256 nuclear waste, 256 unstable waste and 256
// ichor streams over a full real board, with meat orbs and clay prisms alive. Pieces that
// end are replaced between frames, outside the timing. Targets: update under 1 ms, draw
// submission (the draw handlers into the recording back end) under 1 ms at 1920 x 1080.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "board/ball.h"
#include "board/launcher.h"
#include "board/restock.h"
#include "core/game.h"
#include "item_effects/falling_particles.h"
#include "item_effects/summon_classes.h"
#include "platform/app.h"
#include "platform/entity.h"
#include "platform/gfx.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp::bench {
namespace {

constexpr int kEach = 256;
constexpr int kOrbs = 16;

struct FallingLoad {
  std::unique_ptr<App> app;
  Rng rng{11};
  RawInput raw;

  bool up() {
    BootOptions o;
    o.mode = BootOptions::Mode::Headless;
    o.room = "Roo_Main";
    o.bootFirst = true;
    o.seed = 7;
    o.draw = true;
    const auto dir = std::filesystem::temp_directory_path() / "glorp-bench-save";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    o.saveDir = dir.string();
    app = std::make_unique<App>(o);
    World& w = app->world();
    for (int i = 0;
         i < 2000 && !(w.room() == "Roo_Main" && w.exists<GlorpLauncher>() && !w.exists<FakePegPar>()); ++i)
      app->frame(raw);
    app->frames(60, raw);
    if (w.room() != "Roo_Main") return false;
    // No shot in play: the pegs the pieces reach stay as they are, so the board stays full.
    GameMode = 0;
    Entity* ball = w.create<ParGlorp>(60, 60, "Ent");  // keeps the orbs alive
    ball->sprite = kNoSprite;
    ball->gravity = 0;
    topUp();
    for (int i = 0; i < 60; ++i) {
      w.step();
      topUp();
    }
    return true;
  }

  template <class T>
  void fill(int n, double speedMin, double speedMax) {
    World& w = app->world();
    for (int k = w.count(T::classInfo()); k < n; ++k) {
      auto* e = w.create<T>(rng.randomRange(600, 1320), rng.randomRange(420, 1000), "Prompts");
      e->setMotion(rng.randomRange(60, 120), rng.randomRange(speedMin, speedMax));
    }
  }
  void topUp() {
    fill<NuclearWaste>(kEach, 10, 23);
    fill<UnstableWaste>(kEach, 10, 23);
    fill<IchorStream>(kEach, 6, 15);
    fill<Smn_MeatOrb>(kOrbs, 4, 8);
    fill<Smn_ClayPrism>(kOrbs, 4, 8);
  }
};

void BM_FallingLoadUpdate(benchmark::State& state) {
  FallingLoad f;
  if (!f.up()) {
    state.SkipWithError("the board never came up");
    return;
  }
  World& w = f.app->world();
  for (auto _ : state) {
    w.step();
    state.PauseTiming();
    f.app->gfx().clearRecords();
    f.topUp();
    state.ResumeTiming();
  }
  state.counters["pieces"] = w.count(ParProjectile::classInfo());
  state.SetLabel("World::step, real board");
}
BENCHMARK(BM_FallingLoadUpdate)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_FallingLoadDraw(benchmark::State& state) {
  FallingLoad f;
  if (!f.up()) {
    state.SkipWithError("the board never came up");
    return;
  }
  World& w = f.app->world();
  for (auto _ : state) {
    state.PauseTiming();
    w.step();
    f.topUp();
    f.app->gfx().clearRecords();
    state.ResumeTiming();
    w.draw();
  }
  state.counters["pieces"] = w.count(ParProjectile::classInfo());
  state.SetLabel("World::draw into the recorder, 1920x1080");
}
BENCHMARK(BM_FallingLoadDraw)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace glorp::bench
