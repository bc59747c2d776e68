/*
 * Feeds scripted mouse buttons, keys and touches to a running game and checks the global flags the
 * rest of the game reads for them. A test sets the raw input, steps a frame so it is mapped
 * through GAME's bindings, then reads the down, pressed and released values. Pressed and released
 * last one frame, so the number of steps between input and check matters. Further tests cover what
 * keys trigger directly, full screen and screenshots, and the names shown for key codes.
 */
#include "core/input_flags.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "core/cursor.h"
#include "core/game.h"
#include "core/shared.h"
#include "persistence/records.h"
#include "platform/app.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/window.h"
#include "platform/world.h"
#include "run/boot_layers.h"
#include "shop/item_drag.h"
#include "support/harness.h"
#include "support/temp_dir.h"

namespace glorp {
namespace {

using test::Harness;

// The three states of one action in a frame. Exact comparison of doubles is fine because the flags
// hold whole values, 0 or 1.
struct Triple {
  double down, pressed, released;
  bool operator==(const Triple&) const = default;
};
// Lets a failed check print the values. It has to share a namespace with Triple, or the test
// library would not find it.
std::ostream& operator<<(std::ostream& os, const Triple& t) {
  return os << "{" << t.down << "," << t.pressed << "," << t.released << "}";
}
// These helpers copy the globals at the moment of the call, so call them after the step whose
// result is wanted.
Triple launch() { return {B_LaunchKeyDown, B_LaunchKeyPressed, B_LaunchKeyReleased}; }
Triple press() { return {B_PressDown, B_Press, B_PressRelease}; }
Triple aim() { return {B_AimKeyDown, B_AimKeyPressed, B_AimKeyReleased}; }
Triple sell() { return {B_SellItemKeyDown, B_SellItemKeyPressed, B_SellItemKeyReleased}; }

// Matches a whole line, not a part of one. Old lines stay in the log, so clear it before the
// action under test.
bool logged(std::string_view line) {
  const auto& lines = recentLog();
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

struct InputFlags : ::testing::Test {
  Harness h;
  void SetUp() override {
    h.step(3);  // boot, then the splash room with GAME and a cursor
    ASSERT_EQ(h.count("Cursor"), 1);
    // Well below the item band, so that aiming is allowed unless a test moves the pointer. The
    // extra step lets the cursor take the position.
    h.mouse(960, 600);
    h.step();
  }
};

TEST_F(InputFlags, OneLeftClickGivesLaunchAndPressFlagsEachForOneFrame) {
  h.press(kMouseLeft);
  h.step();
  // The outer parentheses keep the macro from splitting the braces at their commas.
  EXPECT_EQ(launch(), (Triple{1, 1, 0}));
  EXPECT_EQ(press(), (Triple{1, 1, 0}));
  EXPECT_EQ(aim(), (Triple{0, 0, 0}));
  h.step();
  EXPECT_EQ(launch(), (Triple{1, 0, 0}));
  EXPECT_EQ(press(), (Triple{1, 0, 0}));
  h.release(kMouseLeft);
  h.step();
  EXPECT_EQ(launch(), (Triple{0, 0, 1}));
  EXPECT_EQ(press(), (Triple{0, 0, 1}));
  h.step();
  EXPECT_EQ(press(), (Triple{0, 0, 0}));
}

TEST_F(InputFlags, RightClickAimsOnlyBelowTheItemBandButAlwaysSells) {
  h.press(kMouseRight);
  h.step();
  EXPECT_EQ(aim(), (Triple{1, 1, 0}));
  EXPECT_EQ(sell(), (Triple{1, 1, 0}));
  h.release(kMouseRight);
  // The released frame has to pass so that the next press counts as a new one.
  h.step();

  h.mouse(960, 196);  // the cursor takes it this frame; the aim test reads it from then on
  h.step();
  h.press(kMouseRight);
  h.step();
  EXPECT_EQ(aim(), (Triple{0, 0, 0}));
  EXPECT_EQ(sell(), (Triple{1, 1, 0}));
}

TEST_F(InputFlags, NoAimWithoutACursorOrWhileAnItemIsDragged) {
  // Held to the end of the test, so each change of the aim flag comes from the drag or the cursor
  // and not from the button.
  h.press(kMouseRight);
  SelectI = h.world().create<BlankObj>(0, 0, "GAME")->id();  // an item on the move
  h.world().create<DndMGMT>(0, 0, "GAME");
  h.step();
  EXPECT_EQ(B_AimKeyDown, 0);
  EXPECT_EQ(B_SellItemKeyDown, 1);
  SelectI = kNone;  // dropped: the drag ends in its next update
  // One frame ends the drag, and the next maps the input without it.
  h.step(2);
  ASSERT_EQ(h.count("DndMGMT"), 0);
  EXPECT_EQ(B_AimKeyDown, 1);
  h.first("Cursor")->destroy();
  h.step();
  EXPECT_EQ(B_AimKeyDown, 0);
}

TEST_F(InputFlags, BindingsMayBeKeysAndUnknownCodesStillMapAsKeys) {
  GAME& g = *game();
  g.KBind_Aim = vk::A;
  g.KBind_PressButton = vk::Space;
  // Set beside valid bindings to show that one unknown code leaves the others working.
  g.KBind_PauseGame = 300;  // no such key: reads as never held
  h.keyDown(vk::A);
  h.keyDown(vk::Space);
  h.press(kMouseLeft);
  h.step();
  EXPECT_EQ(aim(), (Triple{1, 1, 0}));
  EXPECT_EQ(press(), (Triple{1, 1, 0}));
  EXPECT_EQ(B_LaunchKeyDown, 1);  // still the left button
  EXPECT_EQ(B_PauseKeyDown, 0);
  h.keyUp(vk::Space);
  h.step();
  EXPECT_EQ(press(), (Triple{0, 0, 1}));
}

// The bind screen takes any of the five mouse buttons; each bound one drives its flags.
TEST_F(InputFlags, EachOfTheFiveMouseButtonsMayBeBound) {
  // Relies on the button codes running without a gap, 1 to 5.
  for (int button = kMouseLeft; button <= kMouseSide2; ++button) {
    SCOPED_TRACE(button);
    game()->KBind_SellItem = button;
    h.press(button);
    h.step();
    EXPECT_EQ(sell(), (Triple{1, 1, 0}));
    h.release(button);
    h.step();
    EXPECT_EQ(sell(), (Triple{0, 0, 1}));
    // Lets the released flag fall back to 0 before the next button is bound.
    h.step();
  }
}

TEST_F(InputFlags, AConsumedReleaseIsSwallowedOnceAndLaterReleasesAct) {
  clearRecentLog();
  h.press(kMouseLeft);
  h.step(5);
  // Set while the button is still down, so it is waiting when the release arrives.
  consume_B_PressRelease = true;
  h.release(kMouseLeft);
  h.step();
  EXPECT_EQ(B_PressRelease, 0);
  EXPECT_EQ(B_LaunchKeyReleased, 0);
  EXPECT_FALSE(consume_B_PressRelease);
  EXPECT_TRUE(logged("Consuming B_PressRelease"));
  // The click returns on the frame of its release, which is why the flags can be read without
  // another step.
  h.click(kMouseLeft);
  EXPECT_EQ(B_PressRelease, 1);
  EXPECT_EQ(B_LaunchKeyReleased, 1);
}

TEST_F(InputFlags, TheBlockerClearsEveryFlagButQuickRestart) {
  // Two calls make two blockers; the single call with 1 further down removes both.
  TogglePlayerInput(0);
  TogglePlayerInput(0);
  EXPECT_EQ(h.count("InputToggler"), 2);
  h.press(kMouseLeft);
  h.press(kMouseRight);
  h.keyDown(vk::R);
  h.keyDown(vk::Escape);
  h.step();
  // The end update ran after the mapping: what later handlers see.
  EXPECT_EQ(launch(), (Triple{0, 0, 0}));
  EXPECT_EQ(press(), (Triple{0, 0, 0}));
  EXPECT_EQ(aim(), (Triple{0, 0, 0}));
  EXPECT_EQ(sell(), (Triple{0, 0, 0}));
  EXPECT_EQ(B_PauseKeyDown, 0);
  EXPECT_EQ(B_QuickRestartDown, 1);

  TogglePlayerInput(1);
  EXPECT_EQ(h.count("InputToggler"), 0);
  // Nothing was let go meanwhile, so the held buttons and keys show again in the first unblocked
  // frame.
  h.step();
  EXPECT_EQ(B_PressDown, 1);
  EXPECT_EQ(B_PauseKeyDown, 1);
}

TEST_F(InputFlags, TheConsoleKeyDoesNothingWithoutPermission) {
  h.keyDown(vk::Shift);
  h.keyDown(vk::Enter);
  h.step();
  // The down flag follows the key even without permission; the pressed flag is withheld, and so is
  // the console.
  EXPECT_EQ(B_ConsoleKeyDown, 1);
  EXPECT_EQ(B_ConsoleKeyPressed, 0);
  EXPECT_EQ(ConsoleMode, 0);

  // Only Enter is lifted, to make a fresh press possible; Shift stays down for the whole test.
  h.keyUp(vk::Enter);
  h.step();
  game()->AllowConsole = 1;
  // The press that has just set a binding opens nothing.
  BindDelay = 2;
  h.keyDown(vk::Enter);
  h.step();
  EXPECT_EQ(ConsoleMode, 0);
  // The press made during the delay is used up, so the console needs a new one after it.
  h.keyUp(vk::Enter);
  h.step();
  BindDelay = 0;
  h.keyDown(vk::Enter);
  h.step();
  EXPECT_EQ(ConsoleMode, 1);
}

TEST_F(InputFlags, TheFullScreenKeyTogglesAndWaitsOutABindDelay) {
  Window& w = window();
  h.tapKey(vk::F);
  EXPECT_EQ(FullScreen, 1);
  EXPECT_EQ(w.width(), 1920);
  EXPECT_EQ(w.height(), 1080);
  h.step(8);  // the record is saved a frame after it is asked for
  const auto saved = LoadDataFromFile(recordKey("Fullscreen"));
  ASSERT_TRUE(saved.has_value());
  // Looks for the stored 1 in the record's text without tying the test to its layout.
  EXPECT_NE(saved->dump().find(":1"), std::string::npos) << saved->dump();
  h.tapKey(vk::F);
  EXPECT_EQ(FullScreen, 0);
  BindDelay = 2;
  h.tapKey(vk::F);
  // Would be 1 if the key had acted, since the tap before left full screen off.
  EXPECT_EQ(FullScreen, 0);
}

TEST(FullScreenSize, FitsTheDisplayAtTheAspectRatio) {
  struct Case {
    double W, H, r, w, h;
  };
  const Case cases[] = {
      {1920, 1080, 16.0 / 9, 1920, 1080},  // exact
      {2560, 1080, 16.0 / 9, 1920, 1080},  // wider: full height
      {1600, 1200, 16.0 / 9, 1600, 900},   // narrower: full width
      {1280, 1024, 4.0 / 3, 1280, 960},
  };
  for (const Case& c : cases) {
    double w = 0, h = 0;
    // The results come back through the last two arguments. For 1600x1200 at 16:9 the full width
    // needs a height of 900, which fits; for 2560x1080 it would need 1440, so the height rules and
    // the width is 1080 * 16 / 9 = 1920.
    fullScreenSize(c.W, c.H, c.r, w, h);
    EXPECT_DOUBLE_EQ(w, c.w) << c.W << "x" << c.H;
    EXPECT_DOUBLE_EQ(h, c.h) << c.W << "x" << c.H;
  }
}

TEST(FullScreenSize, TheWindowTakesTheFittedSize) {
  test::HarnessOptions o;
  o.displayWidth = 1600;
  o.displayHeight = 1200;
  Harness h(std::move(o));
  h.step(3);
  // The room fitted the framed window to the display's shape.
  ASSERT_EQ(window().width(), 1440);
  ASSERT_EQ(window().height(), 1080);
  // The display is 4:3, hence the framed 1440x1080. Forcing 16:9 makes the full-screen size differ
  // from both the display and the window, so neither can pass for it.
  AspectRatio = 16.0 / 9;
  h.tapKey(vk::F);
  EXPECT_TRUE(window().fullscreen());
  EXPECT_EQ(window().width(), 1600);
  EXPECT_EQ(window().height(), 900);
  // Back in a window: the size it had before full screen, not a fixed one.
  h.tapKey(vk::F);
  EXPECT_FALSE(window().fullscreen());
  EXPECT_EQ(window().width(), 1440);
  EXPECT_EQ(window().height(), 1080);
}

TEST_F(InputFlags, TwoHeldTouchesCountAsTwo) {
  EXPECT_FALSE(h.world().input().doubleTapIsRightClick);
  h.touch(0, 900, 600);
  // The ids leave a gap, so a count taken from the highest id would give 4 instead of 2.
  h.touch(3, 1000, 600);
  h.step(2);
  EXPECT_EQ(numTouches, 2);
  h.untouch(0);
  h.untouch(3);
  h.step(2);
  EXPECT_EQ(numTouches, 0);
  // Touch mode outlives this Harness and would change how later tests behave.
  setUsingTouchScreen(false);
}

TEST(KeyToString, NamesTheHundredAndTenValues) {
  struct Case {
    int code;
    const char* name;
  };
  const Case cases[] = {
      {0, " "},
      {1, "Left Mouse"},
      {2, "Right Mouse"},
      {3, "Middle Mouse"},
      {4, "Mouse Side1"},
      {5, "Mouse Side2"},
      {8, "Backspace"},
      {9, "Tab"},
      {13, "Enter"},
      {16, "Shift"},
      {19, "Pause"},
      {20, "Caps Lock"},
      {27, "Escape"},
      {32, "Space"},
      {33, "Page Up"},
      {34, "Page Down"},
      {35, "End"},
      {36, "Home"},
      {37, "Left"},
      {38, "Up"},
      {39, "Right"},
      {40, "Down"},
      {45, "Insert"},
      {46, "Delete"},
      {48, "0"},
      {57, "9"},
      {65, "A"},
      {90, "Z"},
      {91, "L Windows"},
      {92, "R Windows"},
      {96, "Num 0"},
      {105, "Num 9"},
      {106, "Num *"},
      {107, "Num +"},
      {109, "Num -"},
      {110, "Num ."},
      {111, "Num /"},
      {112, "F1"},
      {123, "F12"},
      {144, "NumLock"},
      {145, "ScrLk"},
      {162, "L CTRL"},
      {163, "R CTRL"},
      {164, "L ALT"},
      {165, "R ALT"},
      {173, "Mute"},
      {174, "Volume Down"},
      {175, "Volume Up"},
      {179, "Play"},
      {186, ";"},
      {187, "="},
      {188, ","},
      {189, "-"},
      {190, "."},
      {191, "/"},
      {192, "`"},
      {219, "["},
      {220, "\\"},
      {221, "]"},
      {222, "'"},
      {17, "Null Key"},
      {18, "Null Key"},
      {108, "Null Key"},
      {255, "Null Key"},
      {300, "Null Key"},
      {-1, "Null Key"},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyToString(c.code), c.name) << c.code;
  // The three loops fill in the runs of which the table above lists only the ends.
  for (int d = 0; d <= 9; ++d) EXPECT_EQ(KeyToString(48 + d), std::string(1, char('0' + d)));
  for (int l = 0; l < 26; ++l) EXPECT_EQ(KeyToString(65 + l), std::string(1, char('A' + l)));
  for (int f = 1; f <= 12; ++f) EXPECT_EQ(KeyToString(111 + f), "F" + std::to_string(f));

  int named = 0;
  // Catches a name given to a code the table does not list. The blank for code 0 counts as a name,
  // beside the 10 digits, 26 letters, 12 function keys and the rest.
  for (int code = 0; code < 256; ++code) named += KeyToString(code) != "Null Key";
  EXPECT_EQ(named, 110);
  // A fraction is not cut down to 65, which would read as A.
  EXPECT_EQ(KeyToString(65.5), "Null Key");
}

TEST(Screenshot, TheNamePadsEveryPartButTheYear) {
  EXPECT_EQ(ScreenshotName({2024, 3, 5, 7, 8, 9}), "screenshot_2024-03-05_07-08-09.png");
  EXPECT_EQ(ScreenshotName({2031, 12, 31, 23, 59, 58}), "screenshot_2031-12-31_23-59-58.png");
}

TEST(Screenshot, CtrlPWritesThePictureInTheSaveArea) {
  // The name uses local time, so the zone is fixed to match the UTC moment built below; tzset
  // makes the change take effect.
  setenv("TZ", "UTC", 1);
  tzset();
  test::TempDir dir;
  BootOptions o;
  o.mode = BootOptions::Mode::Offscreen;
  o.saveDir = dir.path();
  setLogToStderr(false);
  auto booted = BootGame(o);
  App& app = *booted;
  RawInput in;
  app.frames(3, in);
  // 2024-03-05 07:08:09 UTC, a little after the whole second by the time the key goes down.
  std::tm tm{};
  // Years count from 1900 and months from 0, so 124 and 2 mean March 2024.
  tm.tm_year = 124, tm.tm_mon = 2, tm.tm_mday = 5, tm.tm_hour = 7, tm.tm_min = 8, tm.tm_sec = 9;
  const std::int64_t at = static_cast<std::int64_t>(timegm(&tm)) * 1000 + 100;
  // The clock adds the frames already run to the fixed time, so they are taken off first: 3 frames
  // would be 50 ms. The spare 100 ms, plus the few frames up to the key press, stay within the
  // same second.
  app.world().clock().setFixedTime(at - static_cast<std::int64_t>(app.world().clock().frames() * 1000 / 60));
  clearRecentLog();
  // Control goes down a frame before P, so it is already held when P is pressed.
  in.keys[vk::Control] = true;
  app.frame(in);
  in.keys[vk::P] = true;
  app.frame(in);
  app.frame(in);  // held: no second picture
  const std::string name = "screenshot_2024-03-05_07-08-09.png";
  EXPECT_TRUE(logged("Saving " + name));
  EXPECT_TRUE(std::filesystem::exists(dir.file(name)));
  EXPECT_GT(std::filesystem::file_size(dir.file(name)), 1000u);
  int pictures = 0;
  // A search from the end limited to position 0 finds the text only at the start of the name.
  for (const auto& f : std::filesystem::directory_iterator(dir.path()))
    pictures += f.path().filename().string().rfind("screenshot_", 0) == 0;
  EXPECT_EQ(pictures, 1);
  setLogToStderr(true);
}

}  // namespace
}  // namespace glorp
