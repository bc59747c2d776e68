// Painting a set of pictures, every frame of each, as the paint benches compare them.
#pragma once

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/canvas.h"
#include "platform/sprite.h"

namespace glorp::bench {

// Paints every frame of each sprite once per iteration; reports the pictures and the time
// each takes.
inline void paintEveryFrame(benchmark::State& state, const std::vector<SpriteId>& ids) {
  double pictures = 0;
  for (SpriteId id : ids) pictures += Sprites::def(id).frames;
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
  state.counters["pictures"] = pictures;
  state.counters["per_picture"] = benchmark::Counter(pictures * static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace glorp::bench
