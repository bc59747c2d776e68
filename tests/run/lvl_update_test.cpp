/*
 * Checks what the run controller does frame by frame around the pause menu: when the key or the
 * button may open it, what it freezes and wakes, which page a key press leads back to, and what is
 * drawn beneath it. Further tests cover the shot's timed events, the removal of balls after a
 * finished run, and the way back out of the menu rooms. The Pause fixture notes the ids of the
 * launcher and pegs while they are awake, because frozen entities drop out of the ordinary
 * lookups. Closing the menu starts a cool-down, so a test that opens it again has to step past
 * that first.
 */
#include "run/lvl_update.h"

#include <gtest/gtest.h>

#include <functional>

#include "board/ball.h"
#include "board/jumble.h"
#include "board/launcher.h"
#include "board/layout.h"
#include "board/peg.h"
#include "board/restock.h"
#include "core/input_flags.h"
#include "core/item_mgmt.h"
#include "items/event_log.h"
#include "items/item_mgmt.h"
#include "modes/challenges.h"
#include "modes/run_modifiers.h"
#include "perks/enchantments.h"
#include "persistence/autosave.h"
#include "presentation/pause_doors.h"
#include "presentation/run_sounds.h"
#include "run/flow_fixture.h"
#include "shell/settings.h"
#include "shop/bm_door.h"
#include "shop/unique_items.h"
#include "support/shop_player.h"

namespace glorp {
namespace {

using test::FlowFixture;

constexpr int kEsc = 27;

// Distinct rungs: nothing merges, so the board is quiet once it has fallen in.
using test::quietBoard;

// Some tests call SetUp() again for each case, so it must leave nothing over from an earlier boot.
// That is why the peg list is cleared before it is filled.
struct Pause : FlowFixture {
  void SetUp() override {
    enter(quietBoard());
    waitBoard();
    h->step(40);  // the first board's autosave is over
    ASSERT_EQ(PausePage(), -1);
    ASSERT_NE(h->first<GlorpLauncher>(), nullptr);
    launcherId = h->first<GlorpLauncher>()->id();
    pegIds.clear();
    for (Entity* p : h->all("ParPeg")) pegIds.push_back(p->id());
    // One peg for each of the 21 cells: a smaller number would mean the board had merged or not
    // yet settled.
    ASSERT_EQ(pegIds.size(), 21u);
  }
  Id launcherId = kNone;
  std::vector<Id> pegIds;
  void escape() { h->tapKey(kEsc); }
  // The pieces behind the pages counted together: 1 tile, 2 donuts, 3 pegs and 4 boundaries while
  // the menu is open, 0 once it is closed.
  int backdrop() {
    return h->count("PauseTile") + h->count("PauseDonut") + h->count("PausePeg") + h->count("PauseBoundary");
  }
  // Frozen entities are out of the ordinary lookups; find them by id.
  Entity* launcher() { return rt().findAny(launcherId); }
  // Presses a page button and waits out its 10-frame delay.
  void pressButton(const char* cls) {
    // A failed assertion leaves only this helper and not the test, so callers check the page they
    // expect to reach.
    Entity* b = h->first(cls);
    ASSERT_NE(b, nullptr) << cls;
    h->mouse(b->x, b->y);
    h->click();
    h->step(12);
  }
};

TEST_F(Pause, KeyOpensTheMenuOverAFrozenBoardAndClosesItWithACoolDown) {
  Audio& a = rt().audio();
  // Which set of themes plays is not fixed, so it is found by its zone 1 theme. The four themes of
  // that set must then pause and resume together.
  int set = -1;
  for (int s = 0; s < run_snd::kZoneThemeSets; ++s)
    if (a.isPlaying(run_snd::zoneTheme(s, 1))) set = s;
  ASSERT_NE(set, -1) << "the board plays its zone themes";
  escape();
  for (int zone = 1; zone <= 4; ++zone) EXPECT_TRUE(a.isPaused(run_snd::zoneTheme(set, zone))) << zone;
  EXPECT_EQ(L().PauseMenu, 1);
  EXPECT_EQ(PauseGame, 1);
  EXPECT_EQ(PausePage(), 0);
  EXPECT_EQ(h->count("PauseTile"), 1);
  EXPECT_EQ(h->count("PauseDonut"), 2);
  EXPECT_EQ(h->count("PausePeg"), 3);
  EXPECT_EQ(h->count("PauseBoundary"), 4);
  EXPECT_EQ(h->count("BTGBtn"), 1);
  EXPECT_EQ(h->count("PMSettingsBtn"), 1);
  EXPECT_TRUE(rt().audio().isPlaying(Audio::find("snd_PauseMusic")));
  ASSERT_NE(launcher(), nullptr);
  EXPECT_FALSE(launcher()->active());
  // The controller stays awake while the board sleeps, and the next key press still closes the
  // menu.
  EXPECT_TRUE(L().active());

  escape();
  EXPECT_EQ(L().PauseMenu, 0);
  EXPECT_EQ(PauseGame, 0);
  EXPECT_EQ(PausePage(), -1);
  EXPECT_EQ(backdrop(), 0);
  EXPECT_EQ(h->count("BTGBtn"), 0);
  EXPECT_TRUE(launcher()->active());
  EXPECT_FALSE(rt().audio().isPlaying(Audio::find("snd_PauseMusic")));
  for (int zone = 1; zone <= 4; ++zone) EXPECT_FALSE(a.isPaused(run_snd::zoneTheme(set, zone))) << zone;

  // The first press comes some 20 frames after closing and is ignored. Ten more frames take it
  // past the cool-down, and the same key opens the menu again.
  h->step(20);
  escape();  // still cooling down
  EXPECT_EQ(PausePage(), -1);
  h->step(10);
  escape();
  EXPECT_EQ(PausePage(), 0);
}

// The draws of the frame just stepped whose sprite is `name`.
std::vector<DrawRecord> drawsOf(test::Harness& h, const std::string& name) {
  // Holds copies, so a caller can step the game again and still read them.
  std::vector<DrawRecord> out;
  for (const DrawRecord& d : h.draws())
    if (d.kind == DrawRecord::Kind::Sprite && d.name == name) out.push_back(d);
  return out;
}

TEST_F(Pause, UnderTheMenuTheZonesPictureStandsInForTheFrozenBackdrop) {
  const struct Z {
    double zone;
    const char* picture;  // nullptr: none
    double xscale;
  } zones[] = {{1, "ZoneBG_Factory_UP", 1},    {2, "ZoneBG_Stratosphere_UP", 1}, {3, "ZoneBG_Moon_UP", 1},
               {4, "ZoneBG_SunTemple_UP", 1}, {5, "ZoneBG_Galaxy_UP", 1.25},    {0, nullptr, 0}};
  const std::vector<std::string> all = {"ZoneBG_Factory_UP", "ZoneBG_Stratosphere_UP", "ZoneBG_Moon_UP",
                                        "ZoneBG_SunTemple_UP", "ZoneBG_Galaxy_UP"};
  for (const Z& z : zones) {
    SCOPED_TRACE(z.zone);
    // Set while the menu is closed, so that the menu opens with this zone's picture.
    Zone = z.zone;
    escape();
    ASSERT_EQ(PausePage(), 0);
    h->step();
    for (const std::string& name : all) {
      const std::vector<DrawRecord> d = drawsOf(*h, name);
      // The other zones' pictures must be missing too, and in zone 0 all five.
      if (!z.picture || name != z.picture) {
        EXPECT_TRUE(d.empty()) << name;
        continue;
      }
      ASSERT_EQ(d.size(), 1u) << name;
      // Over the menu's tile, under its page: drawn after the one and before the other.
      int tileAt = -1, pictureAt = -1, pageAt = -1, i = 0;
      // The place in the draw list is the stacking order: what comes later covers what came
      // before.
      for (const DrawRecord& r : h->draws()) {
        if (r.name == "spr_PauseTile") tileAt = i;
        if (r.name == name) pictureAt = i;
        if (r.name == "spr_PauseMenu1") pageAt = i;
        ++i;
      }
      EXPECT_LT(tileAt, pictureAt);
      EXPECT_LT(pictureAt, pageAt);
      // A missing tile would leave -1, which passes the comparison above, so its presence is
      // checked separately.
      EXPECT_GE(tileAt, 0);
      EXPECT_EQ(d[0].x, -300);
      EXPECT_EQ(d[0].y, -642);
      const double k = 2;  // the zone pictures are painted at half size
      // Galaxy is stretched sideways only: 1.25 * 2 = 2.5 across and 2 down.
      EXPECT_DOUBLE_EQ(d[0].xscale, z.xscale * k);
      EXPECT_DOUBLE_EQ(d[0].yscale, k);
    }
    escape();
    h->step(31);  // the menu's cool-down
  }
  // Zone is a global, so it is put back for the tests that follow.
  Zone = 1;
}

TEST_F(Pause, AChallengeRunShowsItsBoxBesideTheBoardButATrialsRunDoesNot) {
  h->step();
  EXPECT_TRUE(drawsOf(*h, "spr_ChallengeBox").empty());
  // The mode number alone is not the whole setup: the challenge's manager is created as well,
  // before the box is looked for.
  L().ChallengeMode = 2;
  InitChallengeManager(2, L());
  ASSERT_TRUE(rt().exists<ChManagerPar>());
  h->step();
  const std::vector<DrawRecord> box = drawsOf(*h, "spr_ChallengeBox");
  ASSERT_EQ(box.size(), 1u);
  EXPECT_EQ(box[0].x, 1484);
  EXPECT_EQ(box[0].y, 267);
  // ChallengeMode is still 2 here, so it is the trial's id alone that hides the box.
  L().StoreGlorpTrialsId = 2;
  h->step();
  EXPECT_TRUE(drawsOf(*h, "spr_ChallengeBox").empty());
}

TEST_F(Pause, KeyStepsBackOnePageAtATime) {
  // The pages go from 0 to 2 to 4 by button, and the key must lead back through 2 and 0 before it
  // closes the menu at -1. Each step back also has to remove the buttons of the page it leaves.
  escape();
  pressButton("PMSettingsBtn");
  ASSERT_EQ(PausePage(), 2);
  pressButton("AdvancedBtn");
  ASSERT_EQ(PausePage(), 4);

  escape();
  EXPECT_EQ(PausePage(), 2);
  EXPECT_EQ(h->count("ExitSettings3"), 0);
  EXPECT_EQ(h->count("ExitSettings1"), 1);
  escape();
  EXPECT_EQ(PausePage(), 0);
  EXPECT_EQ(h->count("AdvancedBtn"), 0);
  EXPECT_EQ(h->count("SFXUpBtn"), 0);
  EXPECT_EQ(h->count("BTGBtn"), 1);
  escape();
  EXPECT_EQ(PausePage(), -1);
  EXPECT_EQ(PauseGame, 0);
}

TEST_F(Pause, BackToGameButtonClosesTheMenu) {
  escape();
  pressButton("BTGBtn");
  EXPECT_EQ(PausePage(), -1);
  EXPECT_EQ(L().PauseMenu, 0);
  EXPECT_EQ(backdrop(), 0);
  EXPECT_TRUE(launcher()->active());
}

TEST_F(Pause, KeyIgnoredWhileTheBoardIsBusy) {
  struct Busy {
    const char* why;
    // Takes the fixture because some cases change the controller, which is reached through L().
    std::function<void(Pause&)> make;
  };
  const Busy cases[] = {
      {"restock animation", [](Pause&) { rt().create<FakeSPeg_Restock>(0, -500, "Prompts"); }},
      {"autosave", [](Pause&) { rt().create<AutoSaver>(0, 0, "GAME")->setTimer(0, 100); }},
      {"input blocker", [](Pause&) { TogglePlayerInput(0); }},
      {"fade", [](Pause& t) { t.L().GameFader = 0.5; }},
      {"run over", [](Pause& t) { t.L().GameOver = 1; }},
      {"run won", [](Pause& t) { t.L().GameWin = 1; }},
      {"restocks playing", [](Pause& t) { t.L().AllowPause = 0; }},
  };
  for (const Busy& c : cases) {
    // A fresh boot for each case, so that one blocker cannot hide the failure of the next.
    SetUp();
    c.make(*this);
    escape();
    EXPECT_EQ(PausePage(), -1) << c.why;
    EXPECT_EQ(L().PauseMenu, 0) << c.why;
  }
}

// The on-screen button keeps its own list of what stops it. A win leaves AllowPause at 1
// under the victory screen, so only the button's own check keeps a click from pausing there.
TEST_F(Pause, ButtonIgnoredWhileTheBoardIsBusyOrTheRunIsOver) {
  struct Busy {
    const char* why;
    std::function<void(Pause&)> make;
    bool pauses;
  };
  // The first case blocks nothing and must pause. It proves that the click reaches the button,
  // without which the refusals below would mean nothing.
  const Busy cases[] = {
      {"nothing", [](Pause&) {}, true},
      {"run over", [](Pause& t) { t.L().GameOver = 1; }, false},
      {"run won", [](Pause& t) { t.L().GameWin = 1; }, false},
      {"autosave", [](Pause&) { rt().create<AutoSaver>(0, 0, "GAME")->setTimer(0, 100); }, false},
      {"restock animation", [](Pause&) { rt().create<FakeSPeg_Restock>(0, -500, "Prompts"); }, false},
      {"fade", [](Pause& t) { t.L().GameFader = 0.5; }, false},
  };
  for (const Busy& c : cases) {
    SCOPED_TRACE(c.why);
    SetUp();
    c.make(*this);
    Entity* button = h->first("PauseBtn");
    ASSERT_NE(button, nullptr);
    h->mouseOn(*button);
    h->click();
    EXPECT_EQ(PausePage(), c.pauses ? 0 : -1);
    EXPECT_EQ(L().PauseMenu, c.pauses ? 1 : 0);
  }
}

TEST_F(Pause, ClosingOverAnOpenShopLeavesTheBoardFrozen) {
  // Only the state of an open shop is set up here: InItemSeq at 1 is enough to keep the board
  // asleep when the menu closes.
  ItemMGMT* im = rt().first<ItemMGMT>();
  if (!im) im = rt().create<ItemMGMT>(0, 0, "GAME");
  im->InItemSeq = 1;
  escape();
  escape();
  EXPECT_EQ(PausePage(), -1);
  EXPECT_FALSE(launcher()->active());
  // The pegs are found by id, since a lookup of awake entities would find none and the loop would
  // check nothing.
  for (Id id : pegIds) {
    ASSERT_NE(rt().findAny(id), nullptr);
    EXPECT_FALSE(rt().findAny(id)->active());
  }
  EXPECT_TRUE(L().active());
}

// The menu wakes every entity when it closes, then puts back to sleep what the black-market
// door or the venue holds. Behind a door not yet gone through, a press on the board fired a
// shot that cost a life; in the shop behind a skipped door, the board's enchantments woke.
TEST_F(Pause, ClosingOverTheMarketDoorOrItsShopLeavesTheBoardHeld) {
  for (const bool skip : {false, true}) {
    SCOPED_TRACE(skip ? "in the shop behind a skipped door" : "at the door");
    SetUp();
    RestoreUniqueItem(kUniqueSuspiciousKey);
    h->step(2);
    auto* peg = static_cast<ParPeg*>(rt().findAny(pegIds.front()));
    ASSERT_NE(peg, nullptr);
    // The enchantment is an entity of its own, so it can wake even while its peg stays asleep. Its
    // id is noted now, before the shop freezes it.
    EnchantPeg(*peg, 9, true);
    const Id ench = peg->MyEnchInst;
    ASSERT_TRUE(rt().exists(ench));
    CurrentRnd = 5;
    // Lets the venue come on the next frame instead of playing a round to reach it. The wait below
    // ends when the skip button has fully faded in.
    L().setTimer(LvlMGMT::kVenue, 1);
    ASSERT_TRUE(h->stepUntil(
        [] {
          const auto* b = rt().first<SkipBMBtn>();
          return b && b->alpha >= 1;
        },
        150));
    if (skip) {
      h->mouseOn(*rt().first<SkipBMBtn>());
      h->click();
      ASSERT_TRUE(h->stepUntil([&] { return test::shopReady(*h); }, 120));
      ASSERT_FALSE(rt().findAny(ench)->active()) << "the shop froze it on opening";
    }
    const double lives = Lives;
    escape();
    ASSERT_EQ(PausePage(), 0);
    escape();
    ASSERT_EQ(PausePage(), -1);
    // These frames also give anything woken by mistake the time to act before the checks.
    h->step(31);  // the menu's cool-down

    EXPECT_FALSE(launcher()->active());
    // Sleeping entities have to be included in the lookup, or the loop would be empty and pass
    // without checking.
    for (Entity* e : rt().allIncludingInactive(JumbleBtn::classInfo())) EXPECT_FALSE(e->active());
    for (Id id : pegIds) EXPECT_FALSE(rt().findAny(id)->active());
    for (Entity* e : rt().allIncludingInactive(GridCell::classInfo())) EXPECT_FALSE(e->active());
    if (skip) {
      EXPECT_FALSE(rt().findAny(ench)->active());
      // The launch below is tried only at the door, where the board can still be seen beside it.
      continue;
    }
    // Beside the door, where the board shows: nothing is launched, no life goes.
    h->aimAndLaunch(640, 760);
    h->step(30);
    EXPECT_FALSE(rt().exists<ParGlorp>());
    EXPECT_EQ(Lives, lives);
    // Opening and closing the menu must not use up the visit: the door still waits for the
    // player's choice.
    EXPECT_TRUE(BMDoorVisitPending());
  }
}

TEST_F(Pause, ShotEventsAndShotClockWaitWhileTheMenuIsOpen) {
  GameMode = 1;
  // Long enough to be still running after the 5 frames below, so the menu opens in the middle of a
  // count.
  L().setTimer(5, 25);
  h->step(5);
  const double clock = L().RoundTimeReal;
  escape();
  // Read after the key press, since the frame of the press itself may still count down. From here
  // 60 frames must change nothing.
  const int left = L().timer(5);
  h->step(60);
  EXPECT_EQ(L().timer(5), left);
  EXPECT_EQ(L().RoundTimeReal, clock + 1) << "only the frame the key was pressed in counts";
  GameMode = 0;
}

TEST_F(Pause, ShotEventsComeEveryHalfSecondAndEachMarkOnItsOwnCadence) {
  // As the launch leaves it: a ball in play, the marks at 0, timer 5 armed for 30 frames.
  Entity* ball = rt().create<ParGlorp>(960, 300, "Ent");
  GameMode = 1;
  for (double* m : {&L().Sec1Mark, &L().Sec1andHalfMark, &L().Sec2Mark, &L().Sec2andHalfMark, &L().Sec3Mark,
                    &L().Sec3andHalfMark, &L().Sec4Mark, &L().Sec5Mark})
    *m = 0;
  L().setTimer(5, 30);
  EventLog::get().clear();
  EventLog::get().start();
  for (int f = 0; f < 600; ++f) {
    // Pinned again before each frame, because a ball that fell out of play would end the shot and
    // its events with it.
    ball->x = 960, ball->y = 300, ball->setSpeed(0);  // held in the air: the shot goes on
    h->step();
  }
  EventLog::get().stop();
  const struct Cadence {
    const char* event;
    std::uint64_t every;
  } cadences[] = {{"HalfSecond", 30},     {"1Second", 60},  {"1andHalfSecond", 90},  {"2Second", 120},
                  {"2andHalfSecond", 150}, {"3Second", 180}, {"3andHalfSecond", 210}, {"4Second", 240},
                  {"5Second", 300}};
  auto framesOf = [](const char* event) {
    std::vector<std::uint64_t> at;
    // An event logged as Unheard still took place, so it counts towards the cadence as well.
    for (const EventLogEntry& e : EventLog::get().entries())
      if ((e.kind == EventLogEntry::Kind::Event || e.kind == EventLogEntry::Kind::Unheard) && e.name == event)
        at.push_back(e.frame);
    return at;
  };
  const std::vector<std::uint64_t> halves = framesOf("HalfSecond");
  ASSERT_FALSE(halves.empty());
  // The first half-second event comes 30 frames after the timer was armed, so going back 30 gives
  // the frame the others are measured from. The 3.5-second event then falls at armed + 210 and
  // armed + 420.
  const std::uint64_t armed = halves[0] - 30;
  for (const Cadence& c : cadences) {
    SCOPED_TRACE(c.event);
    const std::vector<std::uint64_t> at = framesOf(c.event);
    // Whole division gives the number expected in 600 frames: 600 / 30 = 20 half seconds, and 600
    // / 210 = 2, the third being due only at 630.
    ASSERT_EQ(at.size(), 600 / c.every);
    for (std::size_t i = 0; i < at.size(); ++i) EXPECT_EQ(at[i], armed + c.every * (i + 1)) << i;
  }
  EventLog::get().clear();
  GameMode = 0;
  ball->destroy();
}

TEST_F(Pause, AFinishedRunKillsEveryBallEachFrame) {
  L().GameWin = 1;
  // Repeated with a new ball and GameMode back at 1, to show that the clearing goes on every frame
  // and does not happen just once when the run is won.
  for (int i = 0; i < 3; ++i) {
    rt().create<ParGlorp>(960, 300, "Ent");
    GameMode = 1;
    h->step();
    EXPECT_EQ(h->count("ParGlorp"), 0);
    EXPECT_EQ(GameMode, 0);
    EXPECT_EQ(PauseGame, 1);
  }
}

TEST_F(FlowFixture, UnderTheMenuTheTutorialRoomShowsTheTitlesTile) {
  enter(quietBoard(), "Roo_Tutorial");
  waitBoard();
  h->step(40);
  // Opened by a direct call, so none of the checks on the key or the button take part in this
  // test.
  OpenPauseMenu(L());  // as the pause button does
  ASSERT_EQ(PausePage(), 0);
  h->step();
  const std::vector<DrawRecord> tile = drawsOf(*h, "TitleBGTile");
  ASSERT_EQ(tile.size(), 1u);
  int tileAt = -1, pageAt = -1, backdropAt = -1, i = 0;
  for (const DrawRecord& r : h->draws()) {
    if (r.name == "TitleBGTile") tileAt = i;
    if (r.name == "spr_PauseMenu1") pageAt = i;
    if (r.name == "spr_PauseTile") backdropAt = i;
    ++i;
  }
  EXPECT_LT(tileAt, pageAt) << "the page is drawn over the title's tile";
  // The bright title tile stays under the menu's dark one, as dark as a run's pause.
  EXPECT_GE(tileAt, 0);
  EXPECT_LT(tileAt, backdropAt) << "the menu's tile is drawn over the title's tile";
  EXPECT_EQ(tile[0].x, 0);
  EXPECT_EQ(tile[0].y, -642);
  EXPECT_DOUBLE_EQ(tile[0].xscale, 7.5);
  EXPECT_DOUBLE_EQ(tile[0].yscale, 4.25);
  for (const char* zone : {"ZoneBG_Factory_UP", "ZoneBG_Galaxy_UP"}) EXPECT_TRUE(drawsOf(*h, zone).empty());
}

// Has no SetUp of its own, because its test enters several rooms in turn and boots each one
// itself.
struct MenuBack : FlowFixture {};

TEST_F(MenuBack, KeyFadesOutThenLeadsBackAMenuRoom) {
  for (const char* from : {"Roo_Challenges", "Roo_SuperVisor"}) {
    enter(quietBoard(), from);
    h->step(5);
    h->tapKey(kEsc);
    EXPECT_EQ(PauseCoolDown, 1) << from;
    EXPECT_EQ(h->count("GMFader"), 1) << from;
    // Stops just short of the change: the fade stands at 0.9 and the old room is still there. Two
    // more frames complete it and switch the room.
    h->step(GMFader::kFadeFrames - 2);
    EXPECT_EQ(h->room(), from) << "the room changes behind a full fade-out";
    EXPECT_NEAR(lvl()->GameFader, 0.9, 1e-9) << from;
    h->step(2);
    EXPECT_EQ(h->room(), "Roo_GameMode") << from;
    // The cool-down holds from the key press until the new room is reached, so a second press
    // during the fade cannot start another exit.
    EXPECT_EQ(PauseCoolDown, 0) << "timer 9 clears the cool-down";
    h->step(12);
    EXPECT_EQ(lvl()->GameFader, 0) << "and the new room fades in";
  }
  // The next level up: the two rooms above lead back to this one, and this one leads to the title.
  enter(quietBoard(), "Roo_GameMode");
  h->step(5);
  h->tapKey(kEsc);
  h->step(GMFader::kFadeFrames + 2);
  EXPECT_EQ(h->room(), "Roo_TitleMenu");
}

}  // namespace
}  // namespace glorp
