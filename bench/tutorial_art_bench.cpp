// The painting of the first-run lesson's pictures, to set per picture beside
// BM_PaintItemPictures in the same run.
#include <benchmark/benchmark.h>

#include <vector>

#include "meta/tutorial_art.h"
#include "paint_pictures.h"

namespace glorp::bench {
namespace {

void BM_PaintTutorialPictures(benchmark::State& state) {
  using namespace tut_art;
  paintEveryFrame(state, {bubbleClick(), bubbleAlt(), bubblePlain(), bubbleSmall(), arrow(), smiley(), skipButton(),
                          pegIdle1(), pegMove(), pegIdle2()});
}
BENCHMARK(BM_PaintTutorialPictures)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace glorp::bench
