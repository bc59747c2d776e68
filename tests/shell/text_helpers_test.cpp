/*
 * Checks the text, line and pulse helpers by reading back the draw records they leave in a
 * recording Gfx, so no window or real backend is needed. The fixture wires a Gfx and a
 * frame-derived clock into a World and installs it as the global runtime, since the helpers take
 * no drawing target as an argument. Tests that draw several cases clear the records before each
 * one, so indexes start again at zero. Time moves only when a test ticks the clock.
 */
#include "core/text_helpers.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/clock.h"
#include "platform/gfx.h"
#include "platform/render_backend.h"
#include "platform/world.h"

namespace glorp {
namespace {

// A world with only a recording Gfx and a clock: the helpers draw through rt().
class TextHelpersTest : public ::testing::Test {
 protected:
  // Declared before world, so destroyed after it: the pointers world is given in SetUp stay valid
  // for its whole life.
  Gfx gfx{makeRecordingBackend()};
  Clock clock{Clock::Mode::FrameDerived};
  World world;
  SpriteId bar = kNoSprite;

  void SetUp() override {
    World::Backends b;
    b.gfx = &gfx;
    b.clock = &clock;
    world.setBackends(b);
    setRt(&world);
    SpriteDef d;
    d.name = "TestLineTile";
    d.width = 10;
    d.height = 4;
    bar = Sprites::add(d);
    gfx.setRecording(true);
    gfx.clearRecords();
  }
  // Runs before the fixture's members are destroyed, so the global runtime pointer never outlives
  // the world it points to.
  void TearDown() override { setRt(nullptr); }
  const std::vector<DrawRecord>& rec() { return gfx.records(); }
};

TEST_F(TextHelpersTest, OutlineDrawsEightOffsetsThenTheText) {
  gfx.setAlpha(0.5);
  OutlineText(100, 200, 0x112233, 0xFFEEDD, "Hi");
  // Order matters here: the eight one-pixel offsets come first and the unshifted text last, so
  // that it lies on top of its outline.
  const double want[9][2] = {{101, 201}, {99, 199}, {100, 201}, {101, 200}, {100, 199},
                             {99, 200},  {99, 201}, {101, 199}, {100, 200}};
  ASSERT_EQ(rec().size(), 9u);
  for (int i = 0; i < 9; ++i) {
    const DrawRecord& r = rec()[static_cast<std::size_t>(i)];
    EXPECT_EQ(r.kind, DrawRecord::Kind::Text);
    EXPECT_EQ(r.name, "Hi");
    EXPECT_DOUBLE_EQ(r.x, want[i][0]) << i;
    EXPECT_DOUBLE_EQ(r.y, want[i][1]) << i;
    EXPECT_EQ(r.colour, i < 8 ? 0x112233 : 0xFFEEDD) << i;
    EXPECT_EQ(r.outline, i < 8) << i;
    EXPECT_DOUBLE_EQ(r.alpha, 0.5);
    EXPECT_DOUBLE_EQ(r.xscale, 1);
  }
  EXPECT_EQ(gfx.colour(), 0xFFEEDD);  // the text colour stays set
}

TEST_F(TextHelpersTest, OutlineShrinksOnlyWhatIsTooWide) {
  const double w = gfx.textWidth("A rather long label");
  ASSERT_GT(w, 0);
  // A limit of -1 or 0 means no limit, and a text exactly as wide as the limit keeps its size.
  // Half the width gives w / 2 / w = 0.5 on both axes.
  struct Case {
    double maxWidth, scale;
  } cases[] = {{-1, 1}, {0, 1}, {w + 10, 1}, {w, 1}, {w / 2, 0.5}};
  for (const auto& c : cases) {
    gfx.clearRecords();
    OutlineText(50, 60, kBlack, kWhite, "A rather long label", c.maxWidth);
    ASSERT_EQ(rec().size(), 9u);
    for (const auto& r : rec()) {
      EXPECT_DOUBLE_EQ(r.xscale, c.scale) << c.maxWidth;
      EXPECT_DOUBLE_EQ(r.yscale, c.scale) << c.maxWidth;
    }
    EXPECT_DOUBLE_EQ(rec()[0].x, 51);  // one pixel, whatever the scale
    EXPECT_DOUBLE_EQ(WidthFitScale("A rather long label", c.maxWidth), c.scale) << c.maxWidth;
  }
}

TEST_F(TextHelpersTest, OutlineWrapsAndTakesNumbers) {
  OutlineText_ext(10, 10, kBlack, kWhite, 42, 28);
  ASSERT_EQ(rec().size(), 9u);
  EXPECT_EQ(rec()[8].name, "42");
  EXPECT_DOUBLE_EQ(rec()[8].sep, 28);
  // With no wrap width passed, the record shows the default of 9999.
  EXPECT_DOUBLE_EQ(rec()[8].wrapWidth, 9999);

  gfx.clearRecords();
  OutlineText_Ext(10, 10, kBlack, kWhite, 2.5, 20, 300);
  ASSERT_EQ(rec().size(), 9u);
  EXPECT_EQ(rec()[0].name, "2.5");
  EXPECT_DOUBLE_EQ(rec()[0].wrapWidth, 300);
}

TEST_F(TextHelpersTest, SpriteLineCutsTheLastCopy) {
  struct Tile {
    double x, y, width;  // width 0: a whole sprite
  };
  // A line of length 25 over a 10-wide sprite puts whole copies at 0 and 10, then a copy at 20 cut
  // to the remaining 5. The upward case has a negative y2 and angle 90, because y grows downwards.
  struct Case {
    double x2, y2;
    std::vector<Tile> tiles;
    double angle;
  } cases[] = {
      {25, 0, {{0, 0, 0}, {10, 0, 0}, {20, 0, 5}}, 0},  // two and a half widths
      {20, 0, {{0, 0, 0}, {10, 0, 0}}, 0},              // exactly two: nothing cut
      {4, 0, {{0, 0, 4}}, 0},                           // shorter than one sprite
      {0, -15, {{0, 0, 0}, {0, -10, 5}}, 90},           // straight up
      {0, 0, {}, 0},                                    // no length, nothing drawn
  };
  for (const auto& c : cases) {
    gfx.clearRecords();
    DrawSpriteLine(bar, 2, 0, 0, c.x2, c.y2, 0x00FF00, 0.7);
    ASSERT_EQ(rec().size(), c.tiles.size()) << c.x2 << "," << c.y2;
    for (std::size_t i = 0; i < c.tiles.size(); ++i) {
      const DrawRecord& r = rec()[i];
      EXPECT_NEAR(r.x, c.tiles[i].x, 1e-9);
      EXPECT_NEAR(r.y, c.tiles[i].y, 1e-9);
      EXPECT_NEAR(r.angle, c.angle, 1e-9);
      EXPECT_DOUBLE_EQ(r.frame, 2);
      EXPECT_EQ(r.colour, 0x00FF00);
      EXPECT_DOUBLE_EQ(r.alpha, 0.7);
      if (c.tiles[i].width > 0) {
        EXPECT_NEAR(r.x2, c.tiles[i].width, 1e-9);  // the cut copy's width, full height
        EXPECT_DOUBLE_EQ(r.y2, 4);
      } else {
        EXPECT_DOUBLE_EQ(r.x2, 0);
      }
    }
  }
}

TEST_F(TextHelpersTest, PulsateIsATriangleWave) {
  // With a period of 1 the value climbs to 1 at the half and falls back to 0 at the end. Times
  // past the period wrap, so 1.25 reads as 0.25, and -0.25 gives 0.5 too.
  const std::pair<double, double> cases[] = {{0, 0},   {0.25, 0.5}, {0.5, 1},    {0.75, 0.5},
                                             {1.0, 0}, {1.25, 0.5}, {-0.25, 0.5}};
  for (const auto& [t, want] : cases) EXPECT_NEAR(pulsateAlpha(1, t), want, 1e-9) << t;
  // The first argument is the period: 1 out of 4 is a quarter of the way, hence 0.5. A period of
  // zero yields 0.
  EXPECT_NEAR(pulsateAlpha(4, 1), 0.5, 1e-9);
  EXPECT_DOUBLE_EQ(pulsateAlpha(0, 1), 0);

  for (int i = 0; i < 15; ++i) clock.tick();  // 250 ms of game time
  // Without a time argument the helper reads the runtime's clock; 0.25 s of a 1 s period is
  // halfway up the rise.
  EXPECT_NEAR(pulsateAlpha(1), 0.5, 1e-9);
}

TEST_F(TextHelpersTest, HueGoesRoundEvery1020Ms) {
  // Red sits in the lowest byte of a colour value.
  EXPECT_EQ(cycleHueAt(0), 0x0000FF);  // red
  EXPECT_EQ(cycleHueAt(1020), cycleHueAt(0));
  EXPECT_EQ(cycleHueAt(300), cycleHueAt(1320));
  EXPECT_NE(cycleHueAt(300), cycleHueAt(0));
  // Holds because this test never ticks its clock, which is still at zero.
  EXPECT_EQ(cycleHue(), cycleHueAt(0));
}

}  // namespace
}  // namespace glorp
