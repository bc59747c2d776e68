#include "platform/gfx.h"

#include <gtest/gtest.h>

#include "platform/render_backend.h"

namespace glorp {
namespace {

// Sets the origin to the centre and gives no paint function, as the records need only the
// definition.
SpriteId testSprite(const char* name, int w, int h, int frames = 1) {
  SpriteDef d;
  d.name = name;
  d.width = w;
  d.height = h;
  d.frames = frames;
  d.xorigin = w / 2.0;
  d.yorigin = h / 2.0;
  return Sprites::add(d);
}

TEST(GfxColour, RedLivesInTheLowByte) {
  EXPECT_EQ(rgb(255, 0, 0), 0x0000FF);
  EXPECT_EQ(rgb(0, 0, 255), 0xFF0000);
  EXPECT_EQ(colourRed(rgb(1, 2, 3)), 1);
  EXPECT_EQ(colourBlue(rgb(1, 2, 3)), 3);
  struct Case {
    double h, s, v;
    int want;
  } hsv[] = {{0, 255, 255, rgb(255, 0, 0)},
             {85, 255, 255, rgb(0, 255, 0)},
             {170, 255, 255, rgb(0, 0, 255)},
             {0, 0, 255, kWhite},
             {0, 0, 0, kBlack},
             // A fifth of the way into each sixth of the wheel: every sector mixes its own pair.
             {8.5, 255, 255, rgb(255, 51, 0)},
             {51, 255, 255, rgb(204, 255, 0)},
             {93.5, 255, 255, rgb(0, 255, 51)},
             {136, 255, 255, rgb(0, 204, 255)},
             {178.5, 255, 255, rgb(51, 0, 255)},
             {221, 255, 255, rgb(255, 0, 204)},
             {255, 255, 255, rgb(255, 0, 0)}};  // the wheel's end is its start
  for (const Case& c : hsv) EXPECT_EQ(makeColourHsv(c.h, c.s, c.v), c.want) << c.h;
  EXPECT_EQ(mergeColour(rgb(0, 0, 0), rgb(255, 100, 50), 0.5), rgb(128, 50, 25));
  EXPECT_EQ(mergeColour(rgb(10, 20, 30), rgb(255, 100, 50), 0), rgb(10, 20, 30));
}

TEST(GfxRecord, StatePersistsAndCallsAreRecordedPerFrame) {
  Gfx g(makeRecordingBackend());
  SpriteId s = testSprite("gfx_test_peg", 40, 40, 3);
  g.beginFrame(0, 0, 1920, 1080);
  g.setColour(rgb(255, 255, 102));
  g.setAlpha(0.5);
  g.setFont(6);
  g.setHAlign(HAlign::Center);
  g.text(100, 200, "Play");
  g.spriteExt(s, 2.7, 10, 20, -1, 2, 45, 0x00FF00, 0.25);
  // Adds no record itself, but marks those that follow as GUI.
  g.beginGuiPass();
  g.rect(0, 0, 1920, 1080);
  g.endFrame();

  const auto& r = g.records();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].kind, DrawRecord::Kind::Text);
  EXPECT_EQ(r[0].name, "Play");
  EXPECT_EQ(r[0].colour, rgb(255, 255, 102));
  EXPECT_EQ(r[0].alpha, 0.5);
  EXPECT_EQ(r[0].font, 6);
  EXPECT_EQ(r[0].halign, HAlign::Center);
  EXPECT_FALSE(r[0].gui);
  EXPECT_EQ(r[1].kind, DrawRecord::Kind::Sprite);
  EXPECT_EQ(r[1].name, "gfx_test_peg");
  EXPECT_EQ(r[1].xscale, -1);
  EXPECT_EQ(r[1].angle, 45);
  EXPECT_EQ(r[1].colour, 0x00FF00);  // the blend given, not the state colour
  EXPECT_EQ(r[1].alpha, 0.25);
  EXPECT_EQ(r[2].kind, DrawRecord::Kind::Rect);
  EXPECT_TRUE(r[2].gui);

  // A new frame starts an empty record; the state carries over.
  g.beginFrame(0, 0, 1920, 1080);
  EXPECT_TRUE(g.records().empty());
  g.text(0, 0, "again");
  EXPECT_EQ(g.records()[0].colour, rgb(255, 255, 102));
  EXPECT_EQ(g.records()[0].font, 6);
  g.endFrame();
}

TEST(GfxRecord, ShakeMovesOnlyItsLayer) {
  Gfx g(makeRecordingBackend());
  g.setShake("ScreenShake", 10, 10);
  double maxOffset = 0;
  // A single frame's offset may be small, so the largest over 30 frames shows that the layer moves
  // at all.
  for (int f = 0; f < 30; ++f) {
    g.beginFrame(0, 0, 1920, 1080);
    g.setDrawingLayer("ScreenShake");
    g.circle(500, 500, 10);
    g.setDrawingLayer("Buttons");
    g.circle(500, 500, 10);
    g.beginGuiPass();
    g.circle(500, 500, 10);
    g.endFrame();
    const auto& r = g.records();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_LE(std::abs(r[0].x - 500), 10);
    EXPECT_LE(std::abs(r[0].y - 500), 10);
    maxOffset = std::max(maxOffset, std::abs(r[0].x - 500) + std::abs(r[0].y - 500));
    EXPECT_EQ(r[0].layer, "ScreenShake");
    EXPECT_EQ(r[1].x, 500);
    EXPECT_EQ(r[2].x, 500);
  }
  EXPECT_GT(maxOffset, 3);

  g.setShake("ScreenShake", 0, 0);
  g.beginFrame(0, 0, 1920, 1080);
  g.setDrawingLayer("ScreenShake");
  g.circle(500, 500, 10);
  EXPECT_EQ(g.records()[0].x, 500);
  g.endFrame();
}

// The game-over shake starts still and is raised frame by frame: a layer's shake takes each
// new speed as well as each new strength.
TEST(GfxRecord, AShakeSetAgainTakesItsNewSpeed) {
  Gfx g(makeRecordingBackend());
  g.setShake("ScreenShake", 0, 0);
  g.setShake("ScreenShake", 10, 10);
  double maxDx = 0;
  for (int f = 0; f < 30; ++f) {
    g.beginFrame(0, 0, 1920, 1080);
    g.setDrawingLayer("ScreenShake");
    g.circle(500, 500, 10);
    g.endFrame();
    maxDx = std::max(maxDx, std::abs(g.records()[0].x - 500));
  }
  EXPECT_GT(maxDx, 3);
}

// Screen-pass draws never shake and belong to no layer, even straight after the shaking
// layer or when a draw there names it.
TEST(GfxRecord, TheScreenPassNeitherShakesNorTakesALayer) {
  Gfx g(makeRecordingBackend());
  g.setShake("ScreenShake", 10, 10);
  double shaken = 0;
  for (int f = 0; f < 20; ++f) {
    g.beginFrame(0, 0, 1920, 1080);
    g.setDrawingLayer("ScreenShake");
    g.circle(500, 500, 10);
    g.beginGuiPass();
    g.circle(500, 500, 10);
    g.setDrawingLayer("ScreenShake");
    g.circle(500, 500, 10);
    g.endFrame();
    const auto& r = g.records();
    ASSERT_EQ(r.size(), 3u);
    shaken = std::max(shaken, std::abs(r[0].x - 500) + std::abs(r[0].y - 500));
    for (std::size_t i = 1; i < 3; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(r[i].x, 500);
      EXPECT_EQ(r[i].y, 500);
      EXPECT_EQ(r[i].layer, "");
    }
  }
  EXPECT_GT(shaken, 3);
}

TEST(GfxDigits, DigitFontsAdvanceBySpriteWidth) {
  Gfx g(makeRecordingBackend());
  SpriteId digits = testSprite("gfx_test_digits", 18, 30, 10);
  int f = g.makeDigitFont(digits);
  EXPECT_GE(f, Gfx::kFirstDigitFont);
  EXPECT_EQ(g.makeDigitFont(digits), f);
  g.setFont(f);
  EXPECT_EQ(g.textWidth("1234"), 4 * 18);
  EXPECT_EQ(g.textWidth("x12"), 2 * 18);  // only digits have glyphs
  EXPECT_EQ(g.textWidth("100"), 3 * 18);  // a nought is a digit too
  EXPECT_EQ(g.lineHeight(), 30);
  EXPECT_EQ(g.textHeight("1\n2"), 60);
}

TEST(GfxView, PointsMapThroughTheLetterbox) {
  // A 4:3 view shown on a 16:9 output: bars of 240 each side.
  Gfx g(makeRecordingBackend(1920, 1080));
  g.beginFrame(240, 0, 1440, 1080);
  double rx, ry, gx, gy;
  // The scale is 1 here, so the bar's 240 and the view's left edge at 240 cancel out.
  g.outputToRoom(240, 0, rx, ry);
  EXPECT_DOUBLE_EQ(rx, 240);
  EXPECT_DOUBLE_EQ(ry, 0);
  g.outputToRoom(960, 540, rx, ry);
  EXPECT_DOUBLE_EQ(rx, 960);
  EXPECT_DOUBLE_EQ(ry, 540);
  // 1680 is 1440 past the left bar, the full picture width, so it maps to the full GUI width: 1440
  // / 1440 * 1920 = 1920.
  g.outputToGui(1680, 1080, gx, gy);  // the right edge of the picture
  EXPECT_DOUBLE_EQ(gx, 1920);
  EXPECT_DOUBLE_EQ(gy, 1080);
  g.endFrame();

  // Half-size output of the full view.
  g.backend().resizeOutput(960, 540);
  g.beginFrame(0, 0, 1920, 1080);
  // The output is half the view, so each coordinate doubles: 480 to 960 and 270 to 540.
  g.outputToRoom(480, 270, rx, ry);
  EXPECT_DOUBLE_EQ(rx, 960);
  EXPECT_DOUBLE_EQ(ry, 540);
  g.endFrame();
}

}  // namespace
}  // namespace glorp
