/*
 * Starts runs through the flow fixture and checks the first frames after a room is entered: which
 * board is laid and which zone themes sound. The tests enter a room, arm a timer or change rooms,
 * then step a few frames and read the grid, the gains or the sounds heard. The music tests share
 * one eight-value picture of the themes, so a whole mix is compared as one vector.
 */
#include "run/run_start.h"

#include <gtest/gtest.h>

#include "board/launcher.h"
#include "board/restock.h"
#include "platform/audio.h"
#include "presentation/backdrops.h"
#include "presentation/run_screens.h"
#include "presentation/run_sounds.h"
#include "run/flow_fixture.h"

namespace glorp {
namespace {

using test::FlowFixture;

TEST_F(FlowFixture, AStraightStartLaysTheFirstBoardAFrameLater) {
  enter(test::boardOf(-1));
  EXPECT_EQ(Goal, 8);
  EXPECT_EQ(Lives, MaxLives);
  EXPECT_EQ(MaxLives, DefLives);
  // With the door switched off, timer 2 starts the run in the next step. That start arms timer 3,
  // which lays the board one step later, so the grid still reads -1 in between.
  L().UseInitDoor = false;
  L().setTimer(2, 1);
  h->step();
  EXPECT_TRUE(L().GameStarted);
  EXPECT_TRUE(L().timerRunning(3));
  EXPECT_EQ(L().Grid[1], -1);
  h->step();
  EXPECT_EQ(L().Grid, firstBoard(false));
  EXPECT_EQ(L().Grid[14], 2);
  ASSERT_NE(rt().first<GlorpLauncher>(), nullptr);
  EXPECT_TRUE(rt().first<GlorpLauncher>()->timerRunning(0));  // held while the pegs fall
  h->step(3);
  EXPECT_GT(rt().count<FakePegPar>(), 0);
}

TEST_F(FlowFixture, TheFirstBoardIsOnlyLaidInABoardRoom) {
  enter(test::boardOf(-1), "Roo_TitleMenu");
  // Timer 3 is the one that lays the first board, so arming it here shows that the room holds the
  // board back, not an idle timer.
  L().setTimer(3, 1);
  h->step(2);
  EXPECT_EQ(L().Grid, std::vector<double>(22, -1));
}

// Which zone themes play, per set and zone, and at what gain (-1: not playing).
std::vector<double> zoneMusic() {
  // Slots run by set, then zone: set 0 zone 2 is slot 1, set 1 zone 1 is slot 4. A theme playing
  // silently gives 0, so 0 or more means playing.
  Audio& a = rt().audio();
  std::vector<double> out;
  for (int set = 0; set < run_snd::kZoneThemeSets; ++set)
    for (int zone = 1; zone <= 4; ++zone) {
      SoundId s = run_snd::zoneTheme(set, zone);
      out.push_back(a.isPlaying(s) ? a.gain(s) : -1);
    }
  return out;
}

TEST_F(FlowFixture, BoardRoomsPlayTheirMusicAndStopItOnTheWayOut) {
  enter(test::boardOf(-1));
  // Either set may be drawn. In both, the four themes run together and only zone 1's is audible,
  // so a zone change alters gains and starts nothing.
  const std::vector<double> set0 = {1, 0, 0, 0, -1, -1, -1, -1}, set1 = {-1, -1, -1, -1, 1, 0, 0, 0};
  const std::vector<double> started = zoneMusic();
  EXPECT_TRUE(started == set0 || started == set1) << ::testing::PrintToString(started);
  EXPECT_FALSE(rt().audio().isPlaying(run_snd::tutorialTheme()));

  Zone = 2;  // into the stratosphere
  PickBackground(2, true);
  h->step(40);
  std::vector<double> strat = zoneMusic();
  // Slot of zone 1 in the set that was drawn, so the two checks below hold for either draw.
  const int base = started == set0 ? 0 : 4;
  EXPECT_EQ(strat[base + 0], 0);
  EXPECT_EQ(strat[base + 1], 1);

  rt().gotoRoom("Roo_Tutorial");
  h->step(2);
  EXPECT_EQ(zoneMusic(), std::vector<double>(8, -1));
  EXPECT_TRUE(rt().audio().isPlaying(run_snd::tutorialTheme()));

  rt().gotoRoom("Roo_TitleMenu");
  h->step(2);
  EXPECT_FALSE(rt().audio().isPlaying(run_snd::tutorialTheme()));
}

// A restart of the board draws a set again: the set still playing goes on where it is,
// back to zone 1's theme; the other set replaces it.
TEST_F(FlowFixture, ARestartKeepsTheZoneMusicPlayingWhenItDrawsTheSameSet) {
  enter(test::boardOf(-1));
  auto playingSet = [] {
    // The four themes of a set play together, so its first slot tells for the whole set, even at
    // gain 0.
    const std::vector<double> m = zoneMusic();
    return m[0] >= 0 ? 0 : m[4] >= 0 ? 1 : -1;
  };
  int kept = 0, replaced = 0;
  // The draw may go either way, so restarts repeat until both outcomes were seen, 30 at most. The
  // counts at the end fail the test if one never came up.
  for (int restart = 0; restart < 30 && (kept == 0 || replaced == 0); ++restart) {
    const int before = playingSet();
    ASSERT_NE(before, -1);
    Zone = 2;  // the stratosphere's theme is the one heard
    PickBackground(2, true);
    h->step(40);
    rt().restartRoom();
    std::vector<AudioRecord> heard;
    for (int i = 0; i < 2; ++i) {
      h->step();
      heard.insert(heard.end(), h->sounds().begin(), h->sounds().end());
    }
    ASSERT_EQ(h->room(), "Roo_Main");
    const int after = playingSet();
    std::vector<double> want(8, -1);
    // For set 1 this fills slots 4 to 7 with 1, 0, 0, 0 and leaves the others at -1.
    for (int zone = 1; zone <= 4; ++zone) want[std::size_t(after * 4 + zone - 1)] = zone == 1 ? 1 : 0;
    EXPECT_EQ(zoneMusic(), want) << restart;
    int stops = 0, plays = 0;
    for (const AudioRecord& r : heard) {
      stops += r.kind == AudioRecord::Kind::Stop;
      plays += r.kind == AudioRecord::Kind::Play && r.sound.find("ZoneTheme") != std::string::npos;
    }
    if (after == before) {
      ++kept;
      EXPECT_EQ(stops, 0) << restart;  // not restarted from the top
      EXPECT_EQ(plays, 0) << restart;
    } else {
      ++replaced;
      EXPECT_EQ(stops, 4) << restart;
      EXPECT_EQ(plays, 4) << restart;
    }
  }
  EXPECT_GT(kept, 0);
  EXPECT_GT(replaced, 0);
}

// On the way to the tutorial the main board never starts its music.
TEST_F(FlowFixture, TheBoardBoundForTheTutorialStartsNoZoneMusic) {
  enter(test::boardOf(-1), "Roo_TitleMenu");
  TutSeq = 0;
  rt().gotoRoom("Roo_Main");
  std::vector<std::string> played;
  // Sounds are gathered after each step, because a theme started and stopped on the way would not
  // show in the final state.
  for (int i = 0; i < 4; ++i) {
    h->step();
    for (const AudioRecord& r : h->sounds())
      if (r.kind == AudioRecord::Kind::Play) played.push_back(r.sound);
  }
  ASSERT_EQ(h->room(), "Roo_Tutorial");
  EXPECT_EQ(played, std::vector<std::string>{"snd_TutorialTheme"});
  EXPECT_EQ(zoneMusic(), std::vector<double>(8, -1));
}

TEST(FirstBoard, TutorialLeavesFiveCellsEmpty) {
  auto g = firstBoard(true);
  for (int n = 1; n <= 21; ++n) {
    bool empty = n == 5 || n == 7 || n == 12 || n == 16 || n == 20;
    EXPECT_EQ(g[n], empty ? -1 : 1) << n;
  }
}

}  // namespace
}  // namespace glorp
