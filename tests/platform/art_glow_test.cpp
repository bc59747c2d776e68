// The glow painted alone on a fresh canvas comes out as the glow painted ring by ring.
#include <gtest/gtest.h>

#include "platform/art/glow.h"
#include "platform/art/kit.h"
#include "platform/canvas.h"

namespace glorp {
namespace {

TEST(ArtKit, AGlowPaintedAloneIsTheRingByRingGlow) {
  struct Case {
    int w, h, cx, cy;
    double r, alpha;
    int colour;
  } cases[] = {
      {200, 200, 100, 110, 80, 0.25, art::pal::kBlue},  // whole inside
      {200, 200, 100, 110, 82.77, 0.3, art::pal::kGreen},
      {90, 60, 20, 50, 37.5, 0.6, art::pal::kYellow},  // cut by three edges
      {40, 40, 0, 0, 12, 1, art::pal::kPink},          // a corner: one quarter shows
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.r);
    Canvas rings(k.w, k.h), alone(k.w, k.h);
    art::paintGlow(rings, k.cx, k.cy, k.r, k.colour, k.alpha);
    art::paintGlowAlone(alone, k.cx, k.cy, k.r, k.colour, k.alpha);
    EXPECT_EQ(alone.rgba(), rings.rgba());
    EXPECT_GT(alone.alphaAt(k.cx, k.cy), 0.1);
  }
}

}  // namespace
}  // namespace glorp
