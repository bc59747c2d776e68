// A drawing run: the real game booted offscreen on its board, each frame stepped and drawn
// by our rasteriser (4 threads, and one), as screenshot runs and drawing tests do.
// "cpu_per_wall" is the CPU time of the whole process over the wall time (target under
// 1.5); "cpu_ms" its CPU per frame, which beside the one-thread run shows what the helpers
// cost beyond the work itself.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>

#include "platform/app.h"
#include "platform/input.h"
#include "real_board.h"
#include "scene_driver.h"

namespace glorp::bench {
namespace {

double processCpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

void drawingRun(benchmark::State& state, int threads) {
  std::unique_ptr<App> app = bootRealBoard(true, threads);
  if (!app) {
    state.SkipWithError("the board never came up");
    return;
  }
  RawInput raw;
  const long kept0 = app->gfx().backend().framesKept();
  const double cpu0 = processCpuSeconds();
  const auto wall0 = std::chrono::steady_clock::now();
  for (auto _ : state) app->frame(raw);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
  const double cpu = processCpuSeconds() - cpu0;
  countKeptFrames(state, app->gfx().backend().framesKept() - kept0);
  state.counters["cpu_per_wall"] = wall > 0 ? cpu / wall : 0;
  // The whole process's CPU per frame, to set beside the one-thread run's.
  state.counters["cpu_ms"] = state.iterations() > 0 ? 1000 * cpu / static_cast<double>(state.iterations()) : 0;
  state.SetLabel("App::frame, board drawn offscreen");
}

void BM_DrawingRun(benchmark::State& state) { drawingRun(state, 4); }
BENCHMARK(BM_DrawingRun)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(2);

void BM_DrawingRunOneThread(benchmark::State& state) { drawingRun(state, 1); }
BENCHMARK(BM_DrawingRunOneThread)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(2);

}  // namespace
}  // namespace glorp::bench
