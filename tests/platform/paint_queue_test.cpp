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
#include "support/harness.h"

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

// A picture of many frames (a door that opens) drawn before it is painted: the frame shows
// the frame it draws at once, while a helper is still held on a later one. The later frames
// come in from the helper, each as it was painted.
TEST(PaintQueue, AFrameWaitsOnlyForTheFrameOfAPictureItDraws) {
  Gfx g{makeSoftwareBackend(64, 64, 1)};
  g.setPaintThreads(1);
  static std::atomic<bool> release{false}, started{false};
  static const int kShades[3] = {rgb(255, 0, 0), rgb(0, 255, 0), rgb(0, 0, 255)};
  SpriteDef d;
  d.name = "OpeningDoorPicture";
  d.width = d.height = 16;
  d.frames = 3;
  d.group = "OpeningDoorGroup";
  d.paint = [](Canvas& c, int f) {
    if (f == 1) {
      started = true;
      while (!release) std::this_thread::yield();
    }
    c.fillRect(0, 0, 16, 16, kShades[f]);
  };
  const SpriteId id = Sprites::add(d);
  TextureGroups::fetch("OpeningDoorGroup");
  while (!started) std::this_thread::yield();  // the helper holds the second frame

  auto centre = [&] {
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(g.backend().readPixels(px, w, h));
    const std::uint8_t* p = &px[(static_cast<std::size_t>(32) * w + 32) * 4];
    return rgb(p[0], p[1], p[2]);
  };
  auto draw = [&](int f) {
    g.beginFrame(0, 0, 64, 64);
    g.sprite(id, f, 24, 24);
    g.endFrame();
  };
  draw(0);
  EXPECT_FALSE(g.allPainted());
  EXPECT_EQ(centre(), kShades[0]);

  release = true;
  for (int f : {2, 1, 0}) {
    draw(f);
    EXPECT_EQ(centre(), kShades[f]) << "frame " << f;
  }
  g.finishPainting();
  EXPECT_TRUE(g.allPainted());
}

// A frame of a picture put in its texture gives its painted pixels back then, not once the
// picture's last frame is in: a door's opening would otherwise hold all its frames twice.
TEST(PaintQueue, AFramePutInPlaceLetsItsPaintedPixelsGoAtOnce) {
  Gfx g{makeSoftwareBackend(64, 64, 1)};
  g.setPaintThreads(1);
  static std::atomic<bool> release, started;
  release = started = false;  // a repeated run starts as the first did
  SpriteDef d;
  d.name = "SlowOpeningPicture";
  d.width = d.height = 32;
  d.frames = 3;
  d.group = "SlowOpeningGroup";
  d.paint = [](Canvas& c, int f) {
    if (f == 1) {
      started = true;
      while (!release) std::this_thread::yield();
    }
    c.fillRect(0, 0, 32, 32, rgb(0, 255, 0));
  };
  const SpriteId id = Sprites::add(d);
  TextureGroups::fetch("SlowOpeningGroup");
  while (!started) std::this_thread::yield();  // frame 0 is painted, the helper holds frame 1
  EXPECT_EQ(g.paintedBytesHeld(), 32u * 32 * 4) << "frame 0 waits to be put in place";

  g.beginFrame(0, 0, 64, 64);
  g.sprite(id, 0, 16, 16);
  g.endFrame();
  EXPECT_FALSE(g.allPainted());
  EXPECT_EQ(g.paintedBytesHeld(), 0u) << "frame 0 is in its texture; frames 1 and 2 are not painted";

  release = true;
  g.finishPainting();
  EXPECT_TRUE(g.allPainted());
  EXPECT_EQ(g.paintedBytesHeld(), 0u);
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

// A group asked for while the room before stands is painted by the helpers and kept for the
// room to come: that room's first frame, and the first frame of each picture's later frames,
// paint nothing of their own. A picture of a group nobody asked for is painted as it is first
// drawn, and counted so; drawing it again costs nothing more.
TEST(PaintQueue, AGroupAskedForAheadIsPaintedBeforeTheRoomThatDrawsItStarts) {
  Gfx g{makeSoftwareBackend(64, 64, 1)};
  g.setPaintThreads(2);
  auto picture = [](const char* name, const char* group, int frames, int colour) {
    SpriteDef d = centredSpriteDef(name, 20, 20, frames, group);
    d.paint = [colour](Canvas& c, int f) { c.fillCircle(10, 10, 8 - f, colour); };
    return Sprites::add(d);
  };
  const SpriteId menuArt = picture("AheadMenuPicture", "AheadMenuGroup", 1, rgb(255, 0, 0));
  const SpriteId runArt = picture("AheadRunPicture", "AheadRunGroup", 3, rgb(0, 255, 0));
  const SpriteId lateArt = picture("AheadLatePicture", "AheadNobodysGroup", 1, rgb(0, 0, 255));
  TextureGroups::fetch("AheadMenuGroup");
  g.finishPainting();
  g.roomStarted("AheadMenu");
  frameDrawing(g, menuArt);
  const int start = g.picturesWaitedFor();
  TextureGroups::request("AheadRunGroup");
  for (int i = 0; i < 3; ++i) {
    TextureGroups::stepLoading();
    frameDrawing(g, menuArt);
  }
  g.finishPainting();  // the helpers' time while the menu stands
  EXPECT_TRUE(g.allPainted());

  const int held = g.backend().liveTextures();
  g.roomStarted("AheadRun");
  for (int f = 0; f < 3; ++f) {
    g.beginFrame(0, 0, 64, 64);
    g.sprite(runArt, f, 32, 32);
    g.endFrame();
  }
  EXPECT_EQ(g.picturesWaitedFor(), start) << "the room's first frames painted its pictures";
  EXPECT_EQ(g.backend().liveTextures(), held) << "the room's pictures took new textures as drawn";

  // A picture of no group asked for is painted when first drawn: the frame waits for it,
  // unless a helper that was handed it has just finished (a race the test can't pin down),
  // and it shows in that very frame. Drawn again, nothing waits.
  frameDrawing(g, lateArt);
  const int afterLate = g.picturesWaitedFor();
  EXPECT_LE(afterLate, start + 1);
  const std::vector<std::uint8_t> px = shown(g);
  const std::uint8_t* centre = &px[(32u * 64 + 32) * 4];
  EXPECT_EQ(centre[0], 0);
  EXPECT_EQ(centre[1], 0);
  EXPECT_EQ(centre[2], 255) << "the late picture shows in the frame that first draws it";
  frameDrawing(g, lateArt);
  EXPECT_EQ(g.picturesWaitedFor(), afterLate);
  g.finishPainting();
}

// A room passed through quickly (a board shown before a run starts) leaves the room before it
// holding what only that room drew: as the next room starts, what neither it nor the one
// before drew is let go at once; what the room passed through drew is kept a while, as ever.
TEST(PaintQueue, WhatNeitherTheRoomNorTheOneBeforeDrewGoesAsTheRoomStarts) {
  Gfx g{makeSoftwareBackend(64, 64, 1)};
  g.setPaintThreads(2);
  auto picture = [](const char* name, const char* group, int colour) {
    SpriteDef d = centredSpriteDef(name, 20, 20, 1, group);
    d.paint = [colour](Canvas& c, int) { c.fillCircle(10, 10, 8, colour); };
    return Sprites::add(d);
  };
  const SpriteId titleArt = picture("PassTitlePicture", "PassTitleGroup", rgb(255, 0, 0));
  const SpriteId passArt = picture("PassThroughPicture", "PassThroughGroup", rgb(0, 255, 0));
  const SpriteId runArt = picture("PassRunPicture", "PassRunGroup", rgb(0, 0, 255));
  for (const char* group : {"PassTitleGroup", "PassThroughGroup", "PassRunGroup"}) TextureGroups::fetch(group);
  RenderBackend& be = g.backend();

  g.roomStarted("PassTitle");
  frameDrawing(g, titleArt);
  g.roomStarted("PassThrough");
  for (int i = 0; i < 10; ++i) frameDrawing(g, passArt);
  const int held = be.liveTextures();
  g.roomStarted("PassRun");
  frameDrawing(g, runArt);
  EXPECT_EQ(be.liveTextures(), held - 1) << "the title's page is still held";
  for (int i = 0; i < 60; ++i) frameDrawing(g, runArt);
  EXPECT_EQ(be.liveTextures(), held - 1) << "the last room's page went too soon";
  for (int i = 0; i < 100; ++i) frameDrawing(g, runArt);
  EXPECT_EQ(be.liveTextures(), held - 2);
  g.finishPainting();
}

// A picture of many big frames drawn before its group loaded (a door's opening) takes pages
// of its own, shared with no other picture, so letting it go gives them back; drawn again it
// is painted again as before. A small picture of the group, on a shared page, is kept.
TEST(PaintQueue, APictureOfManyBigFramesGetsPagesOfItsOwnThatGoWhenItIsLetGo) {
  Gfx g{makeSoftwareBackend(64, 64, 1)};
  g.setPaintThreads(2);
  static const int kShades[4] = {rgb(255, 0, 0), rgb(0, 255, 0), rgb(0, 0, 255), rgb(255, 255, 0)};
  SpriteDef big;
  big.name = "OwnPagesDoor";
  big.width = big.height = 512;
  big.frames = 4;
  big.group = "OwnPagesGroup";
  big.paint = [](Canvas& c, int f) { c.fillRect(0, 0, 512, 512, kShades[f]); };
  const SpriteId door = Sprites::add(big);
  SpriteDef small = centredSpriteDef("OwnPagesButton", 20, 20, 1, "OwnPagesGroup");
  small.paint = [](Canvas& c, int) { c.fillRect(0, 0, 20, 20, rgb(255, 0, 255)); };
  const SpriteId button = Sprites::add(small);
  RenderBackend& be = g.backend();
  auto centre = [&] {
    const std::vector<std::uint8_t> px = shown(g);
    const std::uint8_t* p = &px[(static_cast<std::size_t>(32) * 64 + 32) * 4];
    return rgb(p[0], p[1], p[2]);
  };
  auto draw = [&](SpriteId s, int f) {
    g.beginFrame(0, 0, 64, 64);
    g.sprite(s, f, s == door ? 0 : 32, s == door ? 0 : 32);
    g.endFrame();
  };

  const int before = be.liveTextures();
  draw(button, 0);
  EXPECT_EQ(be.liveTextures(), before + 1);
  draw(door, 0);
  EXPECT_EQ(centre(), kShades[0]);
  EXPECT_GT(be.liveTextures(), before + 1);
  g.finishPainting();
  draw(door, 3);
  EXPECT_EQ(centre(), kShades[3]);

  EXPECT_FALSE(g.releaseSprite(button)) << "its page holds other pictures' places";
  EXPECT_TRUE(g.releaseSprite(door));
  EXPECT_EQ(be.liveTextures(), before + 1) << "the door's pages are still held";
  draw(button, 0);
  EXPECT_EQ(centre(), rgb(255, 0, 255));
  for (int f : {2, 0}) {
    draw(door, f);
    EXPECT_EQ(centre(), kShades[f]) << "frame " << f;
  }
  g.finishPainting();
}


// The texels a sprite's frames take once in place, with the pages they started; and each
// frame shown where it is drawn, in its own shade.
std::size_t pagesFor(Gfx& g, const std::vector<SpriteId>& ids, bool together) {
  const std::size_t before = g.pageBytes();
  if (together) {
    g.paintAhead(ids);
  } else {
    for (SpriteId s : ids) g.paintAhead(s);
  }
  g.finishPainting();
  return g.pageBytes() - before;
}

SpriteId shadedSprite(const std::string& name, int w, int h, int frames, const std::string& group) {
  SpriteDef d = centredSpriteDef(name, w, h, frames, group);
  d.paint = [](Canvas& c, int f) { c.fillRect(0, 0, c.width(), c.height(), rgb(40 + 50 * f, 200, 90)); };
  return Sprites::add(d);
}

void expectShades(Gfx& g, SpriteId s, int frames) {
  for (int f = 0; f < frames; ++f) {
    g.beginFrame(0, 0, 64, 64);
    g.sprite(s, f, 32, 32);
    g.endFrame();
    const std::vector<std::uint8_t> px = shown(g);
    const std::uint8_t* p = &px[(static_cast<std::size_t>(32) * 64 + 32) * 4];
    EXPECT_EQ(rgb(p[0], p[1], p[2]), rgb(40 + 50 * f, 200, 90)) << Sprites::def(s).name << " frame " << f;
  }
}

// A sprite with pages of its own (a door's opening) gets them laid out to its frames: four
// 512-texel frames take a page of about 1040 x 1040, not one a whole page wide.
TEST(PaintQueue, PagesKeptForOneSpriteTakeAboutTheTexelsOfItsFrames) {
  Gfx g{makeSoftwareBackend(64, 64, 1)};
  g.setPaintThreads(2);
  struct Case {
    const char* name;
    int w, h, frames;
  };
  for (const Case& c : {Case{"SnugPagesDoor", 512, 512, 4}, Case{"SnugPagesBar", 120, 400, 25},
                        Case{"SnugPagesSun", 400, 400, 8}}) {
    const SpriteId s = shadedSprite(c.name, c.w, c.h, c.frames, "SnugPagesGroup");
    const double frameBytes = 4.0 * c.w * c.h * c.frames;
    const double taken = static_cast<double>(pagesFor(g, {s}, false));
    EXPECT_LE(taken, 1.2 * frameBytes) << c.name;
    expectShades(g, s, c.frames);
    EXPECT_TRUE(g.releaseSprite(s)) << c.name << ": its pages are its own";
  }
}

// Pictures a screen shows together, painted ahead together, share pages cut down to them;
// one by one, each new page would be as wide as a page can be.
TEST(PaintQueue, PicturesPaintedAheadTogetherSharePagesCutDownToThem) {
  std::size_t taken[2] = {0, 0};
  for (int together = 0; together < 2; ++together) {
    Gfx g{makeSoftwareBackend(64, 64, 1)};
    g.setPaintThreads(2);
    const std::string group = together ? "TogetherGroup" : "OneByOneGroup";
    const std::vector<SpriteId> ids = {shadedSprite(group + "Tiles", 232, 217, 16, group),
                                       shadedSprite(group + "Backing", 692, 770, 1, group),
                                       shadedSprite(group + "Sign", 440, 110, 1, group),
                                       shadedSprite(group + "Button", 270, 92, 6, group),
                                       shadedSprite(group + "Border", 720, 798, 1, group),
                                       shadedSprite(group + "Chest", 200, 190, 8, group),
                                       shadedSprite(group + "Coin", 40, 40, 1, group)};
    taken[together] = pagesFor(g, ids, together != 0);
    const int before = g.picturesWaitedFor();
    for (SpriteId s : ids) expectShades(g, s, Sprites::def(s).frames);
    EXPECT_EQ(g.picturesWaitedFor(), before) << "a picture painted ahead was painted again as drawn";
  }
  EXPECT_LT(taken[1], taken[0] * 3 / 4) << "together " << taken[1] << " bytes, one by one " << taken[0];
}

// The helpers a game boots with are the ones asked for, none included (each group then
// painted in full as it loads); left to itself, the machine's count, never none.
TEST(PaintQueue, AGameBootsWithTheHelpersAskedForNoneIncluded) {
  for (const int asked : {0, 1, 3, -1}) {
    SCOPED_TRACE(asked);
    test::HarnessOptions o;
    o.offscreen = true;
    o.paintThreads = asked;
    test::Harness h(o);
    const int got = h.app().gfx().paintThreads();
    if (asked >= 0)
      EXPECT_EQ(got, asked);
    else
      EXPECT_GE(got, 1);
  }
}

}  // namespace
}  // namespace glorp
