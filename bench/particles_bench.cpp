// 3,000 live particles, the load of a busy board: one frame of stepping (with the bursts
// that keep the count up) and one frame of drawing them through Gfx into 1920x1080. Budget:
// step under 1 ms, draw under 2 ms. The mix follows the board's bursts: additive fireworks
// sparks turned along their motion (19-38 px), smoke puffs that grow (22-46 px), tumbling
// stars (8-22 px) and crumbs (10-19 px), and additive wiggling rings (26-48 px), in equal
// numbers, spread over the screen. The draw is measured three ways: on the offscreen back
// end (our own rasteriser, whose filling of every sprite's pixels dominates), on a back end
// that takes the triangles and fills nothing (what the particles and Gfx cost the CPU on an
// accelerated renderer), and on the recorder. Also the start-up cost of painting kit sprites.
#include <benchmark/benchmark.h>

#include "platform/art/kit.h"
#include "platform/canvas.h"
#include "platform/gfx.h"
#include "platform/particles.h"
#include "platform/render_backend.h"
#include "platform/rng.h"
#include "platform/soft_render.h"
#include "submit_only_backend.h"

namespace glorp::bench {
namespace {

constexpr int kLive = 3000;

struct Scene {
  Rng rng{99};
  Particles parts;
  ParticleSystemId sys;
  std::vector<ParticleTypeId> types;

  explicit Scene(Gfx* g) : parts(&rng, g), sys(parts.createSystem(295)) {
    ParticleType fw;
    fw.shape = ParticleShape::Spark;
    fw.sizeMin = 0.3, fw.sizeMax = 0.6, fw.sizeIncr = -0.006;
    fw.speedMin = 6, fw.speedMax = 14, fw.speedIncr = -0.3;
    fw.dirMin = 0, fw.dirMax = 359;
    fw.angRelative = true;
    fw.gravity = 0.25;
    fw.colours = {0xFFFFFF, 0x00FFFF, 0xFFFF00};
    fw.alphas = {1, 0.8, 0};
    fw.additive = true;
    fw.lifeMin = 25, fw.lifeMax = 45;
    types.push_back(parts.createType(fw));

    ParticleType smoke;
    smoke.shape = ParticleShape::Smoke;
    smoke.sizeMin = 0.35, smoke.sizeMax = 0.6, smoke.sizeIncr = 0.004;
    smoke.speedMin = 1, smoke.speedMax = 4, smoke.speedIncr = -0.08;
    smoke.dirMin = 0, smoke.dirMax = 359;
    smoke.colours = {rgb(235, 235, 240), rgb(160, 160, 175)};
    smoke.alphas = {0.8, 0};
    smoke.lifeMin = 18, smoke.lifeMax = 30;
    types.push_back(parts.createType(smoke));

    ParticleType star;
    star.shape = ParticleShape::Star;
    star.sizeMin = 0.125, star.sizeMax = 0.35, star.sizeIncr = -0.004;
    star.speedMin = 4, star.speedMax = 10, star.speedIncr = -0.2;
    star.dirMin = 0, star.dirMax = 359;
    star.angMin = 0, star.angMax = 359, star.angIncr = 6;
    star.colourMode = ParticleType::ColourMode::Hsv;
    star.rMin = 0, star.rMax = 255, star.gMin = star.gMax = 200, star.bMin = star.bMax = 255;
    star.alphas = {1, 0};
    star.lifeMin = 30, star.lifeMax = 60;
    types.push_back(parts.createType(star));

    ParticleType crumb = star;
    crumb.shape = ParticleShape::Square;
    crumb.sizeMin = 0.15, crumb.sizeMax = 0.3, crumb.sizeIncr = 0;
    crumb.gravity = 0.3;
    crumb.angIncr = 4;
    crumb.rMin = 0, crumb.rMax = 255, crumb.gMin = crumb.gMax = 255, crumb.bMin = crumb.bMax = 175;
    crumb.alphas = {1, 0.9, 0};
    types.push_back(parts.createType(crumb));

    ParticleType ring;
    ring.shape = ParticleShape::Ring;
    ring.sizeMin = 0.45, ring.sizeMax = 0.75, ring.sizeIncr = -0.004, ring.sizeWiggle = 0.05;
    ring.speedMin = 2, ring.speedMax = 6, ring.speedIncr = -0.1;
    ring.dirMin = 0, ring.dirMax = 359, ring.dirWiggle = 1;
    ring.colours = {0xFFFFFF, 0xFFC060};
    ring.alphas = {0.9, 0};
    ring.additive = true;
    ring.lifeMin = 40, ring.lifeMax = 90;
    types.push_back(parts.createType(ring));
    topUp();
  }

  void topUp() {
    int missing = kLive - parts.liveCount(sys);
    int i = 0;
    while (missing > 0) {
      int n = std::min(missing, 20);
      parts.burst(sys, rng.randomRange(200, 1720), rng.randomRange(150, 930), types[i++ % types.size()], n);
      missing -= n;
    }
  }
};

void BM_ParticlesStep(benchmark::State& state) {
  Scene s(nullptr);
  for (int i = 0; i < 200; ++i) {  // into a steady state of ages
    s.parts.step();
    s.topUp();
  }
  for (auto _ : state) {
    s.parts.step();
    s.topUp();
  }
  state.counters["live"] = s.parts.liveCount();
}
BENCHMARK(BM_ParticlesStep)->Unit(benchmark::kMicrosecond);

void drawBench(benchmark::State& state, std::unique_ptr<RenderBackend> be) {
  art::registerKitSprites();
  Gfx g(std::move(be));
  g.setRecording(false);
  Scene s(&g);
  for (int i = 0; i < 60; ++i) {
    s.parts.step();
    s.topUp();
  }
  g.beginFrame(0, 0, 1920, 1080);  // the first frame paints the kit sprites into the atlas
  s.parts.drawSystem(s.sys);
  g.endFrame();
  for (auto _ : state) {
    g.beginFrame(0, 0, 1920, 1080);
    s.parts.drawSystem(s.sys);
    g.endFrame();
  }
  state.counters["live"] = s.parts.liveCount();
  state.counters["batches"] = g.backend().lastFrameBatches();
}

// Held to 4 threads, as the board benchmarks are, so the figures compare. The same particles
// are drawn again each time: the rasteriser must not keep the frame, or nothing is measured.
SoftPaths redrawn() {
  SoftPaths p;
  p.reuseFrame = false;
  return p;
}
void BM_ParticlesDrawSoftware(benchmark::State& state) {
  drawBench(state, makeSoftwareBackend(1920, 1080, 4, redrawn()));
}
BENCHMARK(BM_ParticlesDrawSoftware)->Unit(benchmark::kMicrosecond);

void BM_ParticlesDrawSubmitOnly(benchmark::State& state) {
  drawBench(state, std::make_unique<SubmitOnlyBackend>());
}
BENCHMARK(BM_ParticlesDrawSubmitOnly)->Unit(benchmark::kMicrosecond);

void BM_ParticlesDrawRecorder(benchmark::State& state) { drawBench(state, makeRecordingBackend(1920, 1080)); }
BENCHMARK(BM_ParticlesDrawRecorder)->Unit(benchmark::kMicrosecond);

// Start-up: a typical sprite of the kit, painted once per frame of a sheet.
void BM_PaintGlossyDisc(benchmark::State& state) {
  for (auto _ : state) {
    Canvas c(96, 96);
    art::paintGlossyDisc(c, 48, 46, 42, art::pal::kBlue);
    benchmark::DoNotOptimize(c.rgba().data());
  }
}
BENCHMARK(BM_PaintGlossyDisc)->Unit(benchmark::kMicrosecond);

void BM_PaintButtonWithLabel(benchmark::State& state) {
  for (auto _ : state) {
    Canvas c(220, 90);
    art::paintButton(c, 6, 6, 200, 70, art::pal::kGreen, art::ButtonState::Idle);
    art::paintOutlinedText(c, 106, art::buttonFaceCentreY(6, 70, art::ButtonState::Idle), "PLAY", 34,
                           art::pal::kText);
    benchmark::DoNotOptimize(c.rgba().data());
  }
}
BENCHMARK(BM_PaintButtonWithLabel)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace glorp::bench
