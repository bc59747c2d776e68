// Pictures painted on helper threads while frames go on.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/canvas.h"
#include "platform/gfx.h"
#include "platform/render_backend.h"
#include "platform/soft_render.h"
#include "platform/sprite.h"

namespace glorp {
namespace {

// One helper, held on the first picture of a group: a frame that draws the second one,
// still waiting behind it, shows it all the same, and does not wait for the held one.
TEST(PaintQueue, AFrameDrawnBeforeItsPictureIsPaintedStillShowsIt) {
  Gfx g{makeSoftwareBackend(64, 64, 1)};
  g.setPaintThreads(1);
  static std::atomic<bool> release{false}, started{false};
  SpriteDef held;
  held.name = "HeldBackPicture";
  held.width = held.height = 8;
  held.group = "HoldBackGroup";
  held.paint = [](Canvas& c, int) {
    started = true;
    while (!release) std::this_thread::yield();
    c.fillRect(0, 0, 8, 8, rgb(0, 0, 255));
  };
  Sprites::add(held);
  SpriteDef wanted = held;
  wanted.name = "WantedPicture";
  wanted.width = wanted.height = 16;
  wanted.paint = [](Canvas& c, int) { c.fillRect(0, 0, 16, 16, rgb(255, 0, 0)); };
  const SpriteId id = Sprites::add(wanted);

  TextureGroups::fetch("HoldBackGroup");
  while (!started) std::this_thread::yield();  // the helper holds the first picture
  g.beginFrame(0, 0, 64, 64);
  g.sprite(id, 0, 24, 24);
  g.endFrame();
  EXPECT_FALSE(g.allPainted());  // the held picture is still being painted

  std::vector<std::uint8_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(g.backend().readPixels(px, w, h));
  ASSERT_EQ(w, 64);
  for (int y : {25, 32, 39})
    for (int x : {25, 32, 39}) {
      const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
      EXPECT_EQ(p[0], 255) << x << "," << y;
      EXPECT_EQ(p[1], 0);
      EXPECT_EQ(p[2], 0);
    }
  release = true;
  g.finishPainting();
  EXPECT_TRUE(g.allPainted());
}

}  // namespace
}  // namespace glorp
