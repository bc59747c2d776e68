#include "shell/keybind.h"

#include <gtest/gtest.h>

#include "core/game.h"
#include "core/input_flags.h"
#include "core/localisation.h"
#include "platform/input.h"
#include "shell/settings_fixture.h"

namespace glorp {
namespace {

struct KeyBindPage : test::SettingsFixture {
  // No settings page places the key-binding button, so the page is opened the way a page
  // that did would open it.
  void openPage() {
    openOverlay();
    rt().createAtDepth<KeyBindBtn>(960, 780, 98);
    h->step();
    clickOn("KeyBindBtn");
    ASSERT_TRUE(h->stepUntil([&] { return h->count("KeyBindMGMT") == 1; }, 12));
    h->step();
  }
  Entity* row(int action) {
    for (Entity* e : h->all("KeyBinder"))
      if (h->field(*e, "BindNum") == action) return e;
    ADD_FAILURE() << "no row for action " << action;
    return nullptr;
  }
  // Clicks the row and waits until it listens.
  void startCapture(int action) {
    Entity* r = row(action);
    ASSERT_NE(r, nullptr);
    clickAt(r->x, r->y);
    h->step();
    ASSERT_EQ(SetBindMode, 1);
    ASSERT_EQ(h->field("KeyBindMGMT", "EditingWhatBinding"), action);
  }
};

TEST_F(KeyBindPage, OpensWithOneRowPerActionInPlaceOfTheGeneralPage) {
  openPage();
  EXPECT_EQ(h->field("PMDraw", "ShowBindings"), 1);
  EXPECT_EQ(h->field("PMDraw", "ShowOptions"), 0);
  EXPECT_EQ(h->count("ExitSettings2"), 1);
  for (const char* gone :
       {"SFXDownBtn", "MusicDisp", "ExitSettings1", "AdvancedBtn", "DeleteSaveBtn", "KeyBindBtn"})
    EXPECT_EQ(h->count(gone), 0) << gone;
  const int actions[] = {1, 2, 3, 4, 5, 7, 8};
  ASSERT_EQ(h->count("KeyBinder"), 7);
  for (int i = 0; i < 7; ++i) {
    Entity* r = row(actions[i]);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->x, 960);
    EXPECT_EQ(r->y, 356 + 57 * i);
    EXPECT_TRUE(h->drewText(Text(bindLabelKey(actions[i]))));
  }
  EXPECT_TRUE(h->drewText("Right Mouse"));  // aim's default

  // Back: the general page returns and the rows and manager go.
  clickOn("ExitSettings2");
  h->step(11);
  EXPECT_EQ(h->count("KeyBinder"), 0);
  EXPECT_EQ(h->count("KeyBindMGMT"), 0);
  EXPECT_EQ(h->count("ExitSettings2"), 0);
  EXPECT_EQ(h->count("SFXDisp"), 1);
}

// Keys bind to any action; mouse buttons only to aim, launch, sell and press. Either way
// the capture ends and both binding records are stored.
TEST_F(KeyBindPage, CaptureRules) {
  struct Case {
    int action;
    int key;     // 0: a mouse button instead
    int button;  // mouse button
    double expected;
  };
  const Case cases[] = {
      {1, 0, kMouseMiddle, kMouseMiddle},
      {2, vk::Space, 0, vk::Space},
      {3, 0, kMouseLeft, vk::Escape},
      {3, vk::P, 0, vk::P},
      {4, 0, kMouseSide1, vk::F},
      {5, 0, kMouseSide2, kMouseSide2},
      {7, 0, kMouseRight, kMouseRight},
      {8, 0, kMouseMiddle, vk::R},
      {8, vk::F1, 0, vk::F1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("action " + std::to_string(c.action) + (c.key ? " key" : " mouse"));
    boot();
    openPage();
    startCapture(c.action);
    EXPECT_TRUE(h->drewText(Text("keybind_set")));
    forget("Bindings");
    forget("Bindings2");
    if (c.key) {
      h->tapKey(c.key);
    } else {
      h->click(c.button);
    }
    EXPECT_EQ(*bindingField(c.action), c.expected);
    EXPECT_EQ(SetBindMode, 0);
    h->step(3);
    EXPECT_EQ(BindDelay, 0);
    EXPECT_TRUE(stored("Bindings").has_value());
    EXPECT_TRUE(stored("Bindings2").has_value());
    static const char* const kMember[] = {
        "", "SaveBAim",         "SaveBLaunch",      "SaveBPauseGame", "SaveBFullscreen", "SaveBSellItem",
        "", "SaveBPressButton", "SaveBQuickRestart"};
    EXPECT_EQ(storedMember(c.action >= 7 ? "Bindings2" : "Bindings", kMember[c.action]), c.expected);
    EXPECT_TRUE(h->drewText(KeyToString(c.expected)));
  }
}

TEST_F(KeyBindPage, BindDelayHoldsForTwoFramesAfterACapture) {
  openPage();
  startCapture(3);
  h->keyDown(vk::Escape);
  h->step();
  EXPECT_EQ(game()->KBind_PauseGame, vk::Escape);
  EXPECT_EQ(BindDelay, 1);
  h->keyUp(vk::Escape);
  h->step();
  EXPECT_EQ(BindDelay, 1);
  h->step();
  EXPECT_EQ(BindDelay, 0);
}

// The click that binds a mouse button ends over the row; its release must not start
// listening again.
TEST_F(KeyBindPage, BindingTheButtonThatClickedTheRowEndsTheCapture) {
  openPage();
  startCapture(1);
  h->press();
  h->step(4);  // held past the binding delay
  h->release();
  h->step(3);
  EXPECT_EQ(game()->KBind_Aim, kMouseLeft);
  EXPECT_EQ(SetBindMode, 0);
  // A fresh click on the row still starts a capture.
  startCapture(1);
}

}  // namespace
}  // namespace glorp
