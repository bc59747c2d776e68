// Getting the real game to the splash and the title, frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "core/lvl_mgmt.h"
#include "shell/title.h"
#include "support/harness.h"
#include "support/title_player.h"  // stepToTitle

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

// A release press on the entity: down one frame, up the next.
inline void clickOn(Harness& h, const Entity& e, int button = kMouseLeft) {
  h.mouse(e.x, e.y);
  h.step();
  h.click(button);
}

}  // namespace glorp::test
