#include "shell/credits.h"

#include <gtest/gtest.h>

#include "shell/front_fixture.h"

namespace glorp {
namespace {

using test::Harness;

void toCredits(Harness& h) {
  test::stepToTitle(h);
  h.world().gotoRoom("Roo_Credits");
  h.step(2);
  ASSERT_EQ(h.count("DrawCredits"), 1);
}

TEST(Credits, ScrollTwoPixelsAFrameAndStartOverAboveTheWrap) {
  Harness h(test::onDisplay(1440, 1080));
  toCredits(h);
  const double y = h.field("DrawCredits", "BaseY");
  h.step(5);
  EXPECT_EQ(h.field("DrawCredits", "BaseY"), y - 10);
  EXPECT_EQ(h.field("DrawCredits", "BaseX"), 960);  // the middle of a 4:3 view
  EXPECT_TRUE(h.drewText("GoogleTest"));

  // Starting near the end saves scrolling the whole roll: two frames of 2 px take -2046 to -2050,
  // where it still stands, and the third frame puts it back at 1080 instead of -2052.
  h.setField("DrawCredits", "BaseY", -2046);
  h.step(2);
  EXPECT_EQ(h.field("DrawCredits", "BaseY"), -2050);  // at the mark, not past it
  h.step();
  EXPECT_EQ(h.field("DrawCredits", "BaseY"), 1080);
}

// Drawing only shows the roll: with no frame drawn it moves just the same.
TEST(Credits, TheRollMovesWhetherOrNotFramesAreDrawn) {
  for (bool draw : {true, false}) {
    SCOPED_TRACE(draw ? "drawn" : "not drawn");
    test::HarnessOptions opts = test::onDisplay(1440, 1080);
    opts.draw = draw;
    Harness h(opts);
    toCredits(h);
    const double y = h.field("DrawCredits", "BaseY");
    h.step(5);
    EXPECT_EQ(h.field("DrawCredits", "BaseY"), y - 10);
    EXPECT_EQ(h.field("DrawCredits", "BaseX"), 960);
  }
}

TEST(Credits, APressOrThePauseKeyGoesBack) {
  for (bool key : {false, true}) {
    SCOPED_TRACE(key ? "pause key" : "press");
    Harness h;
    toCredits(h);
    h.step(30);
    if (key)
      h.tapKey(vk::Escape);
    else
      h.click();
    h.step();
    EXPECT_EQ(h.room(), "Roo_TitleMenu");
  }
}

// The roll opens under the title's credits button: the second click of a double-click there
// leaves it rolling, and a press once it has settled still goes back.
TEST(Credits, ADoubleClickOnTheTitlesButtonKeepsTheRoll) {
  for (int gap : {0, 3, 6}) {
    SCOPED_TRACE(gap);
    Harness h;
    test::stepToTitle(h);
    Entity* credits = h.first("CreditsBtn");
    ASSERT_NE(credits, nullptr);
    h.mouseOn(*credits);
    h.step();
    h.click();
    h.step(gap);
    h.click();
    h.step(kNewButtonSettleFrames);
    EXPECT_EQ(h.room(), "Roo_Credits");
    h.click();
    h.step();
    EXPECT_EQ(h.room(), "Roo_TitleMenu");
  }
}

}  // namespace
}  // namespace glorp
