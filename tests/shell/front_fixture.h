// Getting the real game to the splash and the title, frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "core/lvl_mgmt.h"
#include "shell/title.h"
#include "support/harness.h"

namespace glorp::test {

// The game booted on a display of that size.
inline HarnessOptions onDisplay(int w, int h) {
  HarnessOptions o;
  o.displayWidth = w;
  o.displayHeight = h;
  return o;
}

// Steps until the title controller exists (the splash room's first frame) and returns
// that frame: the splash's timings count from it.
inline std::uint64_t stepToSplash(Harness& h) {
  for (int i = 0; i < 10 && h.count("TitleMGMT") == 0; ++i) h.step();
  EXPECT_EQ(h.count("TitleMGMT"), 1);
  return h.frame();
}

// Steps until the title room is built and its fade-in is over, so buttons take presses.
inline void stepToTitle(Harness& h) {
  for (int i = 0; i < 500 && !(h.room() == "Roo_TitleMenu" && h.count("TitleBG") == 1); ++i) h.step();
  ASSERT_EQ(h.count("TitleBG"), 1);
  for (int i = 0; i < 30 && lvl() && lvl()->GameFader != 0; ++i) h.step();
  ASSERT_EQ(lvl()->GameFader, 0);
}

// A release press on the entity: down one frame, up the next.
inline void clickOn(Harness& h, const Entity& e, int button = kMouseLeft) {
  h.mouse(e.x, e.y);
  h.step();
  h.click(button);
}

}  // namespace glorp::test
