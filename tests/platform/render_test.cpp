// The software renderer draws a known scene; a few pixels say whether it came out right.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/canvas.h"
#include "platform/gfx.h"
#include "platform/render_backend.h"
#include "support/temp_dir.h"

namespace glorp {
namespace {

struct Px {
  int r, g, b;
};

class Picture {
 public:
  explicit Picture(Gfx& g) { EXPECT_TRUE(g.backend().readPixels(px_, w_, h_)); }
  Px at(int x, int y) const {
    const std::uint8_t* p = px_.data() + (static_cast<std::size_t>(y) * w_ + x) * 4;
    return {p[0], p[1], p[2]};
  }
  int width() const { return w_; }

 private:
  std::vector<std::uint8_t> px_;
  int w_ = 0, h_ = 0;
};

#define EXPECT_PX(pic, x, y, R, G, B)                      \
  do {                                                     \
    Px p_ = (pic).at(x, y);                                \
    EXPECT_NEAR(p_.r, R, 3) << "at " << (x) << "," << (y); \
    EXPECT_NEAR(p_.g, G, 3) << "at " << (x) << "," << (y); \
    EXPECT_NEAR(p_.b, B, 3) << "at " << (x) << "," << (y); \
  } while (0)

// 40 x 20: red on the left half, blue on the right.
SpriteId flagSprite() {
  SpriteDef d;
  d.name = "render_test_flag";
  d.width = 40;
  d.height = 20;
  d.group = "render_test";
  d.paint = [](Canvas& c, int) {
    c.fillRect(0, 0, 20, 20, rgb(255, 0, 0));
    c.fillRect(20, 0, 20, 20, rgb(0, 0, 255));
  };
  return Sprites::add(d);
}

SpriteId whiteSprite() {
  SpriteDef d;
  d.name = "render_test_white";
  d.width = 16;
  d.height = 16;
  d.xorigin = 8;
  d.yorigin = 8;
  d.group = "render_test";
  d.paint = [](Canvas& c, int) { c.fillRect(0, 0, 16, 16, kWhite); };
  return Sprites::add(d);
}

// w x h, each frame one flat red, `step` brighter than the last from `base`: a pixel tells
// which frame was drawn.
SpriteId redFrames(const char* name, int w, int h, int frames, int base, int step) {
  SpriteDef d;
  d.name = name;
  d.width = w;
  d.height = h;
  d.frames = frames;
  d.group = "render_test";
  d.paint = [w, h, base, step](Canvas& c, int frame) { c.fillRect(0, 0, w, h, rgb(base + step * frame, 0, 0)); };
  return Sprites::add(d);
}

// The top-left of what is lit: where a block of text came out.
std::pair<int, int> litTopLeft(const Picture& p) {
  int x0 = 1 << 20, y0 = 1 << 20;
  for (int y = 0; y < 360; ++y)
    for (int x = 0; x < p.width(); ++x)
      if (p.at(x, y).r > 128) x0 = std::min(x0, x), y0 = std::min(y0, y);
  return {x0, y0};
}

class RenderTest : public ::testing::Test {
 protected:
  // One output pixel per room pixel keeps the expected positions plain.
  Gfx g{makeSoftwareBackend(640, 360)};
  void begin(double vx = 0, double vy = 0) { g.beginFrame(vx, vy, 640, 360); }
};

TEST_F(RenderTest, ColoursShapesAndSpritesLandWhereTheyShould) {
  SpriteId flag = flagSprite(), white = whiteSprite();
  begin();
  g.setColour(0x0000FF);  // red, as the game writes it
  g.rect(10, 10, 50, 50);
  g.setColour(kWhite);
  g.setAlpha(0.5);
  g.rect(60, 10, 100, 50);
  g.setAlpha(1);
  g.spriteExt(flag, 0, 100, 100, 1, 1, 0, kWhite, 1);
  g.spriteExt(flag, 0, 240, 100, -1, 1, 0, kWhite, 1);                // mirrored: extends to the left
  g.spriteExt(flag, 0, 300, 200, 1, 1, 90, kWhite, 1);                // turned a quarter counterclockwise
  g.spriteExt(white, 0, 400, 300, 2, 2, 0, rgb(0, 255, 0), 1);        // tinted green, centred origin
  g.spritePartExt(flag, 0, 0, 0, 20, 20, 500, 100, 1, 1, kWhite, 1);  // only the red half
  g.lineColour(20, 300, 220, 300, 8, rgb(255, 0, 0), rgb(0, 0, 255));
  g.setColour(rgb(255, 255, 0));
  g.circle(580, 300, 30);
  g.endFrame();

  Picture p(g);
  EXPECT_PX(p, 30, 30, 255, 0, 0);
  EXPECT_PX(p, 5, 5, 0, 0, 0);
  EXPECT_PX(p, 80, 30, 128, 128, 128);
  EXPECT_PX(p, 105, 110, 255, 0, 0);
  EXPECT_PX(p, 135, 110, 0, 0, 255);
  EXPECT_PX(p, 235, 110, 255, 0, 0);
  EXPECT_PX(p, 205, 110, 0, 0, 255);
  EXPECT_PX(p, 310, 195, 255, 0, 0);
  EXPECT_PX(p, 310, 165, 0, 0, 255);
  EXPECT_PX(p, 310, 205, 0, 0, 0);
  EXPECT_PX(p, 385, 300, 0, 255, 0);
  EXPECT_PX(p, 413, 300, 0, 255, 0);
  EXPECT_PX(p, 420, 300, 0, 0, 0);
  EXPECT_PX(p, 510, 110, 255, 0, 0);
  EXPECT_PX(p, 530, 110, 0, 0, 0);
  Px start = p.at(25, 300), end = p.at(215, 300);
  EXPECT_GT(start.r, 200);
  EXPECT_LT(start.b, 50);
  EXPECT_GT(end.b, 200);
  EXPECT_LT(end.r, 50);
  EXPECT_PX(p, 580, 300, 255, 255, 0);
  EXPECT_PX(p, 580, 265, 0, 0, 0);
}

// A line is as wide as asked, measured across it whichever way it runs: aim guides and
// trails run at any angle.
TEST_F(RenderTest, LinesAreTheirWidthAcrossThemWhicheverWayTheyRun) {
  struct Case {
    const char* what;
    double x1, y1, x2, y2;
    int ax, ay;   // one pixel along the perpendicular from the middle
    int in, out;  // how many of those to a pixel inside the edge and to one just past it
  } cases[] = {
      // Pixel centres 2.5 and 5.5 from the line when straight, 2.8 and 5.7 when diagonal.
      {"across", 100, 180, 300, 180, 0, 1, 2, 5},
      {"down", 320, 80, 320, 280, 1, 0, 2, 5},
      {"diagonal", 400, 80, 600, 280, 1, -1, 2, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    begin();
    g.setColour(kWhite);
    g.line(c.x1, c.y1, c.x2, c.y2, 8);
    g.endFrame();
    Picture p(g);
    const int mx = static_cast<int>((c.x1 + c.x2) / 2), my = static_cast<int>((c.y1 + c.y2) / 2);
    EXPECT_PX(p, mx, my, 255, 255, 255);
    EXPECT_PX(p, mx + c.ax * c.in, my + c.ay * c.in, 255, 255, 255);
    EXPECT_PX(p, mx - c.ax * c.in, my - c.ay * c.in, 255, 255, 255);
    EXPECT_PX(p, mx + c.ax * c.out, my + c.ay * c.out, 0, 0, 0);
    EXPECT_PX(p, mx - c.ax * (c.out + 1), my - c.ay * (c.out + 1), 0, 0, 0);
  }
}

// An outlined rectangle (a chest's glow, a notice's frame) is one pixel wide inside its edges
// on all four sides, and hollow.
TEST_F(RenderTest, AnOutlinedRectangleHasAllFourSidesAndNothingInside) {
  begin();
  g.setColour(kWhite);
  g.rect(50, 50, 150, 120, true);
  g.endFrame();
  Picture p(g);
  struct Side {
    const char* what;
    int x, y;    // a pixel of the side
    int dx, dy;  // towards the inside
  } sides[] = {
      {"top", 100, 50, 0, 1}, {"bottom", 100, 119, 0, -1}, {"left", 50, 85, 1, 0}, {"right", 149, 85, -1, 0}};
  for (const Side& s : sides) {
    SCOPED_TRACE(s.what);
    EXPECT_PX(p, s.x, s.y, 255, 255, 255);
    EXPECT_PX(p, s.x + 2 * s.dx, s.y + 2 * s.dy, 0, 0, 0);
    EXPECT_PX(p, s.x - 2 * s.dx, s.y - 2 * s.dy, 0, 0, 0);
  }
  EXPECT_PX(p, 100, 85, 0, 0, 0);
}

// A stretched sprite (a tooltip's backer, a full-screen picture) fills the box it is given,
// its width and its height each by their own scale.
TEST_F(RenderTest, AStretchedSpriteFillsItsBoxBothWays) {
  SpriteId flag = flagSprite();
  begin();
  g.spriteStretched(flag, 0, 100, 100, 80, 100, kWhite, 1);
  g.endFrame();
  Picture p(g);
  EXPECT_PX(p, 102, 102, 255, 0, 0);
  EXPECT_PX(p, 138, 197, 255, 0, 0);  // the red half's foot
  EXPECT_PX(p, 142, 197, 0, 0, 255);
  EXPECT_PX(p, 178, 197, 0, 0, 255);
  EXPECT_PX(p, 140, 203, 0, 0, 0);
  EXPECT_PX(p, 183, 150, 0, 0, 0);
}

// A frame number past the last, or below the first, wraps round the sprite's frames.
TEST_F(RenderTest, FrameNumbersWrapRoundTheSpritesFrames) {
  const SpriteId three = redFrames("render_test_three", 10, 10, 3, 60, 80);
  const struct {
    double frame;
    int shown;
  } cases[] = {{0, 0}, {2.9, 2}, {3, 0}, {7.5, 1}, {-1, 2}, {-0.5, 2}, {-4, 2}};
  begin();
  for (std::size_t k = 0; k < std::size(cases); ++k)
    g.spriteExt(three, cases[k].frame, 20 + 20 * static_cast<double>(k), 100, 1, 1, 0, kWhite, 1);
  g.endFrame();
  Picture p(g);
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    SCOPED_TRACE(cases[k].frame);
    EXPECT_PX(p, 25 + 20 * static_cast<int>(k), 105, 60 + 80 * cases[k].shown, 0, 0);
  }
}

// Glowing particles are drawn additively each by their own flag: whatever the last of them
// was, what is drawn after them blends as it did before.
TEST_F(RenderTest, AdditiveParticlesLeaveTheBlendAsTheyFoundIt) {
  SpriteId white = whiteSprite();
  begin();
  g.setColour(rgb(255, 0, 0));
  g.rect(100, 100, 140, 140);
  const Gfx::SpriteQuad spark{white, rgb(0, 255, 0), 0, 300, 300, 1, 1, 0, 1, true};
  g.spriteQuads(&spark, 1);
  EXPECT_FALSE(g.additive());
  g.setColour(rgb(0, 0, 255));
  g.rect(110, 110, 130, 130);  // over the red: covers it
  g.endFrame();
  Picture p(g);
  EXPECT_PX(p, 300, 300, 0, 255, 0);
  EXPECT_PX(p, 120, 120, 0, 0, 255);
}

// A region asked for past the sprite's edge is cut at the edge: nothing of the pictures packed
// beside it on the page shows.
TEST_F(RenderTest, ARegionPastTheSpritesEdgeStopsAtTheEdge) {
  SpriteId flag = flagSprite(), white = whiteSprite();
  begin();
  g.spriteExt(flag, 0, 0, 0, 1, 1, 0, kWhite, 1);  // placed side by side on the page
  g.spriteExt(white, 0, 600, 300, 1, 1, 0, kWhite, 1);
  g.endFrame();
  begin();
  g.spritePartExt(flag, 0, 20, 0, 40, 20, 300, 100, 1, 1, kWhite, 1);
  g.endFrame();
  Picture p(g);
  EXPECT_PX(p, 305, 105, 0, 0, 255);
  EXPECT_PX(p, 318, 105, 0, 0, 255);
  for (int x = 321; x < 345; x += 3) EXPECT_PX(p, x, 105, 0, 0, 0);
}

TEST_F(RenderTest, LaterDrawsCoverEarlierOnesWhateverTheBatching) {
  SpriteId white = whiteSprite();
  begin();
  for (int i = 0; i < 50; ++i) {
    double x = 20 + i * 12;
    g.spriteExt(white, 0, x, 100, 1, 1, 0, rgb(0, 0, 255), 1);  // blue
    g.setColour(rgb(255, 0, 0));
    g.rect(x - 4, 96, x + 4, 104);                                    // red over it
    g.spriteExt(white, 0, x, 100, 0.25, 0.25, 0, rgb(0, 255, 0), 1);  // green dot on top
  }
  g.setColour(kWhite);
  g.text(20, 200, "over the top");
  g.rect(10, 190, 30, 230);  // after the text: covers its first letter
  g.endFrame();
  Picture p(g);
  for (int i = 0; i < 50; i += 7) {
    int x = 20 + i * 12;
    EXPECT_PX(p, x, 100, 0, 255, 0);
    EXPECT_PX(p, x - 3, 100, 255, 0, 0);
    EXPECT_PX(p, x - 7, 100, 0, 0, 255);
  }
  // One atlas carries sprites and plain shapes: the whole row is a handful of batches.
  EXPECT_LE(g.backend().lastFrameBatches(), 4);
  EXPECT_PX(p, 25, 215, 255, 255, 255);
}

// A draw after text that overlaps it goes over it, though an earlier batch of the same page
// could have taken it: a panel opened over a label hides the label.
TEST_F(RenderTest, ADrawOverTextStaysOverItWhenAnEarlierBatchCouldTakeIt) {
  SpriteId white = whiteSprite();
  auto frame = [&](bool cover) {
    begin();
    g.setFont(0);
    g.spriteExt(white, 0, 500, 300, 1, 1, 0, kWhite, 1);  // a page batch before the text
    g.setColour(kWhite);
    g.text(20, 200, "HHHH");
    g.setColour(rgb(255, 0, 0));
    if (cover) g.rect(10, 190, 30 + g.textWidth("HHHH"), 210 + g.lineHeight());
    g.endFrame();
  };
  frame(false);
  Picture bare(g);
  int x = -1, y = -1;  // a pixel of the letters
  for (int py = 190; py < 260 && x < 0; ++py)
    for (int px = 10; px < 200 && x < 0; ++px)
      if (bare.at(px, py).r > 250) x = px, y = py;
  ASSERT_GE(x, 0);
  frame(true);
  Picture p(g);
  EXPECT_PX(p, x, y, 255, 0, 0);
}

TEST_F(RenderTest, TextIsDrawnInItsColourAndCached) {
  auto frame = [&] {
    begin();
    g.setFont(0);
    g.setColour(rgb(0, 255, 0));
    g.setHAlign(HAlign::Center);
    g.setVAlign(VAlign::Middle);
    g.text(320, 180, "HHHH");
    g.endFrame();
  };
  frame();
  EXPECT_GT(g.textRasterisedLastFrame(), 0);
  Picture p(g);
  // Strongly green pixels inside the text's box, none outside it.
  double w = g.textWidth("HHHH"), h = g.lineHeight();
  int inside = 0, outside = 0;
  for (int y = 0; y < 360; ++y)
    for (int x = 0; x < 640; ++x) {
      Px c = p.at(x, y);
      if (c.g < 128) continue;
      EXPECT_LT(c.r, 40);
      bool in = std::abs(x - 320) <= w / 2 + 1 && std::abs(y - 180) <= h / 2 + 1;
      (in ? inside : outside)++;
    }
  EXPECT_GT(inside, 100);
  EXPECT_EQ(outside, 0);

  frame();
  EXPECT_EQ(g.textRasterisedLastFrame(), 0);
}

// Counters drawn in a digit font: each digit shows its own frame, one sprite width after the
// last, and a character that is not a digit takes no room.
TEST_F(RenderTest, DigitFontsShowEachDigitsFrameSideBySide) {
  const int font = g.makeDigitFont(redFrames("render_test_digits", 10, 12, 10, 40, 20));
  begin();
  g.setColour(kWhite);
  g.setFont(font);
  g.text(100, 100, "10x5");
  g.endFrame();
  g.setFont(0);
  Picture p(g);
  const int shown[] = {1, 0, 5};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_PX(p, 105 + 10 * k, 106, 40 + 20 * shown[k], 0, 0);
  }
  EXPECT_PX(p, 135, 106, 0, 0, 0);
}

// Text and rich text hang from their point by the alignment: centred and right take half and
// all of the block's width, middle and bottom half and all of its height (every line of it).
TEST_F(RenderTest, TextBlocksHangFromTheirPointByTheAlignment) {
  g.setFont(0);
  const double w = g.textWidth("HH"), plainH = g.textHeight("HH\nHH");
  const double richH = g.richTextHeight("HH", -1);
  struct Case {
    HAlign ha;
    VAlign va;
    double dx, plainDy, richDy;  // from where the left, top block lies
  } cases[] = {
      {HAlign::Center, VAlign::Top, -std::floor(w / 2), 0, 0},
      {HAlign::Right, VAlign::Top, -w, 0, 0},
      {HAlign::Left, VAlign::Middle, 0, -plainH / 2, -richH / 2},
      {HAlign::Left, VAlign::Bottom, 0, -plainH, -richH},
  };
  auto drawn = [&](HAlign ha, VAlign va, bool rich) {
    begin();
    g.setColour(kWhite);
    g.setHAlign(ha);
    g.setVAlign(va);
    if (rich)
      g.richText(320, 180, "HH", -1);
    else
      g.text(320, 180, "HH\nHH");
    g.endFrame();
    g.setHAlign(HAlign::Left);
    g.setVAlign(VAlign::Top);
    return litTopLeft(Picture(g));
  };
  for (bool rich : {false, true}) {
    const auto [lx, ty] = drawn(HAlign::Left, VAlign::Top, rich);
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message()
                   << (rich ? "rich " : "plain ") << static_cast<int>(c.ha) << "/" << static_cast<int>(c.va));
      const auto [x, y] = drawn(c.ha, c.va, rich);
      EXPECT_NEAR(x - lx, c.dx, 1);
      EXPECT_NEAR(y - ty, rich ? c.richDy : c.plainDy, 1);
    }
  }
}

// A line drawn every frame keeps its texture however long it is shown: the score is not
// made again every ten seconds.
TEST_F(RenderTest, TextDrawnEveryFrameIsNeverMadeAgain) {
  int made = 0;
  for (int f = 0; f < 700; ++f) {
    begin();
    g.setFont(0);
    g.text(10, 10, "Score");
    g.endFrame();
    if (f > 0) made += g.textRasterisedLastFrame();
  }
  EXPECT_EQ(made, 0);
}

// A counter leaves a line at every value it shows: a line not drawn for ten seconds gives its
// texture back, and one drawn all along keeps it.
TEST_F(RenderTest, TextLinesNotDrawnForAWhileAreLetGo) {
  auto frame = [&](int value) {
    begin();
    g.setFont(0);
    g.text(10, 10, "Score");
    if (value >= 0) g.text(10, 60, std::to_string(value));
    g.endFrame();
  };
  frame(-1);
  const int base = g.backend().liveTextures();
  for (int v = 0; v < 50; ++v) frame(v);
  EXPECT_EQ(g.backend().liveTextures(), base + 50);
  int kept = 0;
  for (int f = 0; f < 700; ++f) {
    frame(-1);
    if (f == 500) kept = g.backend().liveTextures();
  }
  EXPECT_EQ(kept, base + 50) << "let go before ten seconds";
  EXPECT_EQ(g.backend().liveTextures(), base);
  EXPECT_EQ(g.textRasterisedLastFrame(), 0) << "the line drawn all along was made again";
  frame(7);
  EXPECT_EQ(g.textRasterisedLastFrame(), 1);
}

TEST_F(RenderTest, ViewMovesTheWorldButNotTheScreenLayer) {
  begin(100, 50);
  g.setColour(rgb(255, 0, 0));
  g.rect(110, 60, 130, 80);  // room position: shows at (10, 10)
  g.beginGuiPass();
  g.setGuiSize(1280, 720);  // twice the output: halves on screen
  g.setColour(rgb(0, 0, 255));
  g.rect(400, 400, 440, 440);
  g.endFrame();
  g.setGuiSize(1920, 1080);
  Picture p(g);
  EXPECT_PX(p, 20, 20, 255, 0, 0);
  EXPECT_PX(p, 120, 70, 0, 0, 0);
  EXPECT_PX(p, 210, 210, 0, 0, 255);
}

// The atlas packs sprites in shelves: one at its top edge, or at the left end of a shelf, must
// look as one anywhere else does (a bilinear read past the atlas's edge repeats the edge).
TEST_F(RenderTest, ASpriteLooksTheSameWhereverTheAtlasPutsIt) {
  auto square = [](const char* name, int w, int h) {
    SpriteDef d;
    d.name = name;
    d.width = w;
    d.height = h;
    d.group = "render_test";
    d.paint = [](Canvas& c, int) { c.fillRect(0, 0, c.width(), c.height(), kWhite); };
    return Sprites::add(d);
  };
  // Painted in this order: the first on the atlas's top shelf, the fillers fill that shelf,
  // and the last starts the next one.
  SpriteId first = square("render_test_sq_first", 12, 12), fill = square("render_test_sq_fill", 1010, 4),
           fill2 = square("render_test_sq_fill2", 1010, 4), next = square("render_test_sq_next", 12, 12),
           inner = square("render_test_sq_inner", 12, 12);
  begin();
  for (SpriteId s : {first, fill, fill2, next, inner}) g.spriteExt(s, 0, 0, 350, 0.01, 0.01, 0, kWhite, 1);
  g.endFrame();
  begin();
  // Scaled, so the edge pixels read half outside the image.
  g.spriteExt(first, 0, 100.3, 100.3, 1.7, 1.7, 0, kWhite, 1);
  g.spriteExt(next, 0, 200.3, 100.3, 1.7, 1.7, 0, kWhite, 1);
  g.spriteExt(inner, 0, 300.3, 100.3, 1.7, 1.7, 0, kWhite, 1);
  g.endFrame();
  Picture p(g);
  int lit = 0;
  for (int y = 96; y < 126; ++y)
    for (int x = 96; x < 126; ++x) {
      const Px a = p.at(x, y), b = p.at(x + 100, y), c = p.at(x + 200, y);
      lit += a.r > 0;
      ASSERT_TRUE(a.r == c.r && a.g == c.g && a.b == c.b) << "top shelf, at " << x << "," << y;
      ASSERT_TRUE(b.r == c.r && b.g == c.g && b.b == c.b) << "shelf's left end, at " << x + 100 << "," << y;
    }
  EXPECT_GT(lit, 300);
}

TEST_F(RenderTest, ScreenshotWritesThePicture) {
  begin();
  g.setColour(rgb(0, 0, 255));
  g.rect(0, 0, 640, 360);
  g.setColour(rgb(255, 0, 0));
  g.rect(0, 0, 10, 10);
  g.endFrame();
  test::TempDir dir;
  std::string path = dir.path() + "/shot.png";
  ASSERT_TRUE(g.savePng(path));
  SDL_Surface* s = IMG_Load(path.c_str());
  ASSERT_TRUE(s);
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->w, 640);
  EXPECT_EQ(c->h, 360);
  auto at = [&](int x, int y) { return static_cast<const std::uint8_t*>(c->pixels) + y * c->pitch + x * 4; };
  EXPECT_EQ(at(5, 5)[0], 255);
  EXPECT_EQ(at(5, 5)[2], 0);
  EXPECT_EQ(at(300, 300)[2], 255);
  EXPECT_EQ(at(300, 300)[3], 255);
  SDL_FreeSurface(c);
}

}  // namespace
}  // namespace glorp
