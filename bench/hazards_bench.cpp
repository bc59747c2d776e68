// The real board mid-shot, seven items held and a ball in flight, one whole frame (step and
// recorded draws) per iteration: plain, under the expiring-items challenge (seven badges
// drawn) and under the explosive ball (the bomb in flight, its fuse kept from burning down).
// Target: each challenge's frame within 1.1 times the plain one. Run beside the particle step:
//   glorp-bench --benchmark_filter='BM_BusyBoardStep|BM_HazardBoard' --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <memory>

#include "real_board.h"
#include "board/ball.h"
#include "board/board_room.h"
#include "board/layout.h"
#include "board/peg.h"
#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "modes/ch_hazards.h"
#include "platform/app.h"
#include "platform/world.h"

namespace glorp::bench {
namespace {

constexpr int kRefreshEvery = 240;

// What falls past the pegs comes back in at the top, so the shot goes on.
void keepBallInPlay(World& w) {
  for (Entity* b : w.all(ParGlorp::classInfo()))
    if (b->y > 1040) {
      b->y = b->yprevious = kFieldTop + 20;
      b->setVspeed(0);
    }
}

void hazardBoard(benchmark::State& state, int challenge) {
  std::unique_ptr<App> app = bootRealBoard(true);
  if (!app) {
    state.SkipWithError("the board never came up");
    return;
  }
  World& w = app->world();
  ItemMGMT* im = w.first<ItemMGMT>();
  LvlMGMT* l = w.first<LvlMGMT>();
  if (!im || !l) {
    state.SkipWithError("no item manager");
    return;
  }
  CH7Manager* ch7 = nullptr;
  if (challenge >= 0) {
    Entity* m = CreateHazardManager(challenge, 1446, 238);
    ch7 = m ? m->as<CH7Manager>() : nullptr;
  }
  for (int s = 1; s <= 7; ++s) {
    ItemParent* item = PlaceItem(*im, 1 + s, s);
    if (item) item->RoundsAlive = 2 * s;
  }
  // Strong pegs, so the ball wears none away between refreshes.
  for (std::size_t n = 1; n < l->Grid.size(); ++n)
    if (l->Grid[n] > 0) l->Grid[n] = 20;
  for (Entity* k : w.all(KillZone::classInfo())) k->y += 400;
  GameMode = 1;
  w.create<ParGlorp>(kFieldLeft + 200, kFieldTop + 20, "Ent");
  RawInput raw;
  app->frames(30, raw);
  int frame = 0;
  for (auto _ : state) {
    app->frame(raw);
    keepBallInPlay(w);
    if (ch7) ch7->lightFuse();
    if (++frame % kRefreshEvery == 0) {
      state.PauseTiming();
      w.create<SafetyGridRefresh>(0, 0, "GAME");
      state.ResumeTiming();
    }
  }
  state.counters["balls"] = w.count(ParGlorp::classInfo());
  state.counters["items"] = w.count(ItemParent::classInfo());
}

void BM_HazardBoardPlain(benchmark::State& state) { hazardBoard(state, -1); }
BENCHMARK(BM_HazardBoardPlain)->Unit(benchmark::kMicrosecond);

void BM_HazardBoardExpiringItems(benchmark::State& state) { hazardBoard(state, 4); }
BENCHMARK(BM_HazardBoardExpiringItems)->Unit(benchmark::kMicrosecond);

void BM_HazardBoardExplosiveBall(benchmark::State& state) { hazardBoard(state, 7); }
BENCHMARK(BM_HazardBoardExplosiveBall)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace glorp::bench
