/*
 * Follows a zone door from its creation to its removal: state 0 while opening, 1 when open, then
 * its button, and 2 once that is pressed. The fixture puts a door on a board in play and starts it
 * by timer 3. The tests count exact frames, then check what the door leaves behind: the started
 * game, the autosave and the launcher's hold.
 */
#include "run/zone_door.h"

#include "board/launcher.h"
#include "flow_fixture.h"
#include "persistence/autosave.h"
#include "persistence/playerprefs.h"
#include "presentation/run_screens.h"

namespace glorp::test {
namespace {

struct Door : FlowFixture {
  FactoryDoor* door() { return h->first<FactoryDoor>(); }
  FactoryDoor* open(bool initial, double round) {
    enter(boardOf(2));
    waitBoard();
    h->step(5);
    CurrentRnd = round;
    auto* d = h->world().create<FactoryDoor>(kDoorX, kDoorY, "GAME");
    d->InitialDoor = initial;
    // Timer 3 begins the opening, 20 frames after creation for the initial door and 1 frame for a
    // later one.
    d->setTimer(3, initial ? 20 : 1);
    return d;
  }
  void pressContinue() {
    Entity* b = h->first("FactoryDoorInput");
    // ASSERT only leaves this helper; a calling test goes on after the failure.
    ASSERT_NE(b, nullptr);
    h->mouseOn(*b);
    h->click();
  }
};

TEST_F(Door, OpensShowsItsButtonAndGoesTwentyThreeFramesAfterThePress) {
  struct Case {
    bool initial;
    double round;
    int opening, open, button;
    bool saves;
  };
  // Frames after creation; the initial door of round 1 saves nothing.
  const Case cases[] = {{true, 1, 20, 43, 52, false}, {false, 23, 1, 24, 33, true}};
  for (const Case& c : cases) {
    open(c.initial, c.round);
    int opening = -1, opened = -1, button = -1;
    for (int f = 1; f <= 60 && button < 0; ++f) {
      h->step();
      double s = door()->FactoryDoorState;
      if (s == 0 && opening < 0) opening = f;
      if (s == 1 && opened < 0) opened = f;
      if (h->count("FactoryDoorInput") == 1 && button < 0) button = f;
    }
    EXPECT_EQ(opening, c.opening);
    EXPECT_EQ(opened, c.open);
    EXPECT_EQ(button, c.button);
    EXPECT_DOUBLE_EQ(door()->ZoneInfoAlp, 1);
    // The zone number, name and prompt stand at y 479 to about 660: the button's face is below them.
    EXPECT_GT(h->world().bbox(*h->first("FactoryDoorInput")).top, 660);
    EXPECT_NEAR(door()->imageIndex, kDoorFrames - 1, 1e-9) << "held on the open image";

    // Cleared so that the check at the end shows whether this door started the game; only the
    // initial one does.
    L().GameStarted = false;
    pressContinue();
    playerprefs_delete(kAutoSaveKey);  // the press lands in the second of these two frames
    EXPECT_EQ(h->count("FactoryDoorInput"), 0);
    ASSERT_NE(door(), nullptr);
    EXPECT_EQ(door()->FactoryDoorState, 2);
    // 4 + 18 + 1 makes the 23 frames: the door must still stand after 22 and be gone after one
    // more.
    h->step(4);
    EXPECT_DOUBLE_EQ(door()->ZoneInfoAlp, 0) << "texts gone after four updates";
    h->step(18);
    ASSERT_NE(door(), nullptr);
    h->step();
    EXPECT_EQ(door(), nullptr);
    EXPECT_EQ(L().GameStarted, c.initial);
    EXPECT_EQ(playerprefs_has(kAutoSaveKey), c.saves) << "round " << c.round;
    ASSERT_NE(h->first<GlorpLauncher>(), nullptr);
    EXPECT_EQ(h->first<GlorpLauncher>()->timer(0), 10) << "launcher held";
  }
}

TEST_F(Door, TheOpenDoorKeepsTheLastShotWarningAwayAndPressingWithoutADoorOnlyRemovesTheButton) {
  FactoryDoor* d = open(false, 5);
  h->step(2);
  h->world().create<LastShotIndic>(-250, 256, "GAME");
  h->step();
  EXPECT_EQ(h->count("LastShotIndic"), 0);
  d->destroy();
  // The button is made by hand with its door already destroyed, so the press finds none to close.
  auto* b = h->world().createAtDepth<FactoryDoorInput>(kDoorButtonX, kDoorButtonY, 0);
  (void)b;
  pressContinue();
  EXPECT_EQ(h->count("FactoryDoorInput"), 0);
  EXPECT_EQ(h->count("FactoryDoor"), 0);
}

TEST(ZoneName, WideNamesAreSqueezedToThreeHundredPixels) {
  // The scale is 300 / width, capped at 1: 400 gives 0.75, while 120 is not stretched.
  const std::pair<double, double> table[] = {{120, 1}, {300, 1}, {400, 0.75}, {600, 0.5}};
  for (auto [width, scale] : table) EXPECT_DOUBLE_EQ(zoneNameScale(width), scale) << width;
}

}  // namespace
}  // namespace glorp::test
