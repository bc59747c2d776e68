// Out of a run to the title and back, again and again, or straight into a fresh run: the
// title keeps its theme alone, and each run hears its own zone set alone, with nothing left
// over from the trip before.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "platform/audio.h"
#include "presentation/game_win.h"
#include "presentation/pause_menu.h"
#include "presentation/run_sounds.h"
#include "run/calc_win.h"
#include "shell/title_art.h"
#include "support/harness.h"
#include "support/player_moves.h"
#include "support/title_player.h"

namespace glorp {
namespace {

using test::Harness;

// Every live voice by its sound's name; a sound with two voices is named twice.
std::vector<std::string> voices(Harness& h) {
  Audio& a = h.world().audio();
  std::vector<std::string> names;
  for (SoundId s = 0; Audio::def(s); ++s)
    if (a.isPlaying(s)) names.push_back(Audio::def(s)->name);
  // isPlaying names each sound once: more voices than names is a sound heard twice.
  for (int extra = a.liveVoices() - static_cast<int>(names.size()); extra > 0; --extra)
    names.push_back("(doubled)");
  return names;
}

void expectTitleThemeAlone(Harness& h) {
  h.step(120);
  EXPECT_EQ(voices(h), std::vector<std::string>{snd::kTitleTheme});
}

// One zone set, all four themes, each once, none paused, and nothing else; with
// `musicOnly`, nothing else among the music, while sound effects may still ring.
void expectZoneSetAlone(Harness& h, bool musicOnly = false) {
  Audio& a = h.world().audio();
  std::vector<std::string> want;
  for (int set = 0; set < run_snd::kZoneThemeSets; ++set)
    if (a.isPlaying(run_snd::zoneTheme(set, 1)))
      for (int zone = 1; zone <= 4; ++zone) {
        want.push_back(Audio::def(run_snd::zoneTheme(set, zone))->name);
        EXPECT_FALSE(a.isPaused(run_snd::zoneTheme(set, zone)));
      }
  EXPECT_EQ(want.size(), 4u) << "one zone set plays";
  std::vector<std::string> got;
  if (musicOnly) {
    for (SoundId s = 0; Audio::def(s); ++s)
      if (Audio::def(s)->group == AudioGroup::Music && a.isPlaying(s)) got.push_back(Audio::def(s)->name);
  } else {
    got = voices(h);
  }
  std::sort(want.begin(), want.end());
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, want);
}

// The run's board as a player stands at it: through the door when there is one, the door's
// own sounds rung out, then a pause and back.
void expectRunMusicThroughAPause(Harness& h) {
  if (h.stepUntil([&] { return h.count("FactoryDoorInput") > 0; }, 300))
    test::pressOnThrough(h, *h.first("FactoryDoorInput"), {});
  h.step(300);
  expectZoneSetAlone(h);
  h.tapKey(vk::Escape);
  ASSERT_TRUE(h.stepUntil([&] { return h.count("SaveAndQuitBtn") > 0; }, 30)) << "no pause menu";
  h.step(20);
  EXPECT_TRUE(h.world().audio().isPlaying(pauseMusic()));
  h.tapKey(vk::Escape);
  h.step(60);
  expectZoneSetAlone(h);
}

void mainMenuFromTheEndScreen(Harness& h) {
  ASSERT_TRUE(h.stepUntil([&] { return h.count("GOQ2MBtn") > 0 && RestartReady == 1; }, 900));
  h.step(30);
  test::pressOnThrough(h, *h.first("GOQ2MBtn"), {});
  ASSERT_TRUE(h.stepUntilRoom("Roo_TitleMenu", 120));
  test::stepToTitle(h);
}

void loseThenMainMenu(Harness& h) {
  CurrentRnd = 5;
  Lives = 0;
  lvl()->TotalNum = 0;
  lvl()->RoundGoal[5] = 100;
  CalcWinRound();
  mainMenuFromTheEndScreen(h);
}

void winThenMainMenu(Harness& h) {
  LvlMGMT& l = *lvl();
  l.GameWin = 1;
  auto* mgr = rt().createAtDepth<GameWinMGMT>(l.x, l.y, l.depth());
  rt().createAtDepth<GameWinDraw>(mgr->x, mgr->y, l.depth() + 2);
  mainMenuFromTheEndScreen(h);
}

TEST(TitleTrips, EachWayOutAndBackLeavesTheTitleAndTheNextRunTheirOwnMusicAlone) {
  struct Trip {
    const char* name;
    void (*out)(Harness&);
    bool continues;  // back into the same run by the title's continue
  } trips[] = {
      {"game over, main menu", loseThenMainMenu, false},
      {"save and quit, continue", test::saveAndQuitToTitle, true},
      {"win, main menu", winThenMainMenu, false},
      {"game over again", loseThenMainMenu, false},
  };
  Harness h;
  test::stepToTitle(h);
  test::startClassicRunFromTitle(h);
  ASSERT_TRUE(h.stepUntilRoom("Roo_Main", 10));
  expectRunMusicThroughAPause(h);
  for (const Trip& t : trips) {
    SCOPED_TRACE(t.name);
    t.out(h);
    if (::testing::Test::HasFatalFailure()) return;
    expectTitleThemeAlone(h);
    if (t.continues) {
      test::continueFromTitle(h);
    } else {
      test::startClassicRunFromTitle(h);
      ASSERT_TRUE(h.stepUntilRoom("Roo_Main", 10));
    }
    expectRunMusicThroughAPause(h);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

// ---- straight into a fresh run ----

void winScreen() {
  LvlMGMT& l = *lvl();
  l.GameWin = 1;
  auto* mgr = rt().createAtDepth<GameWinMGMT>(l.x, l.y, l.depth());
  rt().createAtDepth<GameWinDraw>(mgr->x, mgr->y, l.depth() + 2);
}

void pressWhenReady(Harness& h, const char* button) {
  ASSERT_TRUE(h.stepUntil([&] { return h.count(button) > 0 && RestartReady == 1; }, 900)) << button;
  h.step(30);
  test::pressOnThrough(h, *h.first(button), {});
}

void holdQuickRestart(Harness& h) {
  const Id old = lvl()->id();
  h.keyDown('R');
  h.stepUntil([&] { return lvl() && lvl()->id() != old; }, 30);
  h.keyUp('R');
}

void loseThenNewGame(Harness& h) {
  CurrentRnd = 5;
  Lives = 0;
  lvl()->TotalNum = 0;
  lvl()->RoundGoal[5] = 100;
  CalcWinRound();
  pressWhenReady(h, "GONewGameBtn");
}

void winThenNewGame(Harness& h) {
  winScreen();
  pressWhenReady(h, "GONewGameBtn");
}

void winThenQuickRestart(Harness& h) {
  winScreen();
  h.step(100);  // the win theme is under way
  holdQuickRestart(h);
}

void endlessPlayThenQuickRestart(Harness& h) {
  winScreen();
  pressWhenReady(h, "EndlessModeBtn");
  ASSERT_TRUE(h.stepUntil([&] { return h.count("FactoryDoorInput") > 0; }, 300));
  h.step(30);
  test::pressOnThrough(h, *h.first("FactoryDoorInput"), {});
  h.step(60);
  ASSERT_TRUE(h.world().audio().isPlaying(run_snd::endlessTheme()));
  holdQuickRestart(h);
}

void restartFromThePauseMenu(Harness& h) {
  h.tapKey(vk::Escape);
  ASSERT_TRUE(h.stepUntil([&] { return h.count("RestartGameBtn") > 0; }, 30)) << "no pause menu";
  h.step(5);
  test::pressOnThrough(h, *h.first("RestartGameBtn"), {});
}

TEST(TitleTrips, EachWayIntoAFreshRunHearsOnlyItsOwnZoneSet) {
  struct Way {
    const char* name;
    void (*go)(Harness&);
  } ways[] = {
      {"game over, new game", loseThenNewGame},
      {"win, new game", winThenNewGame},
      {"win, quick restart", winThenQuickRestart},
      {"endless play, quick restart", endlessPlayThenQuickRestart},
      {"pause menu, restart", restartFromThePauseMenu},
  };
  Harness h;
  test::stepToTitle(h);
  test::startClassicRunFromTitle(h);
  ASSERT_TRUE(h.stepUntilRoom("Roo_Main", 10));
  expectRunMusicThroughAPause(h);
  for (const Way& w : ways) {
    SCOPED_TRACE(w.name);
    const Id old = lvl()->id();
    w.go(h);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(h.stepUntil([&] { return lvl() && lvl()->id() != old; }, 30)) << "no fresh run";
    h.step(2);
    EXPECT_EQ(h.room(), "Roo_Main");
    EXPECT_DOUBLE_EQ(CurrentRnd, 1);
    EXPECT_EQ(lvl()->GameOver + lvl()->GameWin, 0);
    // The end screens' jingles are short: the fresh board must not open over one.
    expectZoneSetAlone(h, true);
    expectRunMusicThroughAPause(h);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace glorp
