// The heaviest load of falling particles: 256 nuclear waste, 256 unstable waste and 256
// ichor streams over a full real board, with meat orbs and clay prisms alive. Pieces that
// end are replaced between frames, outside the timing. Targets: update under 1 ms, draw
// submission (the draw handlers into the recording back end) under 1 ms at 1920 x 1080.
#include <benchmark/benchmark.h>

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
#include "platform/particles.h"
#include "platform/rng.h"
#include "platform/world.h"
#include "real_board.h"

namespace glorp::bench {
namespace {

constexpr int kEach = 256;
constexpr int kOrbs = 16;

struct FallingLoad {
  int each = kEach;  // pieces of each falling class kept alive
  std::unique_ptr<App> app;
  Rng rng{11};
  RawInput raw;

  bool up() {
    app = bootRealBoard(true);
    if (!app) return false;
    app->gfx().setRecording(false);  // submission only: no test records
    World& w = app->world();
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
      // Thrown up from above the pegs, as the fans are, to rain back down on them.
      auto* e = w.create<T>(rng.randomRange(600, 1320), rng.randomRange(260, 520), "Prompts");
      e->setMotion(rng.randomRange(60, 120), rng.randomRange(speedMin, speedMax));
    }
  }
  void topUp() {
    fill<NuclearWaste>(each, 10, 23);
    fill<UnstableWaste>(each, 10, 23);
    fill<IchorStream>(each, 6, 15);
    fill<Smn_MeatOrb>(kOrbs, 4, 8);
    fill<Smn_ClayPrism>(kOrbs, 4, 8);
  }
};

// Times the update or the draw of each frame; the other half, and the top-up, go untimed.
void fallingLoad(benchmark::State& state, bool timeDraw) {
  FallingLoad f;
  f.each = static_cast<int>(state.range(0));
  if (!f.up()) {
    state.SkipWithError("the board never came up");
    return;
  }
  World& w = f.app->world();
  for (auto _ : state) {
    if (timeDraw) state.PauseTiming();
    w.step();
    if (!timeDraw) state.PauseTiming();
    f.topUp();
    f.app->gfx().clearRecords();
    state.ResumeTiming();
    if (timeDraw) w.draw();
  }
  state.counters["pieces"] = w.count(ParProjectile::classInfo());
  state.counters["particles"] = w.particles().liveCount();
  state.SetLabel(timeDraw ? "World::draw into the recorder, 1920x1080" : "World::step, real board");
}

void BM_FallingLoadUpdate(benchmark::State& state) { fallingLoad(state, false); }
// Arg 0: the same board with only the orbs and prisms, for comparison.
BENCHMARK(BM_FallingLoadUpdate)->Arg(0)->Arg(kEach)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_FallingLoadDraw(benchmark::State& state) { fallingLoad(state, true); }
BENCHMARK(BM_FallingLoadDraw)->Arg(0)->Arg(kEach)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace glorp::bench
