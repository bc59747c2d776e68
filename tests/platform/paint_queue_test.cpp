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

// A page takes its texels with its first picture. Plain shapes sample every page's white
// block: drawn while a group's page is still waiting for its first picture, a shape shows
// all the same, and the picture, once in, shows beside it.
TEST(PaintQueue, APageWaitingForItsFirstPictureStillShowsPlainShapes) {
  Gfx g{makeSoftwareBackend(64, 64, 1)};
  g.setPaintThreads(1);
  static std::atomic<bool> release{false}, started{false};
  SpriteDef held;
  held.name = "FirstOnItsPage";
  held.width = held.height = 8;
  held.group = "PageWaitsGroup";
  held.paint = [](Canvas& c, int) {
    started = true;
    while (!release) std::this_thread::yield();
    c.fillRect(0, 0, 8, 8, rgb(0, 0, 255));
  };
  const SpriteId id = Sprites::add(held);
  TextureGroups::fetch("PageWaitsGroup");
  while (!started) std::this_thread::yield();  // nothing is on the page yet

  auto pixel = [&](int x, int y) {
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(g.backend().readPixels(px, w, h));
    const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
    return rgb(p[0], p[1], p[2]);
  };
  g.beginFrame(0, 0, 64, 64);
  g.setColour(rgb(0, 255, 0));
  g.rect(4, 4, 20, 20);
  g.endFrame();
  EXPECT_FALSE(g.allPainted());
  EXPECT_EQ(pixel(12, 12), rgb(0, 255, 0));

  release = true;
  g.beginFrame(0, 0, 64, 64);
  g.setColour(rgb(0, 255, 0));
  g.rect(4, 4, 20, 20);
  g.sprite(id, 0, 40, 40);
  g.endFrame();
  EXPECT_EQ(pixel(12, 12), rgb(0, 255, 0));
  EXPECT_EQ(pixel(44, 44), rgb(0, 0, 255));
  g.finishPainting();
}

}  // namespace
}  // namespace glorp

namespace glorp {
namespace {

std::vector<std::uint8_t> shown(Gfx& g) {
  std::vector<std::uint8_t> px;
  int w = 0, h = 0;
  EXPECT_TRUE(g.backend().readPixels(px, w, h));
  return px;
}

void frameDrawing(Gfx& g, SpriteId s) {
  g.beginFrame(0, 0, 64, 64);
  if (s != kNoSprite) g.sprite(s, 0, 32, 32);
  g.endFrame();
}

// A group drawn in one room and not in the next is let go once that room has gone on a while
// without it (its page leaves the texture store); entering its room again brings it back
// painted as before, while the group the new room draws stays.
TEST(PaintQueue, AGroupNoRoomDrawsAnyMoreIsLetGoAndComesBackWithItsRoom) {
  Gfx g{makeSoftwareBackend(64, 64, 1)};
  g.setPaintThreads(2);
  auto picture = [](const char* name, const char* group, int colour) {
    SpriteDef d = centredSpriteDef(name, 20, 20, 2, group);
    d.paint = [colour](Canvas& c, int f) { c.fillCircle(10, 10, 8 - f, colour); };
    return Sprites::add(d);
  };
  const SpriteId titleArt = picture("LetGoTitlePicture", "LetGoTitleGroup", rgb(255, 0, 0));
  const SpriteId boardArt = picture("LetGoBoardPicture", "LetGoBoardGroup", rgb(0, 255, 0));
  TextureGroups::fetch("LetGoTitleGroup");
  TextureGroups::fetch("LetGoBoardGroup");
  RenderBackend& be = g.backend();

  g.roomStarted("LetGoTitle");
  frameDrawing(g, titleArt);
  const std::vector<std::uint8_t> before = shown(g);
  const int held = be.liveTextures();
  g.roomStarted("LetGoBoard");
  for (int i = 0; i < 60; ++i) frameDrawing(g, boardArt);
  EXPECT_EQ(be.liveTextures(), held) << "let go too soon";
  for (int i = 0; i < 100; ++i) frameDrawing(g, boardArt);
  EXPECT_EQ(be.liveTextures(), held - 1) << "the title's page is still held";

  g.roomStarted("LetGoTitle");
  EXPECT_EQ(be.liveTextures(), held) << "its room did not bring it back";
  frameDrawing(g, titleArt);
  EXPECT_TRUE(shown(g) == before);
  for (int i = 0; i < 200; ++i) frameDrawing(g, titleArt);
  EXPECT_EQ(be.liveTextures(), held - 1) << "the board's group is held in the title";
  g.roomStarted("LetGoBoard");
  EXPECT_EQ(be.liveTextures(), held);
  g.finishPainting();
}

}  // namespace
}  // namespace glorp
