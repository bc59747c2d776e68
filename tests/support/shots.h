// For the tests that look at a screen as a player sees it: what can be pressed must stand
// whole in the view, and with the named environment variable set to a folder the frames are
// drawn for real and saved there to be looked at.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/entity.h"
#include "platform/world.h"
#include "support/harness.h"

namespace glorp::test {

// True when `folderVar` names a folder to save frames in.
inline bool shotsWanted(const char* folderVar) { return std::getenv(folderVar) != nullptr; }

// The last frame saved as <folder>/<name>.png, when a folder is named.
inline void shootIfWanted(Harness& h, const char* folderVar, const std::string& name) {
  if (const char* dir = std::getenv(folderVar)) {
    EXPECT_TRUE(h.app().screenshot(std::string(dir) + "/" + name + ".png"));
  }
}

// Both corners of the entity's box on the screen.
inline void expectWholeInView(const Harness& h, const Entity& e) {
  const Box b = rt().bbox(e);
  EXPECT_TRUE(h.onScreen(b.left, b.top) && h.onScreen(b.right, b.bottom))
      << e.cls().name << " " << b.left << "," << b.top << " " << b.right << "," << b.bottom;
}

}  // namespace glorp::test
