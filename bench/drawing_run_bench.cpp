// A drawing run: the real game booted offscreen, each frame stepped and drawn by our
// rasteriser held to 4 threads, as screenshot runs and drawing tests do. The board idles,
// then plays a shot. "cpu_per_wall" is the CPU time of the whole process over the wall time
// (target under 1.5): helpers that spin between frames show here.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>

#include "board/launcher.h"
#include "board/peg.h"
#include "core/game.h"
#include "platform/app.h"
#include "platform/input.h"
#include "platform/world.h"

namespace glorp::bench {
namespace {

double processCpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

void BM_DrawingRun(benchmark::State& state) {
  BootOptions o;
  o.mode = BootOptions::Mode::Offscreen;
  o.room = "Roo_Main";
  o.bootFirst = true;
  o.seed = 7;
  o.drawThreads = 4;
  const auto dir = std::filesystem::temp_directory_path() / "glorp-bench-drawing-save";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  o.saveDir = dir.string();
  App app(o);
  World& w = app.world();
  RawInput raw;
  for (int i = 0;
       i < 2000 && !(w.room() == "Roo_Main" && w.exists<GlorpLauncher>() && !w.exists<FakePegPar>()); ++i)
    app.frame(raw);
  app.frames(60, raw);
  if (w.room() != "Roo_Main") {
    state.SkipWithError("the board never came up");
    return;
  }
  const double cpu0 = processCpuSeconds();
  const auto wall0 = std::chrono::steady_clock::now();
  for (auto _ : state) app.frame(raw);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
  const double cpu = processCpuSeconds() - cpu0;
  state.counters["cpu_per_wall"] = wall > 0 ? cpu / wall : 0;
  state.SetLabel("App::frame, board drawn offscreen");
}
BENCHMARK(BM_DrawingRun)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(2);

}  // namespace
}  // namespace glorp::bench
