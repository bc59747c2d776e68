// The game's own pictures as the painters make them: the integer blend against the double one
// it replaced.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/gfx.h"
#include "platform/render_backend.h"
#include "platform/rng.h"
#include "platform/world.h"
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

namespace glorp {
namespace {

// Every texture the offscreen game holds once all its pictures are painted, in texture order.
std::vector<std::vector<std::uint8_t>> textures(RenderBackend& be) {
  std::vector<std::vector<std::uint8_t>> out;
  const int live = be.liveTextures();
  for (TextureId t = 0; static_cast<int>(out.size()) < live && t < 100000; ++t) {
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    if (be.readTexture(t, px, w, h)) out.push_back(std::move(px));
  }
  return out;
}

struct Painted {
  std::vector<std::vector<std::uint8_t>> textures;
  std::string rng, cosmetic;
};

// The splash as a player sees it, until every group it asks for has loaded; then whatever is
// left painted, and the generators as they stand.
Painted bootAndPaint(int paintThreads) {
  TextureGroups::reset();  // loaded groups outlive a game
  test::HarnessOptions o;
  o.offscreen = true;
  o.paintThreads = paintThreads;
  test::Harness h(o);
  EXPECT_TRUE(h.stepUntil([] { return TextureGroups::queued().empty(); }, 200));
  h.step(2);
  Painted p;
  p.rng = h.world().rng().saveState();
  p.cosmetic = h.world().cosmeticRng().saveState();
  h.app().gfx().finishPainting();
  EXPECT_TRUE(h.app().gfx().allPainted());
  EXPECT_EQ(h.world().rng().saveState(), p.rng) << "painting drew from the game's generator";
  EXPECT_EQ(h.world().cosmeticRng().saveState(), p.cosmetic) << "painting drew from the cosmetic generator";
  p.textures = textures(h.app().gfx().backend());
  return p;
}

// Painted as each group loads on the caller, or on four helpers in whatever order they
// finish, the textures come out byte for byte the same, and neither generator moves.
TEST(Painting, TheWholeAtlasIsTheSameOnOneThreadAndOnFour) {
  const Painted one = bootAndPaint(0), four = bootAndPaint(4);
  ASSERT_GT(one.textures.size(), 2u);
  ASSERT_EQ(one.textures.size(), four.textures.size());
  for (std::size_t i = 0; i < one.textures.size(); ++i) EXPECT_TRUE(one.textures[i] == four.textures[i]) << i;
  EXPECT_EQ(one.rng, four.rng);
  EXPECT_EQ(one.cosmetic, four.cosmetic);
}

}  // namespace
}  // namespace glorp
