#include "platform/canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

#include "platform/art/kit.h"
#include "platform/render_backend.h"
#include "platform/sprite.h"

namespace glorp {
namespace {

int red(std::uint32_t p) { return p & 255; }
int green(std::uint32_t p) { return (p >> 8) & 255; }
int blue(std::uint32_t p) { return (p >> 16) & 255; }
// No mask is needed here: the shift is on an unsigned value, so only the top eight bits remain.
int alpha(std::uint32_t p) { return p >> 24; }

TEST(Canvas, RedIsTheLowByteAndComesFirstInMemory) {
  Canvas c(4, 4);
  // The colour argument carries no alpha byte. Without an explicit alpha the fill is opaque, which
  // is why 0x0000FF reads back as 0xFF0000FF.
  c.fillRect(0, 0, 4, 4, 0x0000FF);
  EXPECT_EQ(c.rgba()[0], 255);
  EXPECT_EQ(c.rgba()[1], 0);
  EXPECT_EQ(c.rgba()[2], 0);
  EXPECT_EQ(c.rgba()[3], 255);
  EXPECT_EQ(c.pixel(3, 3), 0xFF0000FFu);
  c.fillRect(0, 0, 4, 4, 0xFF0000);  // blue
  EXPECT_EQ(c.rgba()[2], 255);
  EXPECT_EQ(c.rgba()[0], 0);
}

TEST(Canvas, FillsCoverWholePixelsInsideAndPartOfEdgePixels) {
  struct Case {
    const char* what;
    void (*paint)(Canvas&);
    int x, y;
    int minA, maxA;
  } cases[] = {
      // Rectangle 2.5 wide: pixels 0 and 1 full, pixel 2 half, pixel 3 empty.
      {"rect inside", [](Canvas& c) { c.fillRect(0, 0, 2.5, 4, 0xFFFFFF); }, 1, 1, 255, 255},
      {"rect half pixel", [](Canvas& c) { c.fillRect(0, 0, 2.5, 4, 0xFFFFFF); }, 2, 1, 120, 135},
      {"rect outside", [](Canvas& c) { c.fillRect(0, 0, 2.5, 4, 0xFFFFFF); }, 3, 1, 0, 0},
      {"polygon half pixel",
       [](Canvas& c) {
         c.fillPolygon({0, 0, 2.5, 0, 2.5, 8, 0, 8}, 0xFFFFFF);
       },
       2, 3, 120, 135},
      {"polygon inside",
       [](Canvas& c) {
         c.fillPolygon({0, 0, 2.5, 0, 2.5, 8, 0, 8}, 0xFFFFFF);
       },
       0, 3, 255, 255},
      // The pixel centre (14.5, 10.5) lies on the circle of radius 4.5 about (10, 10.5).
      {"circle edge", [](Canvas& c) { c.fillCircle(10, 10.5, 4.5, 0xFFFFFF); }, 14, 10, 110, 145},
      {"circle centre", [](Canvas& c) { c.fillCircle(10, 10.5, 4.5, 0xFFFFFF); }, 10, 10, 255, 255},
      {"circle beyond", [](Canvas& c) { c.fillCircle(10, 10.5, 4.5, 0xFFFFFF); }, 16, 10, 0, 0},
      {"ring on its radius", [](Canvas& c) { c.strokeCircle(10, 10, 6, 2, 0xFFFFFF); }, 16, 9, 200, 255},
      {"ring hollow", [](Canvas& c) { c.strokeCircle(10, 10, 6, 2, 0xFFFFFF); }, 10, 10, 0, 0},
      {"round rect corner cut", [](Canvas& c) { c.fillRoundRect(0, 0, 16, 16, 6, 0xFFFFFF); }, 0, 0, 0, 10},
      {"round rect middle", [](Canvas& c) { c.fillRoundRect(0, 0, 16, 16, 6, 0xFFFFFF); }, 8, 0, 255, 255},
      {"line body", [](Canvas& c) { c.line(2, 10, 18, 10, 4, 0xFFFFFF); }, 10, 9, 255, 255},
      {"line past its cap", [](Canvas& c) { c.line(2, 10, 18, 10, 4, 0xFFFFFF); }, 10, 13, 0, 0},
      {"ellipse long axis", [](Canvas& c) { c.fillEllipse(10, 10, 8, 3, 0xFFFFFF); }, 16, 9, 255, 255},
      {"ellipse short axis", [](Canvas& c) { c.fillEllipse(10, 10, 8, 3, 0xFFFFFF); }, 10, 14, 0, 0},
      {"rect half row", [](Canvas& c) { c.fillRect(0, 0, 4, 2.5, 0xFFFFFF); }, 1, 2, 120, 135},
      {"rect of negative width", [](Canvas& c) { c.fillRect(4, 0, -2.5, 4, 0xFFFFFF); }, 2, 1, 255, 255},
      {"polygon half row",
       [](Canvas& c) {
         c.fillPolygon({0, 0, 8, 0, 8, 2.5, 0, 2.5}, 0xFFFFFF);
       },
       3, 2, 120, 135},
      // Off whole pixels a stroke's edge row is thinly covered: 2.2 from the line's middle, 0.3.
      {"line's thin edge row", [](Canvas& c) { c.line(2, 10.3, 18, 10.3, 4, 0xFFFFFF); }, 10, 12, 60, 95},
      {"round rect stroke on its edge", [](Canvas& c) { c.strokeRoundRect(2, 2, 16, 16, 4, 2, 0xFFFFFF); }, 2,
       10, 255, 255},
      {"round rect stroke past its width", [](Canvas& c) { c.strokeRoundRect(2, 2, 16, 16, 4, 2, 0xFFFFFF); },
       0, 10, 0, 0},
      {"wide ring's outer edge", [](Canvas& c) { c.strokeCircle(10, 10, 5, 6, 0xFFFFFF); }, 10, 17, 200, 255},
      // A closed triangle is stroked along its third side too, back to where it began.
      {"triangle's closing side",
       [](Canvas& c) {
         c.strokePolygon({4, 4, 16, 4, 4, 16}, 2, 0xFFFFFF);
       },
       3, 10, 200, 255},
  };
  for (const Case& k : cases) {
    Canvas c(20, 20);
    k.paint(c);
    int a = alpha(c.pixel(k.x, k.y));
    EXPECT_GE(a, k.minA) << k.what;
    EXPECT_LE(a, k.maxA) << k.what;
  }
}

TEST(Canvas, PolygonHolesAndWindingFollowTheNonZeroRule) {
  Canvas c(20, 20);
  std::vector<double> outer{2, 2, 18, 2, 18, 18, 2, 18};
  std::vector<double> hole{6, 6, 6, 14, 14, 14, 14, 6};  // wound the other way
  c.fillContours({outer, hole}, 0xFFFFFF);
  EXPECT_EQ(alpha(c.pixel(3, 3)), 255);
  EXPECT_EQ(alpha(c.pixel(10, 10)), 0);
  // Two contours wound alike overlap as one shape: the overlap is filled once, neither cut
  // out nor laid on twice.
  Canvas both(20, 20);
  both.fillContours({{2, 2, 12, 2, 12, 12, 2, 12}, {8, 8, 18, 8, 18, 18, 8, 18}}, 0xFFFFFF, 0.5);
  EXPECT_NEAR(alpha(both.pixel(4, 4)), 128, 1);
  EXPECT_EQ(alpha(both.pixel(10, 10)), alpha(both.pixel(4, 4)));
}

TEST(Canvas, GradientsRunFromTheirFirstColourToTheirSecond) {
  Canvas c(100, 100);
  c.fillRectVertical(0, 0, 10, 100, 0x0000FF, 0xFF0000);
  EXPECT_GE(red(c.pixel(5, 0)), 250);
  EXPECT_LE(blue(c.pixel(5, 0)), 5);
  EXPECT_GE(blue(c.pixel(5, 99)), 250);
  EXPECT_LE(red(c.pixel(5, 99)), 5);
  // Row 50 is sampled at its centre, 50.5 of 100 rows down, so red has fallen to 255 * (1 -
  // 0.505), about 126.
  EXPECT_NEAR(red(c.pixel(5, 50)), 126, 4);

  c.fillCircleRadial(60, 50, 30, 0xFFFFFF, 0x000000);
  EXPECT_GE(green(c.pixel(60, 50)), 245);
  // The centre of pixel 88 is 28.5 from the middle of a radius 30 circle, 95% of the way to black,
  // so green should be about 13.
  EXPECT_LE(green(c.pixel(88, 50)), 20);
  EXPECT_EQ(alpha(c.pixel(60, 50)), 255);

  c.fillEllipseVertical(50, 50, 10, 40, 0x00FF00, 0x0000FF);
  // The gradient spans the ellipse's own height, y = 10 to 90, not the canvas. Row 11 is 1.5 / 80
  // of the way down, leaving green near 250; row 88 is nearly all red.
  EXPECT_GE(green(c.pixel(50, 11)), 240);
  EXPECT_GE(red(c.pixel(50, 88)), 240);
}

// Every top-to-bottom gradient spans its own shape's height: the first colour at the top, the
// second at the bottom and halfway between them halfway down.
TEST(Canvas, VerticalGradientsSpanTheirShapesOwnHeight) {
  const struct {
    const char* what;
    void (*paint)(Canvas&);
  } cases[] = {
      {"rect", [](Canvas& c) { c.fillRectVertical(0, 0, 10, 100, 0x0000FF, 0xFF0000); }},
      {"round rect", [](Canvas& c) { c.fillRoundRectVertical(0, 0, 10, 100, 3, 0x0000FF, 0xFF0000); }},
      {"ellipse", [](Canvas& c) { c.fillEllipseVertical(5, 50, 5, 50, 0x0000FF, 0xFF0000); }},
      {"polygon",
       [](Canvas& c) {
         c.fillPolygonVertical({0, 0, 10, 0, 10, 100, 0, 100}, 0x0000FF, 0xFF0000);
       }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Canvas c(10, 100);
    k.paint(c);
    EXPECT_GE(red(c.pixel(5, 2)), 240);
    EXPECT_LE(blue(c.pixel(5, 2)), 15);
    EXPECT_GE(blue(c.pixel(5, 97)), 240);
    EXPECT_LE(red(c.pixel(5, 97)), 15);
    EXPECT_NEAR(red(c.pixel(5, 50)), 127, 6);
    EXPECT_NEAR(blue(c.pixel(5, 50)), 127, 6);
  }
}

TEST(Canvas, CompositesOverInStraightAlpha) {
  Canvas c(2, 2);
  c.fillRect(0, 0, 2, 2, 0xFFFFFF, 0.5);
  // Straight alpha: half-covered white stays white, it does not go grey.
  EXPECT_EQ(red(c.pixel(0, 0)), 255);
  EXPECT_NEAR(alpha(c.pixel(0, 0)), 128, 1);
  c.fillRect(0, 0, 2, 2, 0x0000FF, 0.5);  // red over it
  std::uint32_t p = c.pixel(0, 0);
  // Coverage combines as 0.5 + 0.5 * 0.5 = 0.75, or about 191. Green comes only from the white
  // beneath: its 255 * 0.25 share divided by 0.75 gives 85. Red is full in both layers, so it
  // stays 255.
  EXPECT_NEAR(alpha(p), 191, 1);
  EXPECT_EQ(red(p), 255);
  EXPECT_NEAR(green(p), 85, 1);
  c.fillRect(0, 0, 2, 2, 0x00FF00, 0);  // nothing at alpha 0
  EXPECT_EQ(c.pixel(0, 0), p);
}

// A glow lays one colour over itself again and again: the colour stays as it is, the alpha
// builds as "over" says, and a colour one channel away still mixes. Held to the double blend.
TEST(Canvas, OneColourOverItselfKeepsItsColourAndBuildsAlpha) {
  const struct {
    int under;
    double underAlpha;
    int over;
    double overAlpha;
  } cases[] = {{0x3264C8, 0.4, 0x3264C8, 0.3},  {0x3264C8, 1, 0x3264C8, 0.05}, {0x3264C8, 0.01, 0x3264C8, 0.9},
               {0x3264C8, 0.4, 0xFA64C8, 0.5},  {0x3264C8, 0.4, 0x3264C9, 0.5}, {0x3264C8, 1, 0x3200C8, 0.5},
               {0xFFFFFF, 0.2, 0xFFFFFF, 0.012}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.over);
    auto paint = [&] {
      Canvas c(1, 1);
      c.fillRect(0, 0, 1, 1, k.under, k.underAlpha);
      for (int i = 0; i < 3; ++i) c.fillRect(0, 0, 1, 1, k.over, k.overAlpha);
      return c.pixel(0, 0);
    };
    const std::uint32_t now = paint();
    std::uint32_t before;
    {
      Canvas::ReferenceBlending ref;
      before = paint();
    }
    EXPECT_EQ(alpha(now), alpha(before));
    for (int shift : {0, 8, 16}) EXPECT_NEAR(int(now >> shift & 255), int(before >> shift & 255), 1) << shift;
    if (k.under == k.over) {
      EXPECT_EQ(now & 0xFFFFFF, std::uint32_t(k.over));
    }
    double a = k.underAlpha;
    for (int i = 0; i < 3; ++i) a = k.overAlpha + a * (1 - k.overAlpha);
    EXPECT_NEAR(alpha(now), a * 255, 1.5);
  }
}

// Circles round one centre painted in one pass come out as fillCircle paints them one after
// another: largest first or not, over clear pixels and over paint, cut by the edges, in
// either blend.
TEST(Canvas, ConcentricCirclesAreTheCirclesOneByOne) {
  const struct {
    double cx, cy;
    std::vector<double> radii;
    double alpha;
    bool overPaint;
  } cases[] = {
      {20, 20, {15, 11.5, 8.25, 4, 1.5, 0.4}, 0.05, false},  // a glow's rings, largest first
      {20, 21.3, {15, 15, 9.7, 2}, 0.6, true},                 // over paint, a radius twice
      {3, 36, {6, 14, -9, 0, 3.5}, 0.3, false},                // out of order, one negative, one empty
      {20, 20, {30, 20, 10}, 1.4, true},                       // alpha past 1, bigger than the canvas
      {20, 20, {18, 12}, 0.0005, false},                       // too faint to show: colour, no alpha
  };
  for (bool reference : {false, true}) {
    for (const auto& k : cases) {
      SCOPED_TRACE(testing::Message() << k.cx << "," << k.cy << (reference ? " reference" : ""));
      std::optional<Canvas::ReferenceBlending> ref;
      if (reference) ref.emplace();
      Canvas once(40, 40);
      if (k.overPaint) {
        once.fillRect(5, 5, 22, 30, 0x3080F0, 0.7);
        once.fillCircle(28, 14, 9, 0xFF8020);
      }
      Canvas each = once;
      once.fillConcentricCircles(k.cx, k.cy, k.radii, 0x60E0A0, k.alpha);
      for (double r : k.radii) each.fillCircle(k.cx, k.cy, r, 0x60E0A0, k.alpha);
      EXPECT_EQ(once.rgba(), each.rgba());
      EXPECT_NE(once.pixel(int(k.cx), int(k.cy)) & 0xFFFFFF, 0u);
    }
  }
}

// The outline and the shadow are worked only round the silhouette: the same shape comes out
// the same on a canvas just big enough and on one with room to spare, and what lies clear far
// from it (a colour at no alpha) is cleared, as the effects clear everything under them.
TEST(Canvas, OutlineAndShadowAreTheSameOnATightAndARoomyCanvas) {
  const struct {
    double dx, dy, blur;
  } shadows[] = {{0, 6, 9}, {-5, 3, 4}, {7, -8, 12}, {2, 2, 0}};
  auto shape = [](Canvas& c, double x, double y) {
    c.fillRoundRect(x + 22, y + 20, 40, 26, 8, 0xF0F0F0);
    c.fillPolygon({x + 30, y + 44, x + 44, y + 44, x + 20, y + 58}, 0xF0F0F0);
    c.fillCircle(x + 70, y + 30, 5, 0x2040E0, 0.5);  // a translucent part apart from the rest
  };
  for (const auto& k : shadows) {
    SCOPED_TRACE(k.dy);
    Canvas tight(115, 98), roomy(260, 220);  // the tight one keeps 30 clear round the shape
    shape(tight, 10, 10);
    shape(roomy, 100, 80);
    roomy.fillRect(3, 3, 1, 1, 0xFF00FF, 1e-9);
    ASSERT_EQ(alpha(roomy.pixel(3, 3)), 0);
    ASSERT_NE(roomy.pixel(3, 3), 0u);
    for (Canvas* c : {&tight, &roomy}) {
      c->outlineSilhouette(6.5, 0x101020);
      c->dropShadow(k.dx, k.dy, k.blur, 0.45);
    }
    EXPECT_EQ(roomy.pixel(3, 3), 0u);
    int differ = 0, shown = 0;
    for (int y = 0; y < roomy.height(); ++y)
      for (int x = 0; x < roomy.width(); ++x) {
        const std::uint32_t p = roomy.pixel(x, y);
        shown += alpha(p) > 0;
        const bool inTight = x >= 90 && y >= 70 && x < 90 + 115 && y < 70 + 98;
        differ += p != (inTight ? tight.pixel(x - 90, y - 70) : 0u);
      }
    EXPECT_EQ(differ, 0);
    EXPECT_GT(shown, 2000);
  }
}

// With no offset a round shape's shadow spreads alike on every side, however far its blur
// reaches: mirrored left to right or top to bottom, no pixel moves by more than the rounding.
TEST(Canvas, AShadowWithNoOffsetSpreadsAlikeOnEverySide) {
  for (double blur : {4.0, 12.0, 30.0}) {
    SCOPED_TRACE(blur);
    Canvas c(161, 161);
    c.fillCircle(80.5, 80.5, 22, 0xF0F0F0);
    c.outlineSilhouette(5, 0x101020);
    c.dropShadow(0, 0, blur, 0.8);
    int worst = 0, reach = 0;
    for (int y = 0; y < 161; ++y)
      for (int x = 0; x < 161; ++x) {
        const int a = alpha(c.pixel(x, y));
        worst = std::max({worst, std::abs(a - alpha(c.pixel(160 - x, y))), std::abs(a - alpha(c.pixel(x, 160 - y)))});
        if (a > 0 && y == 80) reach = std::max(reach, std::abs(x - 80));
      }
    EXPECT_LE(worst, 1);
    EXPECT_GT(reach, 27 + blur / 2);  // past the outline, as far as the blur goes
  }
}

TEST(Canvas, ClipsEveryCallAtTheEdges) {
  // Shapes hanging over every side, far outside, huge or broken: nothing is written out of
  // bounds (the sanitiser watches) and what lands inside is painted.
  Canvas c(16, 12);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  c.fillCircle(0, 0, 6, 0xFFFFFF);
  c.fillRect(-50, 10, 200, 50, 0xFFFFFF);
  c.fillRoundRect(12, -4, 40, 8, 3, 0xFFFFFF);
  c.strokeCircle(16, 12, 5, 3, 0xFFFFFF);
  c.strokeEllipse(-3, 6, 5, 9, 2, 0xFFFFFF);
  c.fillEllipseVertical(20, 6, 6, 20, 0xFFFFFF, 0);
  c.fillPolygon({-10, -10, 30, -5, 5, 40}, 0xFFFFFF, 0.2);
  c.strokePolygon({-5, 5, 8, -9, 25, 6}, 3, 0xFFFFFF);
  c.line(-100, -100, 100, 100, 2, 0xFFFFFF);
  // With a radius this large the whole canvas lies near the centre of the gradient, so this call
  // alone covers both corners tested below.
  c.fillCircleRadial(8, 6, 1e6, 0xFFFFFF, 0);
  c.fillRect(1e9, 1e9, 10, 10, 0xFFFFFF);
  // A NaN coordinate makes ordinary comparisons false, so a bounds check written the wrong way
  // round would let it through.
  c.fillPolygon({nan, 0, 5, 5, 0, 5}, 0xFFFFFF);
  c.fillCircle(8, 6, -3, 0xFFFFFF);
  c.text(-20, -3, "1234567890", 30, 0xFFFFFF);
  c.dropShadow(30, -30, 8, 1);
  c.outlineSilhouette(4, 0);
  Canvas small(3, 3);
  small.fillRect(0, 0, 3, 3, 0xFFFFFF);
  // Only column 0 of rows 10 and 11 receives pixels from this copy, and the next one reaches only
  // column 15 of rows 0 and 1. Source and target must be clipped together.
  c.blit(small, -2, 10);
  c.blit(small, 15, -1);
  EXPECT_EQ(alpha(c.pixel(0, 0)), 255);
  EXPECT_EQ(alpha(c.pixel(15, 11)), 255);
  // Reading outside the canvas is allowed and gives 0, the same value as an untouched pixel.
  EXPECT_EQ(c.pixel(-1, 0), 0u);
  EXPECT_EQ(c.pixel(16, 0), 0u);
  // With no pixels at all, painting and the shadow pass must still return normally.
  Canvas empty(0, 0);
  empty.fillCircle(0, 0, 5, 0xFFFFFF);
  empty.dropShadow(1, 1, 2, 1);
  EXPECT_TRUE(empty.rgba().empty());
}

TEST(Canvas, ShadowGoesBeneathAndOutlineHugsTheSilhouette) {
  Canvas c(40, 40);
  c.fillCircle(20, 20, 8, 0x00FF00);
  // The outline goes on a copy so that the plain disc remains for comparison and for the shadow
  // test further down.
  Canvas outlined = c;
  outlined.outlineSilhouette(3, 0xFF0000);
  EXPECT_EQ(outlined.pixel(20, 20), c.pixel(20, 20));  // the fill stays on top
  std::uint32_t ring = outlined.pixel(29, 20);         // 1.5 px outside the edge
  EXPECT_GE(alpha(ring), 240);
  EXPECT_EQ(blue(ring), 255);
  EXPECT_EQ(alpha(outlined.pixel(33, 20)), 0);  // beyond the outline's width

  c.dropShadow(0, 6, 4, 0.8);
  EXPECT_EQ(c.pixel(20, 20), outlined.pixel(20, 20));
  std::uint32_t below = c.pixel(20, 31);  // under the disc, inside its shifted shadow
  EXPECT_GT(alpha(below), 60);
  // The shadow's strength of 0.8 caps its alpha at 204 where no disc covers it. The shifted shadow
  // reaches down to y = 34, and this pixel sits 3.5 px below the disc's edge at 28.
  EXPECT_LE(alpha(below), 205);
  EXPECT_EQ(red(below) + green(below) + blue(below), 0);
  EXPECT_EQ(alpha(c.pixel(20, 9)), 0);  // nothing above: the shadow is offset down
}

// Without blur a shadow is the silhouette moved, at exactly the alpha asked for.
TEST(Canvas, AnUnblurredShadowIsTheSilhouetteMovedAtItsAlpha) {
  for (double a : {1.0, 0.5}) {
    SCOPED_TRACE(a);
    Canvas c(20, 24);
    c.fillRect(4, 4, 8, 8, 0xFFFFFF);
    c.dropShadow(0, 6, 0, a);
    EXPECT_EQ(alpha(c.pixel(8, 17)), int(a * 255 + 0.5));  // the square's last row, moved down 6
    EXPECT_EQ(alpha(c.pixel(8, 18)), 0);
    EXPECT_EQ(c.pixel(8, 8), 0xFFFFFFFFu);
  }
}

// A silhouette one pixel row tall (a hairline on its own layer) is still one: outlined or
// shadowed, not wiped as if the layer were empty.
TEST(Canvas, ASilhouetteOneRowTallIsOutlinedAndShadowed) {
  for (bool shadow : {false, true}) {
    SCOPED_TRACE(shadow ? "shadow" : "outline");
    Canvas c(20, 20);
    c.fillRect(4, 10, 12, 1, 0xFFFFFF);
    if (shadow)
      c.dropShadow(0, 3, 0, 1);
    else
      c.outlineSilhouette(2, 0);
    EXPECT_EQ(c.pixel(10, 10), 0xFFFFFFFFu);
    EXPECT_EQ(alpha(c.pixel(10, shadow ? 13 : 9)), 255);
  }
}

TEST(Canvas, TextDrawsLegibleDigitsCentredOnTheirPoint) {
  Canvas c(120, 40);
  // A failed draw ends the test here, because the measurements below would have no glyphs to work
  // on.
  ASSERT_TRUE(c.text(60, 20, "808", 30, 0xFFFFFF)) << "DejaVu fonts missing";
  // The starting values are outside the canvas on the wrong side, so the first bright pixel
  // replaces all four. If none is found, maxX stays -1 and the assertion after the loop stops the
  // test.
  int minX = 999, maxX = -1, minY = 999, maxY = -1;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 120; ++x)
      if (alpha(c.pixel(x, y)) > 128) {
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
      }
  ASSERT_GE(maxX, 0);
  // The + 1 turns the last pixel's index into its far edge: columns 36 to 83 span 36 to 84, whose
  // middle is 60.
  EXPECT_NEAR((minX + maxX + 1) / 2.0, 60, 2);
  EXPECT_NEAR((minY + maxY + 1) / 2.0, 20, 2);
  EXPECT_NEAR(maxY - minY + 1, 22, 3);  // digit height of a 30 px face
  EXPECT_GT(Canvas::textWidth("8888", 30), Canvas::textWidth("88", 30));
}

// Left and right anchors put the text's first or last ink at the point; text running off the
// right edge is cut there, not carried on into the next row's left end.
TEST(Canvas, TextAnchorsAtItsEndsAndStopsAtTheRightEdge) {
  auto ink = [](const Canvas& c) {
    int minX = 999, maxX = -1;
    for (int y = 0; y < c.height(); ++y)
      for (int x = 0; x < c.width(); ++x)
        if (alpha(c.pixel(x, y)) > 128) minX = std::min(minX, x), maxX = std::max(maxX, x);
    return std::make_pair(minX, maxX + 1);
  };
  Canvas left(120, 40), right(120, 40);
  ASSERT_TRUE(left.text(20, 20, "808", 30, 0xFFFFFF, 1, Canvas::Face::SansBold, 0)) << "DejaVu fonts missing";
  right.text(100, 20, "808", 30, 0xFFFFFF, 1, Canvas::Face::SansBold, 2);
  EXPECT_NEAR(ink(left).first, 20, 4);
  EXPECT_NEAR(ink(right).second, 100, 4);
  EXPECT_GT(ink(left).second, 60);

  Canvas edge(60, 40);
  edge.text(60, 20, "808", 30, 0xFFFFFF);  // centred on the edge: half of it hangs off
  int shown = 0;
  for (int y = 0; y < 40; ++y) {
    EXPECT_EQ(edge.pixel(0, y), 0u) << y;
    shown += alpha(edge.pixel(58, y)) > 0;
  }
  EXPECT_GT(shown, 0);
}

// Paints every kit piece, checks the style's promises on each, and paints the sheet a
// person looks at (written when GLORP_ART_SHEET names a PNG path).
TEST(ArtKit, PiecesKeepTheHouseLook) {
  using namespace art;
  Canvas disc(64, 64);
  paintGlossyDisc(disc, 32, 32, 26, pal::kRed);
  std::uint32_t rim = disc.pixel(32 + 23, 32);  // in the outline band
  EXPECT_EQ(alpha(rim), 255);
  // The three channels are packed again without alpha, since luminance takes a plain colour.
  EXPECT_LT(luminance(red(rim) | green(rim) << 8 | blue(rim) << 16), 0.15);
  std::uint32_t body = disc.pixel(38, 40);
  EXPECT_GT(red(body), 150);
  EXPECT_LT(green(body), red(body) / 2);
  std::uint32_t shine = disc.pixel(22, 20);  // the gloss sits up and to the left
  EXPECT_GT(green(shine), green(body) + 40);
  // This pixel's centre is 28.5 below the middle of a ball of radius 26, so paint found here lies
  // outside the ball.
  EXPECT_GT(alpha(disc.pixel(32, 60)), 0);  // soft shadow below the ball
  EXPECT_EQ(alpha(disc.pixel(32, 2)), 0);   // but not above it

  // A number plate's text reads: strong contrast between the digits and the plate.
  Canvas plate(120, 50);
  paintNumberPlate(plate, 5, 5, 110, 40, "1,024");
  // Counts opaque pixels with a high green value inside the plate's rectangle; the digits must
  // supply more than 120 of them.
  int bright = 0;
  for (int y = 5; y < 45; ++y)
    for (int x = 5; x < 115; ++x) bright += green(plate.pixel(x, y)) > 230 && alpha(plate.pixel(x, y)) == 255;
  EXPECT_GT(bright, 120);
  // Text too wide for its plate shrinks to fit instead of spilling over.
  Canvas tight(80, 40);
  paintNumberPlate(tight, 10, 5, 60, 30, "999,999,999");
  for (int y = 0; y < 40; ++y) {
    // The plate spans x = 10 to 70, so columns 2 and 77 each leave a 7 px gap where no text may
    // appear.
    EXPECT_EQ(alpha(tight.pixel(2, y)), 0) << y;
    EXPECT_EQ(alpha(tight.pixel(77, y)), 0) << y;
  }

  auto t0 = std::chrono::steady_clock::now();
  Canvas sheet(1040, 640);
  sheet.fillRectVertical(0, 0, 1040, 640, pal::kBoard, pal::kBoardDeep);
  // Plain integers in the same layout as the hex colours, red in the low byte: 255 is red and
  // 65280 is green.
  const int pegs[] = {255, 1734143, 65535, 65280, 10079232, 16763955, 16724787, 16724889, 16718545, 0xFFFFFF};
  for (int i = 0; i < 10; ++i) paintGlossyDisc(sheet, 52 + i * 100, 52, 40, pegs[i]);
  for (int i = 0; i < 4; ++i) paintBlob(sheet, 52 + i * 100, 150, 40, pal::kGreen, i);
  paintStar(sheet, 452, 150, 40);
  paintHeart(sheet, 552, 150, 76);
  // Dividing by 8.0 keeps the fraction, giving 0, 0.125, 0.25 and 0.375; integer division would
  // paint four identical coins.
  for (int i = 0; i < 4; ++i) paintCoin(sheet, 640 + i * 70, 150, 28, i / 8.0);
  paintPanel(sheet, 20, 210, 360, 200);
  paintNumberPlate(sheet, 50, 240, 140, 56, "1,024");
  paintNumberPlate(sheet, 210, 240, 140, 56, "512B", pal::kGold, pal::kInk);
  paintOutlinedText(sheet, 200, 350, "Round 12", 46, pal::kGold);
  const ButtonState states[] = {ButtonState::Idle, ButtonState::Hover, ButtonState::Pressed,
                                ButtonState::Disabled};
  for (int i = 0; i < 4; ++i) {
    // Lays the four states out two by two: the remainder picks the column and integer division the
    // row, so i = 3 lands at (620, 310).
    double x = 400 + (i % 2) * 220, y = 220 + (i / 2) * 90;
    paintButton(sheet, x, y, 200, 70, pal::kGreen, states[i]);
    // The label's height comes from the button's state, so the text follows the face instead of
    // staying at the middle of the rectangle.
    paintOutlinedText(sheet, x + 100, buttonFaceCentreY(y, 70, states[i]), "PLAY", 34,
                      states[i] == ButtonState::Disabled ? pal::kTextDim : pal::kText);
  }
  paintArrow(sheet, 860, 230, 990, 300, 14, pal::kGold);
  paintGlow(sheet, 920, 360, 50, pal::kCyan);
  const Icon icons[] = {Icon::Pause, Icon::Play,  Icon::Close, Icon::Check, Icon::Gear,  Icon::Restart,
                        Icon::Lock,  Icon::Sound, Icon::Music, Icon::Plus,  Icon::Minus, Icon::Info};
  for (int i = 0; i < 12; ++i) paintIcon(sheet, icons[i], 50 + i * 80, 460, 60);
  for (int i = 0; i < 10; ++i) paintGlossyDisc(sheet, 52 + i * 100, 570, 42, hsv(i * 25, 200, 255));
  // The time is taken before any PNG is written, so file output does not count. It is recorded as
  // a property without a limit.
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  RecordProperty("sheet_ms", std::to_string(ms));
  // When the variable is unset getenv returns null, and the sheet is painted but not saved.
  if (const char* path = std::getenv("GLORP_ART_SHEET")) {
    EXPECT_TRUE(writePng(path, sheet.rgba().data(), sheet.width(), sheet.height()));
  }
}

// Greyed-out looks and the marks put on a colour: desaturated all the way a colour is the grey
// of its own brightness, and a mark is dark on a light colour and light on a dark one.
TEST(ArtKit, ColourHelpersGreyOutAndPickAReadableMark) {
  using namespace art;
  for (int c : {pal::kRed, pal::kGreen, pal::kGold}) {
    SCOPED_TRACE(c);
    const int grey = desaturate(c, 1);
    EXPECT_EQ(red(grey), green(grey));
    EXPECT_EQ(green(grey), blue(grey));
    EXPECT_NEAR(luminance(grey), luminance(c), 0.01);
    EXPECT_EQ(desaturate(c, 0), c);
  }
  EXPECT_EQ(readableOn(0xFFFFFF), pal::kInk);
  EXPECT_EQ(readableOn(pal::kInk), pal::kText);
}

// A five-pointed star stands on two points with one straight up, as the gold star and the
// star particle are drawn.
TEST(ArtKit, AStarHasAPointStraightUpAndANotchBelow) {
  Canvas c(64, 64);
  c.fillPolygon(art::starPoints(32.5, 32, 28, 0.42, 5), 0xFFFFFF);
  EXPECT_EQ(alpha(c.pixel(32, 9)), 255);  // 5 below the top point
  EXPECT_EQ(alpha(c.pixel(32, 55)), 0);   // between the two lower points
  EXPECT_EQ(alpha(c.pixel(32, 32)), 255);
}

// The gear icon is a wheel of teeth round a hole: the hole is cut, not filled.
TEST(ArtKit, TheGearIconHasItsHoleCut) {
  art::Look bare;  // no shadow to show through the hole
  bare.shadow = false;
  Canvas c(80, 80);
  art::paintIcon(c, art::Icon::Gear, 40, 40, 60, 0xFFFFFF, bare);
  EXPECT_EQ(alpha(c.pixel(40, 40)), 0);
  EXPECT_EQ(c.pixel(40, 28), 0xFFFFFFFFu);  // the ring between the hole and the teeth
}

// The kit's particle shapes turn and scale about their middle.
TEST(ArtKit, KitSpritesHaveTheirOriginAtTheirCentre) {
  art::registerKitSprites();
  for (const char* name : {"spr_kit_pixel", "spr_kit_disc", "spr_kit_coin"}) {
    SCOPED_TRACE(name);
    const SpriteDef& d = Sprites::def(Sprites::find(name));
    EXPECT_EQ(d.xorigin, d.width / 2.0);
    EXPECT_EQ(d.yorigin, d.height / 2.0);
  }
}

}  // namespace
}  // namespace glorp
