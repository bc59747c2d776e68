/*
 * Checks small routines that other code shares: which classes stay active through a pause, how a
 * fade request reaches the level controller, how log arguments are joined, and how a timer ends a
 * BlankObj. The tests that need a running game step a Harness three frames before they touch its
 * world.
 */
#include <gtest/gtest.h>

#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "core/shared.h"
#include "platform/log.h"
#include "support/harness.h"

namespace glorp {
namespace {

using test::Harness;

TEST(PauseKeepList, KeepsTheListedClassesInOrderAndTheConsoleOnlyWhileOpen) {
  const std::vector<std::string> closed = {
      "Cursor",   "LvlMGMT", "Debug",       "GAME",        "SaveDataMGMT",           "ItemMGMT",
      "PerkMGMT", "DrawHUD", "EnchantMGMT", "playerprefs", "WideAspectRatioManager", "GooglePlayServices"};
  EXPECT_EQ(pauseKeepList(false), closed);
  std::vector<std::string> open = closed;
  // DevConsole belongs just before the last entry, GooglePlayServices. Whole vectors are compared,
  // so a change of order fails too.
  open.insert(open.end() - 1, "DevConsole");
  EXPECT_EQ(pauseKeepList(true), open);
}

TEST(PauseKeepList, FreezesEverythingElseButTheCaller) {
  Harness h;
  h.step(3);
  // BlankObj is not on the keep list, so the caller stays active only because it is passed in; the
  // bystander of the same class shows the difference.
  Entity* caller = h.world().create<BlankObj>(0, 0, "GAME");
  Entity* bystander = h.world().create<BlankObj>(10, 10, "GAME");
  deactivate_all_except_important(caller);
  EXPECT_TRUE(caller->active());
  EXPECT_FALSE(bystander->active());
  for (const char* kept : {"GAME", "LvlMGMT", "Cursor", "Debug", "SaveDataMGMT", "playerprefs"})
    EXPECT_EQ(h.count(kept), 1) << kept;  // counts see active entities only
  h.world().activateAll();
  EXPECT_TRUE(bystander->active());
}

TEST(GameFade, ModesZeroAndOneSetTheFadeAndOthersChangeNothing) {
  Harness h;
  h.step(3);
  LvlMGMT* l = h.first<LvlMGMT>();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->GameFader, 1);  // a new controller starts black
  // The rows run in order on one controller, so each starts from what the last one left: modes 2
  // and -1 must still show the 1 and 0.1 set by the second row.
  struct Case {
    double mode, speed, wantMode, wantSpeed;
  } cases[] = {{0, 0.04, 0, 0.04}, {1, 0.1, 1, 0.1}, {2, 0.5, 1, 0.1}, {-1, 1, 1, 0.1}, {0, 1, 0, 1}};
  for (const Case& c : cases) {
    GameFade(c.mode, c.speed);
    EXPECT_EQ(l->GameFadeMode, c.wantMode) << "mode " << c.mode;
    EXPECT_EQ(l->GameFadeSpd, c.wantSpeed) << "mode " << c.mode;
  }
}

TEST(DebugLog, JoinsArgumentsWithSingleBlanks) {
  clearRecentLog();
  log("alone");
  log("Saving", "GLORP_Audio_F.save");
  log("Loading data from string", 42, 0.5);
  show_debug_callstack();
  const auto& lines = recentLog();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "alone");
  EXPECT_EQ(lines[1], "Saving GLORP_Audio_F.save");
  EXPECT_EQ(lines[2], "Loading data from string 42 0.5");
  EXPECT_EQ(lines[3], ": 0");  // no label: the line starts with ":"
}

TEST(BlankObj, GoesWhenItsTimerRunsOut) {
  Harness h;
  h.step(3);
  BlankObj* b = h.world().create<BlankObj>(100, 200, "Prompts");
  // With a timer of 2 the object outlives the first step and goes in the second. After that the
  // test counts by class, as b may no longer point to a live object.
  b->setTimer(0, 2);
  h.step(1);
  EXPECT_TRUE(b->alive());
  h.step(1);
  EXPECT_EQ(h.count("BlankObj"), 0);
}

}  // namespace
}  // namespace glorp
