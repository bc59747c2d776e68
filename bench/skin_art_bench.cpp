// Painting the skins' pictures, every frame of every ball, launcher and item skin once per
// iteration: per picture (a frame) it is set beside BM_PaintItemPictures.
#include <benchmark/benchmark.h>

#include <vector>

#include "meta/skins.h"
#include "platform/canvas.h"
#include "platform/sprite.h"

namespace glorp::bench {

namespace {

void BM_PaintSkinPictures(benchmark::State& state) {
  const std::vector<SpriteId> ids = AllSkinPictures();
  double frames = 0;
  for (SpriteId id : ids) frames += Sprites::def(id).frames;
  for (auto _ : state) {
    for (SpriteId id : ids) {
      const SpriteDef& d = Sprites::def(id);
      for (int f = 0; f < d.frames; ++f) {
        Canvas c(d.width, d.height);
        d.paint(c, f);
        benchmark::DoNotOptimize(c.rgba().data());
      }
    }
  }
  state.counters["pictures"] = frames;
  state.counters["per_picture"] =
      benchmark::Counter(frames * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PaintSkinPictures)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace glorp::bench
