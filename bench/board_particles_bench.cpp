// The particle load of a real board, with the game's own particle types and images, on the
// offscreen rasteriser held to 4 threads at 1920x1080.
//
// Busy board: each frame the burst mix of a shot (50 pop puffs, 3 doublings, an explosion
// and the fire cues of 7 slots, spread over the frames of a shot) on top of 3,000 live
// particles. Board clear: the celebration after a 256-ball shot, about 13,500 live particles.
// Targets: busy board step < 0.3 ms, draw < 2 ms; board clear draw < 5 ms; the CPU time of
// the whole process while drawing under 1.5 x the wall time ("cpu_per_wall"). "cpu_ms" is
// that CPU per frame, to set beside the one-thread runs.
// Frames follow each other as in a run: a frame's fill goes on while the next frame's draws
// are made, so the time per frame is what a frame costs. "submit_ms" is the caller's draws,
// "end_ms" its end of the frame (waiting for the last fill, this one's prims, starting its fill).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>

#include "fx/particle_setup.h"
#include "platform/art/kit.h"
#include "platform/gfx.h"
#include "platform/particles.h"
#include "platform/render_backend.h"
#include "platform/rng.h"
#include "platform/soft_render.h"
#include "submit_only_backend.h"

namespace glorp::bench {
namespace {

constexpr int kThreads = 4;

struct Board {
  Rng rng{7};
  Particles parts;
  ParticleSystemId sys;
  std::vector<ParticleTypeId> ids;
  int frame = 0;

  explicit Board(Gfx* g) : parts(&rng, g), sys(parts.createSystem(295)) {
    for (int t = 0; t <= static_cast<int>(PT::ClayPrism); ++t)
      ids.push_back(parts.createType(partTypeDef(static_cast<PT>(t), 1.75)));
  }
  ParticleTypeId id(PT t) { return ids[static_cast<std::size_t>(t)]; }
  double rx() { return rng.randomRange(560, 1360); }
  double ry() { return rng.randomRange(200, 900); }
  void tint(PT t, int c) { parts.type(id(t)).colours = {c}; }

  // One frame of a busy shot: its bursts come a few at a time, as pops do.
  void shotFrame() {
    ++frame;
    parts.burst(sys, rx(), ry(), id(PT::Explode1), 15);  // a pop's puff
    if (frame % 2 == 0) {
      tint(PT::PegDelete, rgb(0, 255, 0));
      parts.burst(sys, rx(), ry(), id(PT::PegDelete), 20);
    }
    if (frame % 17 == 0) parts.burst(sys, rx(), ry(), id(PT::PegDouble), 24);
    if (frame % 50 == 0) parts.burst(sys, rx(), ry(), id(PT::SunExplode), 40);
    if (frame % 7 == 0) {
      parts.burst(sys, rng.randomRange(622, 1277), 60, id(PT::ForceTrigger), 20);
      tint(PT::ColFireworks, rgb(255, 230, 90));
      parts.burst(sys, rx(), ry(), id(PT::ColFireworks), 25);
    }
    parts.step();
  }
  void topUp(int live) {
    static const PT mix[] = {PT::ColFireworks, PT::Explode1, PT::PegDelete, PT::Impact, PT::SBallCol};
    int i = 0;
    while (parts.liveCount(sys) < live) parts.burst(sys, rx(), ry(), id(mix[i++ % 5]), 20);
  }
};

void BM_BusyBoardStep(benchmark::State& state) {
  Board b(nullptr);
  for (int i = 0; i < 120; ++i) b.shotFrame(), b.topUp(3000);
  for (auto _ : state) {
    b.shotFrame();
    b.topUp(3000);
  }
  state.counters["live"] = b.parts.liveCount();
}
BENCHMARK(BM_BusyBoardStep)->Unit(benchmark::kMicrosecond);

double processCpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// threads 0: the submit-only back end, so only the serial front end of the draw is timed.
void drawLoad(benchmark::State& state, int live, bool shot, int threads = kThreads) {
  art::registerKitSprites();
  // Each frame is drawn anew, as a moving board's are, though its particles stand still here.
  SoftPaths paths;
  paths.reuseFrame = false;
  Gfx g(threads > 0 ? makeSoftwareBackend(1920, 1080, threads, paths)
                    : std::make_unique<SubmitOnlyBackend>());
  g.setRecording(false);
  Board b(&g);
  // The load builds up over frames as on a board, its particles of every age: at their birth
  // size and alpha all at once they would be a load no board ever shows.
  for (int i = 0; i < 60; ++i) {
    if (shot)
      b.shotFrame();
    else
      b.parts.step();
    b.topUp(live);
  }
  g.beginFrame(0, 0, 1920, 1080);  // the first frame paints the images into the atlas
  b.parts.drawSystem(b.sys);
  g.endFrame();
  const double cpu0 = processCpuSeconds();
  const auto wall0 = std::chrono::steady_clock::now();
  // Submitting the draws runs on the caller's thread alone, beside the last frame's fill.
  double submit = 0, end = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    g.beginFrame(0, 0, 1920, 1080);
    b.parts.drawSystem(b.sys);
    const auto t1 = std::chrono::steady_clock::now();
    g.endFrame();
    const auto t2 = std::chrono::steady_clock::now();
    submit += std::chrono::duration<double>(t1 - t0).count();
    end += std::chrono::duration<double>(t2 - t1).count();
  }
  const double frames = std::max<double>(1, static_cast<double>(state.iterations()));
  state.counters["submit_ms"] = 1000 * submit / frames;
  state.counters["end_ms"] = 1000 * end / frames;
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
  state.counters["live"] = b.parts.liveCount();
  state.counters["batches"] = g.backend().lastFrameBatches();
  const double cpu = processCpuSeconds() - cpu0;
  state.counters["cpu_per_wall"] = wall > 0 ? cpu / wall : 0;
  // The whole process's CPU per frame: beside the one-thread figure it shows what the helpers
  // cost beyond the work itself.
  state.counters["cpu_ms"] = state.iterations() > 0 ? 1000 * cpu / static_cast<double>(state.iterations()) : 0;
}

void BM_BusyBoardDraw(benchmark::State& state) { drawLoad(state, 3000, true); }
BENCHMARK(BM_BusyBoardDraw)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_BoardClearDraw(benchmark::State& state) { drawLoad(state, 13480, false); }
BENCHMARK(BM_BoardClearDraw)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same on the caller's thread alone.
void BM_BusyBoardDrawOneThread(benchmark::State& state) { drawLoad(state, 3000, true, 1); }
BENCHMARK(BM_BusyBoardDrawOneThread)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_BoardClearDrawOneThread(benchmark::State& state) { drawLoad(state, 13480, false, 1); }
BENCHMARK(BM_BoardClearDrawOneThread)->Unit(benchmark::kMicrosecond)->UseRealTime();

// What the calling thread spends before the fill starts, which no helper thread shares.
void BM_BusyBoardSubmitOnly(benchmark::State& state) { drawLoad(state, 3000, true, 0); }
BENCHMARK(BM_BusyBoardSubmitOnly)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_BoardClearSubmitOnly(benchmark::State& state) { drawLoad(state, 13480, false, 0); }
BENCHMARK(BM_BoardClearSubmitOnly)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace glorp::bench
