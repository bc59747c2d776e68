// The game booted for real and taken to the title room, with the settings overlay one call
// away. Presses go through the real bindings, cursor and hover target.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio.h"
#include "platform/data.h"
#include "support/harness.h"

namespace glorp::test {

struct SettingsFixture : ::testing::Test {
  std::unique_ptr<Harness> h;

  void SetUp() override { boot(); }
  // Boots and enters `room` with no fade showing.
  void boot(std::string room = "Roo_TitleMenu");
  // Opens the title overlay and waits until its general page stands and takes presses.
  void openOverlay();
  // Points at (x, y) for a frame, then clicks there (down one frame, up the next).
  void clickAt(double x, double y);
  // Clicks the first entity of the class where it stands.
  void clickOn(std::string_view cls);
  // Steps `frames` frames, keeping every sound played meanwhile.
  std::vector<AudioRecord> stepHearing(int frames);

  // The stored record, or nullopt when the store does not hold it.
  std::optional<Json> stored(std::string_view recordId) const;
  // Removes a record from the store so a later save can be seen.
  void forget(std::string_view recordId);
  // A member of the stored record's one object (NaN when absent).
  double storedMember(std::string_view recordId, std::string_view member) const;
};

}  // namespace glorp::test
