// 3,000 live particles, the load of a busy board: one frame of stepping (with the bursts
// that keep the count up) and one frame of drawing them through Gfx. Budget: step under
// 1 ms, draw under 2 ms. The draw is measured three ways: on SDL's software renderer (the
// offscreen back end, whose rasterising of every sprite's pixels dominates), on a back end
// that takes the triangles and fills nothing (what the particles and Gfx cost the CPU on an
// accelerated renderer), and on the recorder. Also the start-up cost of painting kit sprites.
#include <benchmark/benchmark.h>

#include "platform/art/kit.h"
#include "platform/canvas.h"
#include "platform/gfx.h"
#include "platform/particles.h"
#include "platform/render_backend.h"
#include "platform/rng.h"

namespace glorp::bench {
namespace {

constexpr int kLive = 3000;

// A mix like the board's: fireworks that slow and fade through three colours, falling
// crumbs, wiggling rings and sprite bursts.
struct Scene {
  Rng rng{99};
  Particles parts;
  ParticleSystemId sys;
  std::vector<ParticleTypeId> types;

  explicit Scene(Gfx* g) : parts(&rng, g), sys(parts.createSystem(295)) {
    ParticleType fw;
    fw.shape = ParticleShape::Spark;
    fw.sizeMin = 0.4, fw.sizeMax = 0.9, fw.sizeIncr = -0.005;
    fw.speedMin = 2, fw.speedMax = 8, fw.speedIncr = -0.1;
    fw.dirMin = 0, fw.dirMax = 359;
    fw.colours = {0xFFFFFF, 0x00FFFF, 0xFFFF00};
    fw.alphas = {1, 0.9, 0};
    fw.lifeMin = 40, fw.lifeMax = 90;
    types.push_back(parts.createType(fw));
    ParticleType crumb = fw;
    crumb.shape = ParticleShape::Square;
    crumb.sizeMin = 0.2, crumb.sizeMax = 0.35, crumb.sizeIncr = 0;
    crumb.gravity = 0.3;
    crumb.angMin = 0, crumb.angMax = 359, crumb.angIncr = 4;
    crumb.colourMode = ParticleType::ColourMode::Hsv;
    crumb.rMin = 0, crumb.rMax = 255, crumb.gMin = crumb.gMax = 255, crumb.bMin = crumb.bMax = 175;
    types.push_back(parts.createType(crumb));
    ParticleType ring = fw;
    ring.shape = ParticleShape::Ring;
    ring.sizeMin = 0.45, ring.sizeMax = 0.75, ring.sizeIncr = -0.004, ring.sizeWiggle = 0.05;
    ring.dirWiggle = 1;
    ring.additive = true;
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

void BM_ParticlesDrawSoftware(benchmark::State& state) { drawBench(state, makeSoftwareBackend(1920, 1080)); }
BENCHMARK(BM_ParticlesDrawSoftware)->Unit(benchmark::kMicrosecond);

// Takes the geometry and fills nothing.
class SubmitOnlyBackend : public RenderBackend {
 public:
  bool drawsPixels() const override { return true; }
  int outputWidth() const override { return 1920; }
  int outputHeight() const override { return 1080; }
  int maxTextureSize() const override { return 4096; }
  TextureId createTexture(int, int, const std::uint8_t*) override { return next_++; }
  void updateTexture(TextureId, int, int, int, int, const std::uint8_t*, int) override {}
  void destroyTexture(TextureId) override {}
  void beginFrame(int) override {}
  void setClip(const ClipRect&) override {}
  void drawTriangles(TextureId, BlendMode, const Vertex* v, int, const int*, int ni) override {
    benchmark::DoNotOptimize(v);
    triangles_ += ni / 3;
  }
  void endFrame() override {}
  bool readPixels(std::vector<std::uint8_t>&, int&, int&) override { return false; }

 private:
  TextureId next_ = 0;
  long triangles_ = 0;
};

void BM_ParticlesDrawSubmitOnly(benchmark::State& state) { drawBench(state, std::make_unique<SubmitOnlyBackend>()); }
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
