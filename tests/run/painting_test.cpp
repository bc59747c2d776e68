// The game's own pictures as the painters make them: the integer blend against the double one
// it replaced.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/sprite.h"
#include "support/harness.h"

namespace glorp {
namespace {

std::vector<std::uint8_t> paintFrame(SpriteId id, int frame) {
  const SpriteDef& d = Sprites::def(id);
  Canvas c(std::max(1, d.width), std::max(1, d.height));
  if (d.paint) d.paint(c, frame);
  return c.rgba();
}

// Every registered picture's first frame (the last one too, for a sheet), painted both ways:
// no channel of any pixel moves by more than 1, and the blend did change pixels (else the two
// ways would be one and this would hold nothing).
TEST(Painting, IntegerBlendStaysWithinOneOfTheDoubleBlend) {
  test::HarnessOptions o;
  o.draw = false;
  test::Harness h(o);
  const int n = Sprites::count();
  ASSERT_GT(n, 400);
  int worst = 0;
  long changed = 0, pixels = 0;
  std::string worstName;
  for (SpriteId id = 0; id < n; ++id) {
    const SpriteDef& d = Sprites::def(id);
    // Big pictures (the backdrops, the title) only one in four: they are many pixels of the
    // same few calls.
    if (d.width * d.height > 400 * 400 && id % 4 != 0) continue;
    std::vector<int> frames = {0};
    if (d.frames > 1) frames.push_back(d.frames - 1);
    for (int f : frames) {
      const std::vector<std::uint8_t> now = paintFrame(id, f);
      std::vector<std::uint8_t> before;
      {
        Canvas::ReferenceBlending ref;
        before = paintFrame(id, f);
      }
      ASSERT_EQ(now.size(), before.size());
      for (std::size_t i = 0; i < now.size(); ++i) {
        const int diff = std::abs(int(now[i]) - int(before[i]));
        changed += diff != 0;
        if (diff > worst) worst = diff, worstName = d.name;
      }
      pixels += long(now.size() / 4);
    }
  }
  EXPECT_LE(worst, 1) << worstName;
  EXPECT_GT(changed, 0);
  EXPECT_GT(pixels, 1000000);
}

}  // namespace
}  // namespace glorp
