// A gem board mid-shot, in the real game: the frames right after a Peridot (100 summons at
// once) or a Golden Diamond (20 forced tokens for each of 7 items, 140 at once) has fired.
// Target: every one of those frames steps in under 1 ms. Each iteration fires a fresh gem
// (untimed), then times the frame it fires in and the ones after, kWindow in all, one by
// one; the iteration's time is their mean. "fire_*" and "after_*" give the median, 90th and
// 99th percentile of the firing frames and of the frames after them, "worst_ms" the slowest
// frame seen over the whole run.
// Run beside the particle step for scale:
//   glorp-bench --benchmark_filter='BM_BusyBoardStep|BM_GemFrames' --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "real_board.h"
#include "board/ball.h"
#include "board/board_room.h"
#include "board/layout.h"
#include "board/peg.h"
#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "core/summons.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "perks/enchant_gems.h"
#include "perks/enchant_queue.h"
#include "platform/app.h"
#include "platform/world.h"

namespace glorp::bench {
namespace {

constexpr int kWindow = 10;

// The peg standing on the cell, or nullptr.
ParPeg* pegOn(World& w, int n) {
  LvlMGMT* l = w.first<LvlMGMT>();
  if (!l) return nullptr;
  auto* c = w.find<GridCell>(l->GridInst[static_cast<std::size_t>(n)]);
  if (!c) return nullptr;
  for (Entity* e : w.instancesAt(ParPeg::classInfo(), c->x, c->y))
    if (!static_cast<ParPeg*>(e)->PegDead) return static_cast<ParPeg*>(e);
  return nullptr;
}

// Balls in play that never leave: the kill zone is out of reach and what falls past the
// pegs comes back in at the top, so the shot goes on as long as the benchmark does.
void keepBallsInPlay(World& w) {
  for (Entity* b : w.all(ParGlorp::classInfo()))
    if (b->y > 1040) {
      b->y = b->yprevious = kFieldTop + 20;
      b->setVspeed(0);
    }
}

void gemFrames(benchmark::State& state, int kind) {
  std::unique_ptr<App> app = bootRealBoard(false);
  if (!app) {
    state.SkipWithError("the board never came up");
    return;
  }
  World& w = app->world();
  ItemMGMT* im = w.first<ItemMGMT>();
  if (!im) {
    state.SkipWithError("no item manager");
    return;
  }
  // Seven plain items, each answering forced tokens at its own pace.
  for (int s = 1; s <= 7; ++s) PlaceItem(*im, 1 + s, s);
  for (Entity* k : w.all(KillZone::classInfo())) k->y += 400;
  GameMode = 1;
  for (int i = 0; i < 8; ++i) w.create<GlorpDupe>(kFieldLeft + 60 + 90 * i, kFieldTop + 20, "Ent");
  // The gem goes on the first board's middle-most peg, the mix on four others.
  int cell = -1;
  std::vector<int> others;
  for (int n : {5, 6, 4, 7, 3, 8, 2, 9, 1, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21})
    if (!pegOn(w, n))
      continue;
    else if (cell < 0)
      cell = n;
    else
      others.push_back(n);
  if (cell < 0) {
    state.SkipWithError("an empty board");
    return;
  }
  if (others.size() > 4) others.resize(4);
  // Strong pegs, so the balls' pops wear none of them away within a firing's frames.
  if (LvlMGMT* l = w.first<LvlMGMT>())
    for (std::size_t n = 1; n < l->Grid.size(); ++n)
      if (l->Grid[n] > 0) l->Grid[n] = 20;
  w.create<SafetyGridRefresh>(0, 0, "GAME");
  w.step();
  StartEnchantments(kind);
  // A gem round's mix around the one being measured.
  for (int n : others)
    if (ParPeg* p = pegOn(w, n); p && !w.exists(p->MyEnchInst)) EnchantPeg(*p, n % 2 ? 38 : 37, true);
  if (ParPeg* p = pegOn(w, cell)) EnchantPeg(*p, kind, true);
  double worst = 0;
  std::int64_t frames = 0;
  std::vector<double> fireFrames, laterFrames;
  for (auto _ : state) {
    // Untimed: clear what the last firing left, bring the board back from its model (its
    // cells lay their gems again, unfired) and step until the gem stands ready.
    for (Entity* e : w.all(ParSmn::classInfo())) e->destroy();
    for (Entity* e : w.all(ItemParent::classInfo())) static_cast<ItemParent*>(e)->ItemQueue.clear();
    w.create<SafetyGridRefresh>(0, 0, "GAME");
    auto ready = [&] {
      ParPeg* p = pegOn(w, cell);
      auto* g = p ? w.find<ParEnchant>(p->MyEnchInst) : nullptr;
      return g && g->EnchTrigCount == 0 && g->EnchBaseLife > 0;
    };
    for (int i = 0; i < 30 && (i < 2 || !ready()); ++i) {
      w.step();
      keepBallsInPlay(w);
    }
    ParPeg* peg = pegOn(w, cell);
    if (!peg) {
      state.SkipWithError(("no peg on the gem's cell " + std::to_string(cell)).c_str());
      break;
    }
    auto* gem = w.find<ParEnchant>(peg->MyEnchInst);
    if (!gem || gem->EnchTrigCount != 0) {
      state.SkipWithError("the gem did not come back with its cell");
      break;
    }
    // The balls' pops queue the board's gems over and over: this one goes first.
    if (auto* q = w.first<EnchQueue>()) q->EnchQueueList.clear();
    TriggerEnchant(kind, *gem, *peg);
    const Id gemId = gem->id();
    auto timedStep = [&] {
      const auto t0 = std::chrono::steady_clock::now();
      w.step();
      const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      keepBallsInPlay(w);
      return s;
    };
    // Timed: the frame it fires in and the frames right after.
    double total = 0;
    bool fired = false;
    for (int i = 0; i < 10 && !fired; ++i) {
      const double s = timedStep();
      auto* g = w.find<ParEnchant>(gemId);
      fired = !g || g->EnchTrigCount > 0;
      if (fired) total += s, worst = std::max(worst, s), fireFrames.push_back(s);
    }
    if (!fired) {
      state.SkipWithError("the gem never fired");
      break;
    }
    for (int i = 1; i < kWindow; ++i) {
      const double s = timedStep();
      total += s;
      worst = std::max(worst, s);
      laterFrames.push_back(s);
    }
    frames += kWindow;
    state.SetIterationTime(total / kWindow);
  }
  // The firing frames and the ones after them apart, each by its percentiles.
  auto at = [](std::vector<double> v, double q) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return 1000 * v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))];
  };
  state.counters["fire_med_ms"] = at(fireFrames, 0.5);
  state.counters["fire_p90_ms"] = at(fireFrames, 0.9);
  state.counters["after_med_ms"] = at(laterFrames, 0.5);
  state.counters["after_p90_ms"] = at(laterFrames, 0.9);
  state.counters["fire_p99_ms"] = at(fireFrames, 0.99);
  state.counters["after_p99_ms"] = at(laterFrames, 0.99);
  state.counters["worst_ms"] = 1000 * worst;
  state.counters["frames"] = static_cast<double>(frames);
}

void BM_GemFramesAfterPeridot(benchmark::State& state) { gemFrames(state, Enchant_Dwarf_Peridot::kKind); }
BENCHMARK(BM_GemFramesAfterPeridot)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(60);

void BM_GemFramesAfterGoldenDiamond(benchmark::State& state) {
  gemFrames(state, Enchant_Dwarf_GoldenDiamond::kKind);
}
BENCHMARK(BM_GemFramesAfterGoldenDiamond)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(60);

}  // namespace
}  // namespace glorp::bench
