// A won run's continuations, driven from the win screen: endless play behind the endless
// door, and the immortal supervisor's prestige restart. Also the star counter of the end
// screens, frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/round_codes.h"
#include "modes/prestige.h"
#include "modes/run_modifiers.h"
#include "modes/supervisors.h"
#include "perks/events.h"
#include "persistence/autosave.h"
#include "persistence/records.h"
#include "platform/audio.h"
#include "platform/rng.h"
#include "platform/world.h"
#include "presentation/end_art.h"
#include "presentation/end_buttons.h"
#include "presentation/game_over.h"
#include "presentation/game_win.h"
#include "presentation/run_sounds.h"
#include "presentation/star_counter.h"
#include "run/calc_win.h"
#include "run/continuation.h"
#include "run/flow_fixture.h"
#include "run/zone_door.h"
#include "board/launcher.h"
#include "board/restock.h"
#include "modes/trials_run.h"
#include "support/bare_board.h"
#include "support/harness.h"
#include "support/pictures.h"
#include "support/shots.h"
#include "support/title_player.h"

namespace glorp {
namespace {

using test::FlowFixture;

// Starts each test on a quiet board and offers the way to a won run. Tests with several cases call
// SetUp again inside their loop, so that each case gets a new board and not the end screen of the
// one before.
struct Continuations : FlowFixture {
  void SetUp() override {
    enter(test::quietBoard());
    waitBoard();
    h->step(40);
  }
  // Wins round 80 of a classic run under `svid` the way a shot over the goal does, and
  // steps until the win screen's buttons may act.
  void winRun(double svid) {
    L().GameType = 0;
    L().SVID = svid;
    // Supervisor 0 has no manager; the others need theirs made by hand, since SVID is changed
    // after the board has been set up.
    if (svid >= 1) L().SVManager = CreateSupervisorManager(svid);
    CurrentRnd = 80;
    // The win moves play on to round 81, so the table must reach index 81, which takes 82 entries.
    // The new ones hold -1, a goal not worked out yet.
    if (L().RoundGoal.size() <= 81) L().RoundGoal.resize(82, -1);
    // A goal of 10 against 15 points is a win with points to spare, without needing a ball.
    L().RoundGoal[80] = Goal = 10;
    L().TotalNum = 0;
    L().PotentialNum = 15;
    CalcWinRound();
    ASSERT_EQ(L().PrepGameWin, 1);
    ASSERT_TRUE(stepUntil([] { return rt().exists<GameWinMGMT>(); }, 400));
    // The screen comes before its buttons, and the buttons ignore clicks until RestartReady is 1.
    // Both are waited for, or a click that follows could be lost.
    ASSERT_TRUE(stepUntil([] { return RestartReady == 1 && rt().exists<GONewGameBtn>(); }, 60));
  }
  template <class Btn>
  void pressWhenShown() {
    // Takes the button as it is now and does not wait for it. It is for screens that winRun has
    // already brought up.
    Btn* b = rt().first<Btn>();
    ASSERT_NE(b, nullptr);
    h->mouseOn(*b);
    h->step(20);  // faded in
    h->click();
  }
  // Reads the record back from storage and not from memory, so a test can tell whether it was
  // written at all: no file gives an empty result.
  static std::optional<Json> progression() { return LoadDataFromFile(recordKey("Progression")); }
};

// After a missed shot's merges, on the last life: the warning waits while a venue is about
// to open over the board, and shows at once on a plain round.
TEST_F(Continuations, TheLastShotWarningWaitsForAVenueAboutToOpen) {
  struct Case {
    const char* what;
    double code;
    bool venue;
  };
  const Case cases[] = {{"a shop round", 1, true}, {"a plain round", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    std::vector<double>* codes = timelineCodes();
    ASSERT_NE(codes, nullptr);
    CurrentRnd = 5;
    (*codes)[5] = c.code;
    Lives = 1;
    L().BonusRestocks = 0;
    ContinueAfterMerges();
    EXPECT_EQ(L().timerRunning(LvlMGMT::kVenue), c.venue);
    EXPECT_EQ(h->count("LastShotIndic"), c.venue ? 0 : 1);
  }
  Lives = 5;
}

// The same continuation opens a round's event: the special one on code 2, the boss on 3.
TEST_F(Continuations, EventRoundsOpenTheirEventAfterTheMerges) {
  struct Case {
    double code;
    int managers;
    double bossTable;
  };
  const Case cases[] = {{2, 1, 0}, {3, 1, 1}, {0, 0, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    SetUp();
    std::vector<double>* codes = timelineCodes();
    ASSERT_NE(codes, nullptr);
    ASSERT_EQ(h->count("EventMGMT"), 0);
    CurrentRnd = 5;
    (*codes)[5] = c.code;
    L().BonusRestocks = 0;
    ContinueAfterMerges();
    ASSERT_EQ(h->count("EventMGMT"), c.managers);
    if (c.managers) {
      EXPECT_EQ(h->first<EventMGMT>()->MysteryOrBoss, c.bossTable);
    }
  }
}

TEST_F(Continuations, AWinOffersEndlessForEverySupervisorButTheImmortalOne) {
  struct Case {
    double svid;
    bool prestige;
  } cases[] = {{0, false}, {4, false}, {9, false}, {10, true}, {11, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.svid);
    SetUp();
    winRun(c.svid);
    EXPECT_EQ(h->count("PrestigeModeBtn"), c.prestige ? 1 : 0);
    EXPECT_EQ(h->count("EndlessModeBtn"), c.prestige ? 0 : 1);
    // Both branches are cast to Entity*, because the two button types have no common type for the
    // conditional. Whichever door is offered stands in the same place, at x 1219.
    const Entity* b = c.prestige ? static_cast<Entity*>(rt().first<PrestigeModeBtn>())
                                 : static_cast<Entity*>(rt().first<EndlessModeBtn>());
    ASSERT_NE(b, nullptr);
    EXPECT_DOUBLE_EQ(b->x, 945 + 274);
    EXPECT_DOUBLE_EQ(b->y, 933);
  }
}

// A continuation's label (endless play's on two lines) stays on the button's face, not over
// its lip nor past its top (the face's rows found in the picture: the bright ones of its
// middle column), in every language.
TEST_F(Continuations, TheContinuationLabelsStayOnTheButtonFaceInEveryLanguage) {
  struct Case {
    double svid;
    const char* key;
  } cases[] = {{0, "endlessmode"}, {10, "prestigemode"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    SetUp();
    winRun(c.svid);
    const Entity* b = c.svid == 10 ? static_cast<Entity*>(rt().first<PrestigeModeBtn>())
                                   : static_cast<Entity*>(rt().first<EndlessModeBtn>());
    ASSERT_NE(b, nullptr);
    const Canvas pic = test::painted(b->sprite, 0);
    int faceTop = -1, faceBottom = -1;
    for (int y = 0; y < pic.height(); ++y) {
      const std::uint32_t p = pic.pixel(pic.width() / 2, y);
      const int light = static_cast<int>((p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF)) / 3;
      if ((p >> 24) == 0xFF && light > 150) {
        if (faceTop < 0) faceTop = y;
        faceBottom = y;
      }
    }
    ASSERT_GT(faceBottom - faceTop, pic.height() / 2) << "the face is found";
    const double pictureTop = b->y - pic.height() / 2.0 * b->yscale;
    for (int language = 0; language < 4; ++language) {
      SCOPED_TRACE(language);
      Translation(language);
      InitTranslations();
      h->step();
      const std::vector<const DrawRecord*> drawn = h->drawsNamed(Text(c.key, "\n"));
      ASSERT_EQ(drawn.size(), 1u);
      const Box box = test::drawnTextBox(*drawn[0]);
      EXPECT_GE(box.top, pictureTop + faceTop * b->yscale);
      EXPECT_LE(box.bottom, pictureTop + (faceBottom + 1) * b->yscale);
    }
    Translation(0);
    InitTranslations();
  }
}

TEST_F(Continuations, TheEndlessDoorClearsTheWinAndRoundEightyOneGoesOn) {
  winRun(0);
  EXPECT_DOUBLE_EQ(CurrentRnd, 81);
  EXPECT_EQ(timelineCode(81), 4);  // the end mark
  EndlessModeBtn* endless = rt().first<EndlessModeBtn>();
  h->mouseOn(*endless);
  h->step(20);
  RestartReady = 0;  // another end button got there first
  h->click();
  EXPECT_TRUE(rt().exists<EndlessModeBtn>());
  RestartReady = 1;
  h->press();
  h->step(3);
  EXPECT_TRUE(rt().exists<EndlessModeBtn>()) << "a press acts on its release";
  // The panel's pictures: the overlay, the title, the best-score box and the star counter.
  ASSERT_NE(rt().first<HSINdic>(), nullptr);
  const std::vector<SpriteId> panel = {end_art::sprites().winPlayspace, end_art::sprites().victoryTitle,
                                       end_art::sprites().starPlate, rt().first<HSINdic>()->sprite};
  auto panelPiecesDrawn = [&] {
    int n = 0;
    for (const DrawRecord& d : h->draws())
      n += d.kind == DrawRecord::Kind::Sprite && std::find(panel.begin(), panel.end(), d.sprite) != panel.end();
    return n;
  };
  EXPECT_EQ(panelPiecesDrawn(), 4) << "the win panel is up before the press";
  h->release();
  h->step(1);

  EXPECT_FALSE(rt().exists<EndlessModeBtn>());
  EXPECT_FALSE(rt().exists<GONewGameBtn>());
  EXPECT_FALSE(rt().exists<GOQ2MBtn>());
  EXPECT_FALSE(rt().exists<GameWinGlorp>());
  EXPECT_EQ(timelineCode(81), 0);
  EXPECT_TRUE(rt().audio().isPlaying(run_snd::endlessTheme()));
  FactoryDoor* door = rt().first<FactoryDoor>();
  ASSERT_NE(door, nullptr);
  EXPECT_TRUE(door->EndlessDoor);
  EXPECT_FALSE(door->InitialDoor);
  // The door clears the end, not the button: the win screen waits behind it.
  EXPECT_EQ(L().GameWin, 1);
  EXPECT_TRUE(rt().exists<GameWinMGMT>());
  EXPECT_TRUE(rt().exists<StarCounterInGame>());

  // It waits undrawn: the door does not stand over the panel.
  EXPECT_EQ(panelPiecesDrawn(), 0) << "the frame of the press";
  ASSERT_TRUE(stepUntil(
      [&] {
        EXPECT_EQ(panelPiecesDrawn(), 0) << "frame " << h->frame();
        return rt().exists<FactoryDoorInput>();
      },
      120));
  h->mouseOn(*rt().first<FactoryDoorInput>());
  h->click();
  EXPECT_EQ(L().GameWin, 0);
  EXPECT_EQ(L().GameOver, 0);
  EXPECT_EQ(L().PrepGameWin, 0);
  EXPECT_EQ(RestartReady, 0);
  EXPECT_EQ(h->count("EndGameBtn"), 1);
  for (const char* gone : {"GameWinMGMT", "GameWinDraw", "VictoryTxt", "HSINdic", "StarCounterInGame"})
    EXPECT_EQ(h->count(gone), 0) << gone;
  if (FileExists(kAutoSaveKey)) FileDelete(kAutoSaveKey);
  ASSERT_TRUE(stepUntil([] { return !rt().exists<FactoryDoor>(); }, 60));
  EXPECT_TRUE(FileExists(kAutoSaveKey)) << "the door's removal saves the run";
  EXPECT_DOUBLE_EQ(CurrentRnd, 81);
  EXPECT_GT(Goal, 0);
  EXPECT_EQ(L().RGReady, 1);
  EXPECT_EQ(L().AllowPause, 1);
}

TEST_F(Continuations, PrestigeRestartsAtRoundOneOneLevelUpInOneFrame) {
  GAME& g = *game();
  g.PrestigeLvl = 0;
  winRun(10);
  // Seeds and the level's id are noted before the restart, which replaces the level object. L()
  // has to be asked anew after it; a reference kept from before would be stale.
  const std::string origin = OriginSeed;
  const double seed = GameSeed;
  const std::uint64_t rngSeed = rt().rng().seed();
  const Id before = L().id();
  if (FileExists(kAutoSaveKey)) FileDelete(kAutoSaveKey);
  // An autosave of the won run is made on purpose, so that finding none after the restart means it
  // was deleted.
  Save_AutoSave(true);
  ASSERT_TRUE(FileExists(kAutoSaveKey));
  pressWhenShown<PrestigeModeBtn>();

  EXPECT_NE(L().id(), before);
  EXPECT_DOUBLE_EQ(Prestige, 1);
  EXPECT_DOUBLE_EQ(g.PrestigeLvl, 1);
  EXPECT_DOUBLE_EQ(CurrentRnd, 1);
  EXPECT_DOUBLE_EQ(Money, 3);
  EXPECT_DOUBLE_EQ(Lives, 5);
  EXPECT_DOUBLE_EQ(L().SVID, 10);
  EXPECT_EQ(L().GameOver, 0);
  EXPECT_EQ(RestartReady, 0);
  EXPECT_FALSE(rt().exists<PrestigeModeBtn>());
  EXPECT_FALSE(rt().exists<GameWinMGMT>());
  EXPECT_FALSE(FileExists(kAutoSaveKey)) << "the won run's autosave goes";
  // The same seed stream carries on.
  EXPECT_EQ(OriginSeed, origin);
  EXPECT_EQ(GameSeed, seed);
  // Even the generator's seed is unchanged, so prestige goes on with the same run's seed, unlike a
  // restart from the pause menu.
  EXPECT_EQ(rt().rng().seed(), rngSeed);

  h->step(3);
  // A modifier kept from the won run beside the new one would make this two.
  EXPECT_EQ(h->count("SV10Manager"), 1) << "one modifier per run";
  EXPECT_EQ(h->count("PrestigeIndic"), 1);
  EXPECT_EQ(h->count("LvlMGMT"), 1);
  EXPECT_DOUBLE_EQ(Goal, 8);
  EXPECT_DOUBLE_EQ(L().RoundGoal[1], 8);
}

// New Game over the win screen starts afresh: the title offers no Continue for the won run.
TEST_F(Continuations, NewGameOverTheWinDropsTheWonRunsAutosave) {
  winRun(0);
  const Id before = L().id();
  if (FileExists(kAutoSaveKey)) FileDelete(kAutoSaveKey);
  Save_AutoSave(true);
  ASSERT_TRUE(FileExists(kAutoSaveKey));
  pressWhenShown<GONewGameBtn>();
  EXPECT_NE(L().id(), before);
  EXPECT_EQ(L().GameWin, 0);
  EXPECT_FALSE(FileExists(kAutoSaveKey)) << "the won run's autosave goes";
}

// The main menu over the immortal supervisor's win leaves nothing to continue: the title's
// Continue would carry the run into endless play, which that win never offers.
TEST_F(Continuations, TheMainMenuOverAnImmortalWinLeavesNoContinue) {
  winRun(10);
  Save_AutoSave(true);
  ASSERT_TRUE(FileExists(kAutoSaveKey));
  pressWhenShown<GOQ2MBtn>();
  ASSERT_TRUE(h->stepUntilRoom("Roo_TitleMenu", 120));
  test::stepToTitle(*h);
  EXPECT_FALSE(FileExists(kAutoSaveKey)) << "the won run's autosave goes";
  EXPECT_EQ(h->count("LoadGameBtn"), 0);
}

// The level after the press is compared with the best. From 0 with a best of 3 the level becomes
// 1, so nothing is saved; from 3 with a best of 3 it becomes 4, which is a new best.
TEST_F(Continuations, ThePrestigeRecordIsSavedOnlyWhenTheBestLevelIsBeaten) {
  struct Case {
    double prestige, best;
    double bestAfter;
    bool saved;
  } cases[] = {{0, 0, 1, true}, {0, 3, 3, false}, {2, 3, 3, false}, {3, 3, 4, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.prestige << " best " << c.best);
    SetUp();
    Prestige = c.prestige;
    winRun(10);
    game()->PrestigeLvl = c.best;
    h->step(2);  // the win screen's own saves are written
    // With the record deleted, its mere presence later shows that the press wrote it.
    FileDelete(recordKey("Progression"));
    pressWhenShown<PrestigeModeBtn>();
    h->step(2);
    EXPECT_DOUBLE_EQ(Prestige, c.prestige + 1);
    EXPECT_DOUBLE_EQ(game()->PrestigeLvl, c.bestAfter);
    const std::optional<Json> rec = progression();
    ASSERT_EQ(rec.has_value(), c.saved);
    if (rec) {
      EXPECT_DOUBLE_EQ((*rec)[0]["SavePrestige"].get<double>(), c.bestAfter);
    }
  }
}

TEST_F(Continuations, ThePrestigeBadgeSoundsAndShowsOnlyAboveLevelZero) {
  for (double level : {0.0, 2.0}) {
    SCOPED_TRACE(level);
    SetUp();
    Prestige = level;
    rt().audio().stop(prestige_art::fanfare());
    L().SVManager = CreateSupervisorManager(10);
    EXPECT_EQ(h->count("PrestigeIndic"), 1);
    const PrestigeIndic* badge = rt().first<PrestigeIndic>();
    EXPECT_DOUBLE_EQ(badge->x, kPrestigeIndicX);
    EXPECT_DOUBLE_EQ(badge->y, kPrestigeIndicY);
    EXPECT_EQ(rt().audio().isPlaying(prestige_art::fanfare()), level > 0);
    h->step();
    EXPECT_EQ(h->drawsNamed("spr_PrestigeIndic").size(), level > 0 ? 1u : 0u);
    CreatePrestigeIndic();
    EXPECT_EQ(h->count("PrestigeIndic"), 1) << "never two";
  }
  // One made while its room is being left goes with that room unheard: the next start sounds
  // the one that counts.
  rt().audio().stop(prestige_art::fanfare());
  for (Entity* e : h->all("PrestigeIndic")) e->destroy();
  rt().restartRoom();
  CreatePrestigeIndic();
  EXPECT_FALSE(rt().audio().isPlaying(prestige_art::fanfare()));
}

TEST_F(Continuations, TheWinPaysItsStarsFirstThenCountsThemInTenFramesApart) {
  const double before = Stars;
  winRun(0);
  StarCounterInGame* counter = rt().first<StarCounterInGame>();
  ASSERT_NE(counter, nullptr);
  // The award goes into the total before any star flies. The counter only plays it back, so
  // leaving the screen early can't lose stars.
  EXPECT_DOUBLE_EQ(Stars, before + 5) << "paid at once";
  EXPECT_DOUBLE_EQ(counter->x, 947);
  EXPECT_DOUBLE_EQ(counter->y, 615);
  EXPECT_DOUBLE_EQ(counter->StarCountMode, 1);

  // The stars leave at frames 1, 11, 21 ... of the counter; each lands and adds one.
  std::vector<int> launches;
  int sent = 0;
  double shown = counter->StarDisplayAmount;
  EXPECT_DOUBLE_EQ(shown, before) << "the old total first";
  for (int f = 0; f < 120 && counter->alive(); ++f) {
    // A star sets off in a frame where StarsToGive drops, so the value is taken before the step
    // and compared after it.
    const double toGive = counter->StarsToGive;
    h->step();
    if (f == 0) {
      // The record is written by the frame after the award, as the first star sets off.
      const std::optional<Json> saved = LoadDataFromFile(recordKey("Progression2"));
      ASSERT_TRUE(saved.has_value());
      EXPECT_DOUBLE_EQ((*saved)[0]["SaveStars"].get<double>(), before + 5);
      EXPECT_DOUBLE_EQ(counter->StarDisplayAmount, before);
    }
    if (counter->StarsToGive < toGive) {
      launches.push_back(f);
      ++sent;
    }
    EXPECT_GE(counter->StarDisplayAmount, shown) << "the total shown only climbs";
    shown = counter->StarDisplayAmount;
  }
  // At least two launches are needed, or the loop over the gaps would check nothing.
  ASSERT_GE(launches.size(), 2u);
  for (std::size_t i = 1; i < launches.size(); ++i) EXPECT_EQ(launches[i] - launches[i - 1], kStarGap);
  EXPECT_DOUBLE_EQ(counter->StarDisplayAmount, before + 5);
  EXPECT_EQ(counter->StarsToGive, 0);
  EXPECT_FALSE(rt().exists<StarAnim>());
}

TEST_F(Continuations, AStarCounterSendsEachStarFromItsStartAndItsRemovalLosesNone) {
  for (double mode : {0.0, 1.0}) {
    SCOPED_TRACE(mode);
    SetUp();
    const double before = Stars;
    StarCounterInGame* counter = AwardStars(3, 960, 600, "Prompts", 0, mode);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(AwardStars(3, 960, 600, "Prompts", 0, mode), nullptr) << "one counter at a time";
    EXPECT_DOUBLE_EQ(Stars, before + 3);
    EXPECT_DOUBLE_EQ(counter->StarDisplayAmount, before);
    EXPECT_FALSE(rt().exists<StarAnim>());
    h->step();
    StarAnim* star = rt().first<StarAnim>();
    ASSERT_NE(star, nullptr);
    EXPECT_DOUBLE_EQ(star->TarX, 960 - kStarIconOffset);
    EXPECT_DOUBLE_EQ(star->TarY, 600);
    // Made at its start and stepped in the same frame: a fifth of the way closed each
    // frame, shrinking by a tenth from 4.
    const double sy = mode == 0 ? kStarStartOverY : kStarStartWinY;
    EXPECT_NEAR(star->x, kStarStartX + (star->TarX - kStarStartX) / 5, 1e-9);
    EXPECT_NEAR(star->y, sy + (star->TarY - sy) / 5, 1e-9);
    EXPECT_NEAR(star->xscale, 3.9, 1e-9);
    EXPECT_LT(star->depth(), mode == 0 ? World::layerDepthOf("Prompts") : counter->depth());
    const double x1 = star->x, y1 = star->y;
    h->step();
    EXPECT_NEAR(star->x, x1 + (star->TarX - x1) / 5, 1e-9);
    EXPECT_NEAR(star->y, y1 + (star->TarY - y1) / 5, 1e-9);
    EXPECT_NEAR(star->xscale, 3.8, 1e-9);
    h->step(9);
    EXPECT_EQ(h->count("StarAnim"), 2);
    const int coins = h->played("snd_StarCoin");
    counter->destroy();
    // Taken down with it, a star does not arrive: no coin sound of its own.
    EXPECT_EQ(h->played("snd_StarCoin"), coins);
    h->step();
    EXPECT_EQ(h->played("snd_StarCoin"), 0);
    EXPECT_FALSE(rt().exists<StarAnim>()) << "the flying stars go with it";
    EXPECT_DOUBLE_EQ(Stars, before + 3) << "the award is kept";
  }
}

TEST_F(Continuations, StarsAreAwardedOnlyForClassicRuns) {
  struct Case {
    double type;
    bool paid;
  } cases[] = {{0, true}, {1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    SetUp();
    // The same award is asked for under both run types. For a type other than 0 the call pays
    // nothing and makes no counter, so callers must expect null.
    L().GameType = c.type;
    const double before = Stars;
    EXPECT_EQ(AwardStars(5, 947, 615, "", 0, 1) != nullptr, c.paid);
    EXPECT_DOUBLE_EQ(Stars, before + (c.paid ? 5 : 0));
  }
}

// With GLORP_END_SHOTS=<folder> the frames are drawn for real and saved there.
TEST_F(Continuations, TheWinScreenAndAPrestigeBoardStandWholeOnScreen) {
  const bool shots = test::shotsWanted("GLORP_END_SHOTS");
  for (int width : {1920, 1440}) {
    SCOPED_TRACE(width);
    // The display is set before SetUp so that the board is entered at this width.
    display.displayWidth = width;
    display.offscreen = shots;
    const std::string w = std::to_string(width);
    SetUp();
    winRun(0);
    // Waits for two stars in the air, so the picture catches the counter at work and not before or
    // after it.
    ASSERT_TRUE(stepUntil([] { return rt().count(StarAnim::classInfo()) >= 2; }, 30));
    h->step(4);
    for (const Entity* e : {static_cast<const Entity*>(rt().first<EndlessModeBtn>()),
                            static_cast<const Entity*>(rt().first<GONewGameBtn>()),
                            static_cast<const Entity*>(rt().first<GOQ2MBtn>()),
                            static_cast<const Entity*>(rt().first<StarCounterInGame>())}) {
      ASSERT_NE(e, nullptr);
      test::expectWholeInView(*h, *e);
    }
    test::shootIfWanted(*h, "GLORP_END_SHOTS", "win_endless_" + w);
    h->mouseOn(*rt().first<EndlessModeBtn>());
    h->step(2);
    test::shootIfWanted(*h, "GLORP_END_SHOTS", "win_endless_hover_" + w);

    // A second win in the same pass, this time at prestige level 1, so that the restarted board
    // carries a badge for level 2.
    SetUp();
    Prestige = 1;
    winRun(10);
    h->step(20);
    test::shootIfWanted(*h, "GLORP_END_SHOTS", "win_prestige_" + w);
    pressWhenShown<PrestigeModeBtn>();
    ASSERT_TRUE(stepUntil([] { return rt().exists<PrestigeIndic>(); }, 10));
    h->step(90);
    test::expectWholeInView(*h, *rt().first<PrestigeIndic>());
    test::shootIfWanted(*h, "GLORP_END_SHOTS", "prestige_board_" + w);
  }
}

// Trial level 4's last tier leaves one life on reaching round 80. After twenty restocks or
// more the tier is passed before the last shot is looked for, so the warning shows; after
// restocks played one by one the warning is looked for first and stays away.
TEST(TrialTierContinuation, TheLastShotWarningFollowsATierThatLeavesOneLifeOnlyAfterSkippedRestocks) {
  struct Case {
    const char* what;
    double restocks;
    int warnings;
  };
  const Case cases[] = {{"skipped restocks", 25, 1}, {"restocks one by one", 2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::Harness h({.room = "", .seed = 11});
    ASSERT_TRUE(test::bootPastSplash(h));
    lvl()->GameType = 0;
    lvl()->ChallengeMode = 10;
    lvl()->StoreGlorpTrialsId = 3;
    ASSERT_TRUE(test::enterBareBoard(h));
    lvl()->UseInitDoor = false;
    lvl()->setTimer(LvlMGMT::kRunStart, 1);
    // The first board falls in and merges; then the launcher is free.
    ASSERT_TRUE(h.stepUntil([] { return rt().exists<FakePegPar>(); }, 60));
    ASSERT_TRUE(h.stepUntil(
        [] {
          const GlorpLauncher* g = rt().first<GlorpLauncher>();
          return g && !g->timerRunning(GlorpLauncher::kHoldFire) && !rt().exists<FakePegPar>() &&
                 !rt().exists<AutoSaver>();
        },
        600));
    ASSERT_NE(trialsMgmt(), nullptr);
    ASSERT_EQ(trialsMgmt()->tierOfRound(80), 5);

    LvlMGMT& l = *lvl();
    CurrentRnd = 79;
    Lives = 3;
    l.RoundGoal[79] = Goal = 1;
    l.TotalNum = 0;
    l.PotentialNum = c.restocks;
    CalcWinRound();
    ASSERT_EQ(CurrentRnd, 80);
    ASSERT_EQ(l.BonusRestocks, c.restocks);
    const Id lvlId = l.id();
    // The boss banner of round 80 takes a warning down as it comes in: look from the first frame.
    int warned = 0;
    ASSERT_TRUE(h.stepUntil(
        [&] {
          warned = std::max(warned, h.count("LastShotIndic"));
          return lvl()->RGReady == 1 && lvl()->InRestockSeq == 0;
        },
        2000));
    ASSERT_EQ(lvl()->id(), lvlId);
    EXPECT_EQ(Lives, 1) << "the tier leaves one life";
    EXPECT_EQ(warned, c.warnings);
  }
}

}  // namespace
}  // namespace glorp
