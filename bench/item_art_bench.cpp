// Painting the item pictures, as the pegs-and-items texture group does when it loads:
// every "spr_I_" sprite once per iteration.
#include <benchmark/benchmark.h>

#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "platform/sprite.h"

namespace glorp::bench {

namespace {

// Times the painting of frame 0 of the item sprites. The list is gathered once before the timed
// loop, so an iteration pays for a fresh canvas per picture and its paint, not for the search
// through the group.
std::vector<SpriteId> itemSprites() {
  std::vector<SpriteId> out;
  for (SpriteId id : Sprites::inGroup("TxGrp_PegsItems"))
    if (std::string_view(Sprites::def(id).name).rfind("spr_I_", 0) == 0) out.push_back(id);
  return out;
}

void BM_PaintItemPictures(benchmark::State& state) {
  const std::vector<SpriteId> ids = itemSprites();
  for (auto _ : state) {
    for (SpriteId id : ids) {
      const SpriteDef& d = Sprites::def(id);
      Canvas c(d.width, d.height);
      d.paint(c, 0);
      benchmark::DoNotOptimize(c.rgba().data());
    }
  }
  state.counters["pictures"] = static_cast<double>(ids.size());
  // Rate and invert together turn pictures painted into seconds per picture: 2,000 pictures in 2 s
  // is a rate of 1,000, shown as 1 ms.
  state.counters["per_picture"] = benchmark::Counter(static_cast<double>(ids.size()) * static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PaintItemPictures)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace glorp::bench
