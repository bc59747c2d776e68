/*
 * Drives a headless game through the ways a run ends and checks the screens, buttons, saved
 * records and global run state that follow. The fixture boots a board whose pegs are all different
 * and waits until it is quiet. A lost run then goes through CalcWinRound and the game-over
 * manager's frame-counted sequence, which a click can cut short. The win tests create their
 * manager by hand, and others go through the end-run button, a held key or the pause menu. Run
 * state lives in globals such as Stars, CurrentRnd and GameMode, so a test sets them after booting
 * and before the step that reads them.
 */
#include <gtest/gtest.h>

#include <vector>
#include "console/console_driver.h"
#include "core/game.h"
#include "core/input_flags.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/number_format.h"
#include "persistence/autosave.h"
#include "persistence/records.h"
#include "platform/gfx.h"
#include "platform/world.h"
#include "presentation/end_art.h"
#include "presentation/end_buttons.h"
#include "presentation/game_over.h"
#include "presentation/pause_menu.h"
#include "presentation/game_win.h"
#include "presentation/pause_doors.h"
#include "presentation/star_counter.h"
#include "presentation/pause_menu.h"
#include "run/calc_win.h"
#include "run/flow_fixture.h"
#include "shell/settings.h"
#include "shell/title.h"
#include "shop/claw_machine.h"
#include "shop/venue_open.h"

namespace glorp {
namespace {

using test::FlowFixture;

using test::quietBoard;

// enter() boots a game, so a test may call SetUp() again inside a loop to give each case a fresh
// one. gtest has already called it once before the test body starts.
struct EndScreens : FlowFixture {
  void SetUp() override {
    enter(quietBoard());
    waitBoard();
    h->step(40);
  }
  // Loses the run the way a missed last shot does.
  void loseRun(double round = 5) {
    // CurrentRnd has to be set before CalcWinRound, and the goal has to sit at that same index.
    // With no lives left, a total of 0 against a goal of 100 settles the round as lost. The
    // manager then appears within 5 frames.
    CurrentRnd = round;
    Lives = 0;
    L().TotalNum = 0;
    L().RoundGoal[static_cast<std::size_t>(round)] = 100;  // goals past round 1 come as the run reaches them
    CalcWinRound();
    ASSERT_EQ(L().GameOver, 1);
    ASSERT_TRUE(stepUntil([] { return rt().exists<GameOverMGMT>(); }, 5));
  }
  // Dereferences without a null check, so it may only be used once loseRun() has seen the manager
  // appear.
  GameOverMGMT& over() { return *rt().first<GameOverMGMT>(); }
  // Steps until the sequence's own frame count reads `f` after the frame.
  void toFrame(int f) {
    // The counter reads one more than the frame just played: toFrame(40) stops once SeqFrame is 41
    // or higher. The condition is tested before a step is taken, so asking for a frame already
    // passed steps nothing.
    ASSERT_TRUE(stepUntil([&] { return over().SeqFrame >= f + 1; }, 600));
  }
};

// Pins both sides of each change in the sequence: the sun is there at 324 and gone at 325, the
// title is missing at 344 and there at 345, and the buttons are missing at 404 and there at 405.
// Moving a change by a single frame fails here.
TEST_F(EndScreens, GameOverPlaysItsScheduleFrameByFrame) {
  loseRun();
  EXPECT_FALSE(rt().exists<PauseBtn>());
  toFrame(40);
  EXPECT_DOUBLE_EQ(over().GOShakeMag, 10);
  toFrame(160);
  EXPECT_NEAR(over().GOShakeMag, 5, 1e-9);
  toFrame(260);
  EXPECT_NEAR(over().GOShakeSpd, 0, 1e-9);
  toFrame(324);
  EXPECT_TRUE(rt().exists<Sun>());
  toFrame(325);
  EXPECT_FALSE(rt().exists<Sun>());
  EXPECT_DOUBLE_EQ(over().GOShakeMag, 20);
  toFrame(344);
  EXPECT_FALSE(rt().exists<GameOverText>());
  // The shake restarts at 20 on frame 325 and loses 0.25 a frame: 19 frames later it is 20 - 19 *
  // 0.25 = 15.25.
  EXPECT_NEAR(over().GOShakeMag, 15.25, 1e-9);
  toFrame(345);
  ASSERT_TRUE(rt().exists<GameOverText>());
  EXPECT_EQ(RestartReady, 0);
  toFrame(404);
  EXPECT_FALSE(rt().exists<GONewGameBtn>());
  toFrame(405);
  // The buttons and RestartReady come together, 60 frames after the title, so no end button stands
  // there before a restart is allowed.
  EXPECT_EQ(RestartReady, 1);
  EXPECT_TRUE(rt().exists<GONewGameBtn>());
  EXPECT_TRUE(rt().exists<GOQ2MBtn>());
  EXPECT_TRUE(rt().exists<HSINdic>());
  EXPECT_DOUBLE_EQ(rt().first<HSINdic>()->x, 960);
}

TEST_F(EndScreens, APressSkipsStraightToTheEndScreen) {
  loseRun();
  toFrame(100);
  // The skip does its work within the click: sun and camera are gone, and the title is up, with no
  // further step taken here.
  h->click();
  EXPECT_FALSE(rt().exists<Sun>());
  EXPECT_FALSE(rt().exists<GameOverCam>());
  EXPECT_TRUE(rt().exists<GameOverText>());
  EXPECT_DOUBLE_EQ(rt().view().y, kGOEndViewY - 540);
  EXPECT_EQ(over().CancelledGOSeq, 1);
  // Nothing of the timed sequence comes after: no second title from the closing step.
  h->step(300);
  EXPECT_EQ(h->count("GameOverText"), 1);
}

// On a 4:3 screen the skip hint stands under the sun, on the screen's middle.
struct EndScreens43 : EndScreens {
  void SetUp() override {
    // Has to be set before the base SetUp(), because enter() boots with whatever display holds at
    // that moment.
    display.displayWidth = 1440;
    EndScreens::SetUp();
  }
};

TEST_F(EndScreens43, TheSkipHintIsCentredOnTheScreen) {
  loseRun();
  toFrame(100);
  // Built from the same key and binding as the hint on screen, so the search still matches if the
  // bound key or the wording changes.
  const std::string hint = Text("gameend_skip", KeyToString(game()->GBind_PressButton));
  int found = 0;
  // Outline records carry the same text, so they are passed over and the hint is counted once. Its
  // x is half the GUI width, here 1440 / 2 = 720.
  for (const DrawRecord& r : rt().gfx().records())
    if (r.gui && r.kind == DrawRecord::Kind::Text && r.name == hint && !r.outline) {
      ++found;
      EXPECT_DOUBLE_EQ(r.x, rt().gfx().guiWidth() / 2.0);
      EXPECT_EQ(r.halign, HAlign::Center);
    }
  EXPECT_EQ(found, 1);
  EXPECT_EQ(rt().gfx().guiWidth(), 1440);
}

// Pins the edges of each band: rounds 21 to 40 pay one star, 41 to 60 two, 61 to 80 three, and
// both 20 and 81 pay none. Type 1 pays nothing even at round 50. The function takes its input as
// arguments, so no game is booted.
TEST(StarsForALostRun, ByRoundAndRunType) {
  struct Case {
    double type, round;
    int stars;
  } cases[] = {{0, 20, 0}, {0, 21, 1}, {0, 40, 1}, {0, 41, 2}, {0, 60, 2},
               {0, 61, 3}, {0, 80, 3}, {0, 81, 0}, {1, 50, 0}};
  for (const Case& c : cases) EXPECT_EQ(starsForLostRound(c.type, c.round), c.stars) << c.type << " " << c.round;
}

TEST_F(EndScreens, LostRoundFortyTwoEarnsTwoStarsAndMovesTheBoxesDown) {
  // Round 42 is in the two-star band. The total has already risen when the click returns, before
  // the counter's animation has played.
  const double before = Stars;
  loseRun(42);
  toFrame(100);
  h->click();
  EXPECT_DOUBLE_EQ(Stars, before + 2);
  EXPECT_DOUBLE_EQ(rt().first<GameOverText>()->y, -1210);
  EXPECT_DOUBLE_EQ(rt().first<HSINdic>()->y, -1050);
}

TEST_F(EndScreens, AGameOverPaysStarsByItsRoundAndCountsThemFromAbove) {
  struct Case {
    double round;
    int stars;
  } cases[] = {{20, 0}, {21, 1}, {61, 3}, {81, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.round);
    // A fresh boot for each case, so the star counter of the case before cannot be mistaken for
    // this one's. The star total is read only after it.
    SetUp();
    const double before = Stars;
    // loseRun() writes the goal by index, so the list must reach the round first: round 81 needs
    // at least 82 entries. New entries are filled with -1.
    if (L().RoundGoal.size() <= c.round) L().RoundGoal.resize(static_cast<std::size_t>(c.round) + 1, -1);
    loseRun(c.round);
    toFrame(100);
    h->click();
    EXPECT_DOUBLE_EQ(Stars, before + c.stars);
    const StarCounterInGame* counter = rt().first<StarCounterInGame>();
    // No counter is made when the round pays nothing, so the zero-star cases end here and only the
    // paying ones go on to the animation.
    ASSERT_EQ(counter != nullptr, c.stars > 0);
    if (!counter) continue;
    EXPECT_DOUBLE_EQ(counter->x, 960);
    EXPECT_DOUBLE_EQ(counter->y, -939);
    EXPECT_DOUBLE_EQ(counter->depth(), World::layerDepthOf("Prompts"));
    EXPECT_DOUBLE_EQ(counter->StarCountMode, 0);
    // Stars is paid at once while the plate catches up star by star. The display is final only
    // when none is left to give and no star is still flying. The counter is looked up again on
    // each pass.
    ASSERT_TRUE(stepUntil([] { return !rt().exists<StarAnim>() && rt().first<StarCounterInGame>()->StarsToGive == 0; },
                          200));
    EXPECT_DOUBLE_EQ(rt().first<StarCounterInGame>()->StarDisplayAmount, before + c.stars);
  }
}

// However large the total, the plate shows it as every count is written and within its face.
TEST_F(EndScreens, TheStarPlateHoldsAnyTotalWithinItsFace) {
  // Round 61 pays three stars, so 99997 becomes 100000 and gains a digit. The last total stays
  // below 2^53, where a double still holds whole numbers exactly.
  for (double before : {5.0, 99997.0, 123456789.0, 999999999999990.0}) {
    SCOPED_TRACE(before);
    SetUp();
    // Set after the boot and before the loss, so that the payout is added to this total.
    Stars = before;
    loseRun(61);
    toFrame(100);
    h->click();
    ASSERT_TRUE(stepUntil([] { return !rt().exists<StarAnim>() && rt().first<StarCounterInGame>()->StarsToGive == 0; },
                          200));
    // One more frame, so that the draws read below come from after the count settled.
    h->step();
    const StarCounterInGame& counter = *rt().first<StarCounterInGame>();
    std::vector<const DrawRecord*> onPlate;
    // The number is picked out by place: text on the counter's own row, between the star icon and
    // the counter's x. Exactly one record may match, or the width check could measure the wrong
    // text.
    for (const DrawRecord& r : h->draws())
      if (r.kind == DrawRecord::Kind::Text && r.y == counter.y && r.x > counter.x - kStarIconOffset &&
          r.x < counter.x)
        onPlate.push_back(&r);
    ASSERT_EQ(onPlate.size(), 1u);
    EXPECT_EQ(onPlate[0]->name, FormatNumber(before + 3));
    const Box plate = rt().bbox(counter);
    const Box text = test::drawnTextBox(*onPlate[0]);
    // The painted face stops short of the sprite's edge by its margin and rounded end.
    EXPECT_LE(text.right, plate.right - 16) << onPlate[0]->name;
  }
}

// Stars earned on top of the most the record keeps are saved at that most, so the next
// start reads them back without mending the record from the backup.
TEST_F(EndScreens, StarsEarnedPastTheSavedLimitComeBackAtTheLimitAfterARestart) {
  test::ConsoleDriver d(*h);
  // The console takes the command and its value as two separate entries. The value is above what a
  // record keeps, and the command brings it down to kMaxSavedWhole.
  d.submit("!setstars");
  d.submit("1000000000000000");
  ASSERT_EQ(Stars, kMaxSavedWhole);
  loseRun(61);
  toFrame(100);
  h->click();
  // Earning is not capped: round 61's three stars take the live total over the limit. The limit
  // applies on the way through the record, which the restart below reads back.
  ASSERT_GT(Stars, kMaxSavedWhole);
  h->step(4);
  h->world().restartGame();
  h->step(6);
  EXPECT_EQ(Stars, kMaxSavedWhole);
  // A notice here would mean the restart had trouble with the record, even if the total came back
  // right.
  EXPECT_EQ(h->count("SaveFailNotice"), 0);
}

// The best-score box of a lost classic run shows the new-best picture only over a beaten best.
TEST_F(EndScreens, TheBestScoreBoxShowsANewBestOnlyWhenItIsBeaten) {
  struct Case {
    double points;
    bool newBest;
  } cases[] = {{500, true}, {300, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    // A fresh boot for each case, after which the stored best is put back to 400: 500 points beat
    // it and 300 do not.
    SetUp();
    L().GameType = 0;
    L().SVID = 0;
    game()->SV_HS.assign(13, 0);
    game()->SV_HS[0] = 400;
    L().AllPoints = c.points;
    loseRun();
    toFrame(100);
    h->click();
    const HSINdic* box = rt().first<HSINdic>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->NewHS, c.newBest ? 1 : 0);
    EXPECT_EQ(box->ChallengeHS, 0);
    EXPECT_EQ(box->sprite, c.newBest ? end_art::sprites().newHS : end_art::sprites().oldHS);
  }
}

// The stats under the title: the rounds completed are the ones before the round lost.
TEST_F(EndScreens, TheStatsCountTheRoundsCompletedAndTheRunsCounters) {
  loseRun(5);
  // The counters are set after the loss but before the title exists, and the title still shows
  // them. Their values all differ, so two counters swapped in the text would be noticed.
  L().AllPoints = 1234;
  L().RestockCount = 17;
  L().ItemActvn = 6;
  L().CoinsEarned = 23;
  L().ShotsTaken = 9;
  L().BoardClears = 2;
  toFrame(100);
  h->click();
  // The stats wait on a timer of the title itself, so they are looked for only after it has run
  // out and one more frame has been drawn.
  ASSERT_TRUE(stepUntil(
      [] {
        const GameOverText* t = rt().first<GameOverText>();
        return t && !t->timerRunning(GameOverText::kStats);
      },
      60));
  h->step();
  auto statsFor = [](double rounds) {
    auto fmt = [](double v) { return FormatNumber(v, 3, 1e9); };
    return Text("showstats_lose", "\n", fmt(rounds), fmt(1234), fmt(17), fmt(6), fmt(23), fmt(9), fmt(2));
  };
  // Losing round 5 means four rounds completed. The text with 5 is checked as well, to catch a
  // count that includes the lost round.
  EXPECT_FALSE(h->drawsNamed(statsFor(4)).empty()) << statsFor(4);
  EXPECT_TRUE(h->drawsNamed(statsFor(5)).empty()) << "the round lost is not one completed";
}

TEST_F(EndScreens, BestScoreIsStoredOnlyWhenStrictlyBeatenAndNeverForACustomSeed) {
  // The return value and the stored score are separate results. In the third case, type 1 outside
  // a challenge, 500 beats 400 and the call returns true, yet 400 stays stored. The same type
  // inside challenge 3 does store 500. A tie at 400 is not a new best.
  struct Case {
    double type, challenge, points, best;
    bool newBest;
    double stored;
  } cases[] = {
      {0, -1, 500, 400, true, 500},  {0, -1, 400, 400, false, 400}, {1, -1, 500, 400, true, 400},
      {1, 3, 500, 400, true, 500},   {0, 3, 300, 400, false, 400},
  };
  GAME& g = *game();
  for (const Case& c : cases) {
    L().GameType = c.type;
    L().ChallengeMode = c.challenge;
    L().SVID = 0;
    L().AllPoints = c.points;
    // Both lists are refilled because a case writes to only one of them: slot 3 of the challenge
    // scores in a challenge, otherwise the slot that SVID names.
    g.SV_HS.assign(13, 0);
    g.ChallengeHS.assign(12, 0);
    (c.challenge >= 0 ? g.ChallengeHS[3] : g.SV_HS[0]) = c.best;
    EXPECT_EQ(RecordBestScore(L()), c.newBest) << c.type << " " << c.challenge << " " << c.points;
    EXPECT_DOUBLE_EQ(c.challenge >= 0 ? g.ChallengeHS[3] : g.SV_HS[0], c.stored);
  }
}

TEST_F(EndScreens, EndButtonsWaitForRestartReadyThenMainMenuLeadsToTheTitle) {
  loseRun();
  toFrame(100);
  h->click();
  ASSERT_TRUE(stepUntil([] { return rt().exists<GOQ2MBtn>(); }, 80));
  // The button gets its settling time first, so that the refusal below can only come from
  // RestartReady.
  h->step(kNewButtonSettleFrames);
  Entity* q2m = rt().first<GOQ2MBtn>();
  // Forced back to 0 while the button stands there: a click must do nothing until the flag is 1
  // again.
  RestartReady = 0;
  h->mouse(q2m->x, q2m->y);
  h->click();
  EXPECT_TRUE(rt().exists<GOQ2MBtn>());
  RestartReady = 1;
  h->click();
  EXPECT_TRUE(h->stepUntilRoom("Roo_TitleMenu", 10));
  // Leaving for the title also clears the run: no game over, no challenge (-1) and round 1.
  EXPECT_EQ(L().GameOver, 0);
  EXPECT_EQ(L().ChallengeMode, -1);
  EXPECT_DOUBLE_EQ(CurrentRnd, 1);
}

TEST_F(EndScreens, NewGameKeepsTheModeAndStartsAtRoundOneWithoutPrestige) {
  // The mode is given a value other than 0, so keeping it can be told from resetting it. Prestige
  // 3 and round 30 are the values that must go back.
  L().SVID = 2;
  Prestige = 3;
  loseRun(30);
  toFrame(50);
  h->click();
  ASSERT_TRUE(stepUntil([] { return rt().exists<GONewGameBtn>() && RestartReady == 1; }, 80));
  h->step(kNewButtonSettleFrames);
  Entity* b = rt().first<GONewGameBtn>();
  h->mouse(b->x, b->y);
  h->click();
  h->step(3);
  EXPECT_EQ(h->room(), "Roo_Main");
  EXPECT_EQ(L().GameOver, 0);
  EXPECT_DOUBLE_EQ(L().SVID, 2);
  EXPECT_DOUBLE_EQ(Prestige, 0);
  EXPECT_DOUBLE_EQ(CurrentRnd, 1);
  EXPECT_FALSE(rt().exists<GameOverMGMT>());
}

// A restart replaces the run controller, so a changed id is the sign of one. Two holds of 19
// frames add up to 38 but must not restart, since letting go clears the count. One hold of 70
// would cover three counts of 20 and may still restart only once.
TEST_F(EndScreens, QuickRestartNeedsTwentyFramesInARow) {
  const int kR = 'R';
  const struct Hold {
    std::vector<int> frames;  // held in turn, let go for two frames after each
    bool restarts;
  } holds[] = {{{19}, false}, {{20}, true}, {{21}, true}, {{19, 19}, false}, {{70}, true}};
  for (const Hold& hold : holds) {
    SCOPED_TRACE(testing::Message() << hold.frames.size() << " holds, the first of " << hold.frames[0]);
    // The game is not booted again between cases, so each one first waits until the run left by
    // the one before can be played.
    ASSERT_TRUE(stepUntil([] { return rt().exists<PauseBtn>() && rt().room() == "Roo_Main"; }, 60));
    h->step(5);
    const Id first = L().id();
    int made = 0;
    for (int n : hold.frames) {
      h->keyDown(kR);
      for (int f = 0; f < n; ++f) {
        // Read anew on each frame, so that made counts every replacement and not just whether the
        // last id differs from the first.
        const Id before = L().id();
        h->step(1);
        made += L().id() != before;
      }
      h->keyUp(kR);
      h->step(2);
    }
    h->step(3);
    EXPECT_EQ(L().id() != first, hold.restarts);
    EXPECT_LE(made, 1) << "one hold restarts once";
    EXPECT_EQ(h->room(), "Roo_Main");
  }
}

TEST_F(EndScreens, EndRunButtonFiresAfterFortyFourHeldFrames) {
  auto* btn = rt().create<EndGameBtn>(1497, 224, "GAME");
  // Ending the run is the only thing that takes an endless run's autosave away: left, the
  // title would offer to continue a run the player ended.
  Save_AutoSave(true);
  ASSERT_TRUE(FileExists(kAutoSaveKey));
  h->mouse(btn->x, btn->y);
  h->step(12);  // faded in
  h->press();
  // One frame short of firing, so the run must still be going.
  h->step(43);
  EXPECT_EQ(L().GameOver, 0);
  h->mouse(btn->x, btn->y + 300);  // moving off starts the count again
  h->step(2);
  EXPECT_DOUBLE_EQ(btn->EndGameSafety, 0);
  // The mouse button has been down since the press on this button, so coming back counts on
  // without a new press, but from 0. The 46 frames below cover the full 44.
  h->mouse(btn->x, btn->y);
  EXPECT_TRUE(FileExists(kAutoSaveKey)) << "not before it fires";
  h->step(46);
  EXPECT_EQ(L().GameOver, 1);
  EXPECT_FALSE(FileExists(kAutoSaveKey));
  h->release();
  EXPECT_TRUE(stepUntil([] { return rt().exists<GameOverMGMT>(); }, 5));
}

TEST_F(EndScreens, EndRunButtonNeedsOneUnbrokenHoldWithNoBallInPlay) {
  auto* btn = rt().create<EndGameBtn>(1497, 224, "GAME");
  h->mouse(btn->x, btn->y);
  h->step(12);
  h->press();
  h->step(30);
  h->release();  // letting go starts the count again
  h->step(1);
  EXPECT_DOUBLE_EQ(btn->EndGameSafety, 0);
  h->press();
  // 30 and 30 frames would make 60, past the 44 needed, so the run survives only if letting go
  // cleared the count.
  h->step(30);
  EXPECT_EQ(L().GameOver, 0);
  h->release();
  h->step(1);

  GameMode = 1;  // a ball in play: the button stays dim and deaf
  h->press();
  // Longer than a full hold, so it is GameMode that stops the button and not a hold too short.
  h->step(60);
  EXPECT_EQ(L().GameOver, 0);
  EXPECT_DOUBLE_EQ(btn->EndGameSafety, 0);
  h->release();
  h->step(1);
  GameMode = 0;
  EXPECT_FALSE(rt().exists<GameOverMGMT>());
}

// A press begun on the board and slid onto the end-run button is no hold of it: it ended the
// run and threw its autosave away.
TEST_F(EndScreens, EndRunButtonCountsOnlyAPressBegunOnIt) {
  auto* btn = rt().create<EndGameBtn>(1497, 224, "GAME");
  Save_AutoSave(true);
  h->mouse(960, 700);
  h->step(12);
  h->press();
  h->step(2);
  h->mouseOn(*btn);
  // The pointer rests on the button for more than the 44 frames, with the mouse button down all
  // along. Only where the press began keeps the run going.
  h->step(60);
  EXPECT_EQ(L().GameOver, 0);
  EXPECT_TRUE(FileExists(kAutoSaveKey));
  h->release();
  h->step();
  // The pointer has not moved: letting go and pressing again is enough to make the hold count.
  h->press();
  h->step(46);
  EXPECT_EQ(L().GameOver, 1) << "a press begun on it still ends the run";
  h->release();
  h->step();
}

TEST_F(EndScreens, WinScreenRecordsTheWinAndShowsItsPiecesOnSchedule) {
  GAME& g = *game();
  g.SvWins.assign(13, 0);
  // Both start locked, so finding them at 1 below proves that the win opened them.
  g.U_ChallengeMode = g.U_CustomMode = 0;
  const double stars = Stars;
  L().GameWin = 1;
  // Creating the manager records the win: the win count and the unlocks are checked before a
  // single frame is stepped.
  auto* mgr = rt().createAtDepth<GameWinMGMT>(L().x, L().y, L().depth());
  rt().createAtDepth<GameWinDraw>(mgr->x, mgr->y, L().depth() + 2);
  EXPECT_DOUBLE_EQ(g.SvWins[0], 1);
  // The win opens the challenges and the custom seed, and the title finds both after a restart.
  EXPECT_EQ(g.U_ChallengeMode, 1);
  EXPECT_EQ(g.U_CustomMode, 1);
  // The victory text and the buttons come on frame 30 and the figure on frame 90, so the steps
  // stop at 29, 30, 89 and 90. The unlocks must already be in the saved record at 29, before a
  // player could leave the screen.
  h->step(29);
  const std::optional<Json> unlocks = LoadDataFromFile(recordKey("Progression"));
  ASSERT_TRUE(unlocks);
  EXPECT_EQ((*unlocks)[0]["SaveU_ChallengeMode"], 1);
  EXPECT_EQ((*unlocks)[0]["SaveU_CustomMode"], 1);
  EXPECT_FALSE(rt().exists<VictoryTxt>());
  h->step(1);
  EXPECT_TRUE(rt().exists<VictoryTxt>());
  EXPECT_TRUE(rt().exists<GONewGameBtn>());
  EXPECT_EQ(RestartReady, 1);
  EXPECT_DOUBLE_EQ(Stars, stars + 5);
  h->step(59);
  EXPECT_FALSE(rt().exists<GameWinGlorp>());
  h->step(1);
  EXPECT_EQ(h->count("GameWinGlorp"), 1);
  EXPECT_DOUBLE_EQ(rt().first<GameWinDraw>()->GameWinFade, 1);
}

TEST_F(EndScreens, SaveAndQuitRefusesMidShotAndOtherwiseReturnsToTheTitle) {
  h->tapKey(27);
  ASSERT_EQ(PausePage(), 0);
  Entity* sq = rt().first<SaveAndQuitBtn>();
  ASSERT_NE(sq, nullptr);
  h->mouse(sq->x, sq->y);
  // With a ball in play the click must only raise the error and leave the page open. The same
  // button works once GameMode is back at 0.
  GameMode = 1;
  h->click();
  EXPECT_TRUE(rt().exists<PMErr>());
  EXPECT_TRUE(rt().exists<BTGBtn>());
  GameMode = 0;
  h->step(15);
  h->click();
  EXPECT_FALSE(rt().exists<BTGBtn>());
  EXPECT_TRUE(h->stepUntilRoom("Roo_TitleMenu", 40));
  EXPECT_EQ(L().PauseMenu, 0);
}

TEST_F(EndScreens, RestartFromThePauseMenuLeavesNoMenuBehindAndDrawsANewSeed) {
  // A copy, because the restart overwrites the global seed it is compared with.
  const std::string seed = OriginSeed;
  const Id first = L().id();
  h->tapKey(27);
  Entity* b = rt().first<RestartGameBtn>();
  ASSERT_NE(b, nullptr);
  h->mouse(b->x, b->y);
  h->click();
  h->step(12);
  EXPECT_NE(L().id(), first);
  EXPECT_NE(OriginSeed, seed);
  EXPECT_EQ(PausePage(), -1);
  EXPECT_EQ(h->count("PauseTile") + h->count("PauseDonut") + h->count("BTGBtn"), 0);
  // The restart has to undo the pause as well as remove the menu, or the new run would begin
  // frozen.
  EXPECT_EQ(PauseGame, 0);
  EXPECT_FALSE(rt().audio().isPlaying(pauseMusic()));
}

TEST_F(EndScreens, TheFirstRoundsHintFadesOutUnderThePauseMenuAndBackAfter) {
  // Puts the run in the state where the aiming hint shows. The 12 frames then let it fade in
  // fully, so the later 0 is a real fade-out.
  L().GameStarted = 1;
  h->step(12);
  ASSERT_DOUBLE_EQ(h->field("DrawHUD", "HintAlpha"), 1);
  h->tapKey(27);
  ASSERT_EQ(PausePage(), 0);
  h->step(10);
  EXPECT_DOUBLE_EQ(h->field("DrawHUD", "HintAlpha"), 0);
  h->tapKey(27);
  h->step(12);
  EXPECT_EQ(PausePage(), -1);
  EXPECT_DOUBLE_EQ(h->field("DrawHUD", "HintAlpha"), 1);
}

// A venue opened before round 1's first shot puts the launcher away: the aiming hint fades out
// and is not drawn over the venue.
void expectHintGoneUnder(test::Harness& h, void (*open)()) {
  // The hint must be fully visible before the venue opens, or an alpha of 0 afterwards would prove
  // nothing.
  lvl()->GameStarted = 1;
  h.step(12);
  ASSERT_DOUBLE_EQ(h.field("DrawHUD", "HintAlpha"), 1);
  open();
  h.step(12);
  EXPECT_DOUBLE_EQ(h.field("DrawHUD", "HintAlpha"), 0);
  // The hint is made of two nested texts, so it is built the same way here to match the string
  // drawn.
  const std::string hint = Text("startdirection", Text("touchAndDrag"), Text("releaseTouch"));
  for (const DrawRecord& d : h.draws()) EXPECT_NE(d.name, hint);
}

TEST_F(EndScreens, TheFirstRoundsHintFadesOutUnderTheShop) {
  expectHintGoneUnder(*h, [] { GiveItem(-1); });
}

TEST_F(EndScreens, TheFirstRoundsHintFadesOutUnderTheClawMachine) { expectHintGoneUnder(*h, GiveClawMachine); }

// Each end-screen button's label reads on one line inside the button, in every language.
TEST_F(EndScreens, TheButtonLabelsFitOnOneLineInEveryLanguage) {
  loseRun();
  toFrame(100);
  h->click();
  ASSERT_TRUE(stepUntil([] { return rt().exists<GOQ2MBtn>() && rt().exists<GONewGameBtn>(); }, 80));
  h->step(25);
  Gfx& g = rt().gfx();
  for (int language = 0; language < 4; ++language) {
    Translation(language);
    // Picking a language takes both calls, and a frame has to be drawn before the new labels can
    // be found.
    InitTranslations();
    h->step();
    for (const char* key : {"newgame", "mainmenu"}) {
      SCOPED_TRACE(std::to_string(language) + " " + key);
      Entity* b = std::string(key) == "newgame" ? static_cast<Entity*>(rt().first<GONewGameBtn>())
                                                : static_cast<Entity*>(rt().first<GOQ2MBtn>());
      const std::string label = Text(key, " ");
      EXPECT_EQ(label.find('\n'), std::string::npos);
      const auto drawn = h->drawsNamed(label);
      ASSERT_FALSE(drawn.empty()) << label;
      // Text is measured in the font currently set, so the font the label was drawn with is set
      // first and the drawn scale multiplied in.
      g.setFont(drawn[0]->font);
      const Box box = rt().bbox(*b);
      EXPECT_LE(g.textWidth(label) * drawn[0]->xscale, box.right - box.left - 40) << label;
      // Two lines would be about twice the height of one, so a limit of one and a half tells a
      // wrapped label from a single line with tall letters.
      EXPECT_LE(g.textHeight(label) * drawn[0]->yscale, g.textHeight("A") * 1.5) << label;
    }
  }
  // The language is shared state, so language 0 is put back for whatever runs next.
  Translation(0);
  InitTranslations();
}

// The first round's hint tells how a launch goes: a click never launches, a held press let
// go does.
TEST_F(EndScreens, TheFirstRoundsHintSaysALaunchIsAHeldPressLetGo) {
  struct Case {
    int language;
    const char* launch;
  } cases[] = {{0, "hold left click and let go"},
               {1, "mantén el clic izquierdo y suéltalo"},
               {2, "зажми и отпусти левую"},
               {3, "segure o botão esquerdo e solte"}};
  L().GameStarted = 1;
  for (const Case& c : cases) {
    Translation(c.language);
    InitTranslations();
    h->step(12);
    EXPECT_TRUE(h->drewText(c.launch)) << c.language;
  }
  Translation(0);
  InitTranslations();
}

}  // namespace
}  // namespace glorp
