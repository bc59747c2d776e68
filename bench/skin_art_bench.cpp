// Painting the skins' pictures, every frame of every ball, launcher and item skin once per
// iteration: per picture (a frame) it is set beside BM_PaintItemPictures.
#include <benchmark/benchmark.h>

#include <vector>

#include "meta/skins.h"
#include "paint_pictures.h"
#include "platform/canvas.h"
#include "platform/sprite.h"

namespace glorp::bench {

namespace {

// Argument: 0 every skin picture, 1 the balls, 2 the launchers, 3 the item skins.
std::vector<SpriteId> skinSprites(int which) {
  if (which == 0) return AllSkinPictures();
  std::vector<SpriteId> out;
  if (which == 3) {
    for (int s = 0; s < kItemSkins; ++s)
      for (int level = 0; level <= 1; ++level) out.push_back(GetItemSkinSprite(s, level));
    return out;
  }
  for (int i = 1; i < kBallSkins; ++i)
    out.push_back(GetGlorpCosmoSpr(BallSkins()[static_cast<std::size_t>(i)].code, which == 1 ? 0 : 1));
  return out;
}

void BM_PaintSkinPictures(benchmark::State& state) {
  paintEveryFrame(state, skinSprites(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_PaintSkinPictures)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace glorp::bench
