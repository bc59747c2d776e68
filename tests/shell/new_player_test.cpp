// What a new player meets: the road from a fresh save into a run, the lesson and the
// screens on the way, and presses on elements over the board that must not fire the ball.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "board/jumble.h"
#include "board/launcher.h"
#include "board/restock.h"
#include "console/room_jump.h"
#include "core/game.h"
#include "core/lives_money.h"
#include "core/localisation.h"
#include "core/names.h"
#include "modes/mode_select.h"
#include "modes/seed.h"
#include "modes/sv_select.h"
#include "perks/events.h"
#include "persistence/autosave.h"
#include "persistence/playerprefs.h"
#include "persistence/records.h"
#include "platform/input.h"
#include "platform/rng.h"
#include "presentation/end_buttons.h"
#include "presentation/game_over.h"
#include "run/zone_door.h"
#include "shell/front_fixture.h"
#include "shell/title_art.h"
#include "shop/venue_open.h"
#include "support/claw_player.h"
#include "support/gift_player.h"
#include "support/shop_player.h"
#include "support/tutorial_player.h"

namespace glorp {
namespace {

using test::Harness;

constexpr double kBoardX = 960, kBoardY = 800;  // a point in the play area

GlorpLauncher* launcher() { return rt().first<GlorpLauncher>(); }

// The board waits for a shot: laid, goal known, launcher grown in and cooled down.
bool readyToShoot() {
  const GlorpLauncher* g = launcher();
  const LvlMGMT* l = lvl();
  return g && l && g->fullSize() && g->visible && !g->timerRunning(0) && l->RGReady != 0 && Goal > 0 &&
         l->GameFader == 0 && !rt().exists<FakePegPar>() && !rt().exists<FactoryDoor>() &&
         !rt().exists<AutoSaver>() && PauseGame == 0;
}

void pressEntity(Harness& h, const Entity& e) {
  h.mouseOn(e);
  h.step();
  h.click();
}

// From the title's play button to the first shot of a classic run: a fresh save goes by
// the tutorial, whose skip leads on into the run.
TEST(NewPlayer, AFreshSaveGoesByTheTutorialIntoAClassicRunThatLaunches) {
  Harness h;
  test::stepToTitle(h);
  game()->U_TutorialBeaten = 0;
  pressEntity(h, *h.first("PlayBtn"));
  ASSERT_TRUE(h.stepUntil([&] { return h.count("TutMGMT") == 1; }, 200));
  EXPECT_EQ(h.room(), "Roo_Tutorial");
  EXPECT_EQ(TutSeq, 1);
  const Id lessonRun = lvl()->id();

  ASSERT_TRUE(test::skipTutorial(h));
  EXPECT_EQ(TutSeq, -1);
  EXPECT_EQ(lvl()->GameType, 0);
  EXPECT_EQ(lvl()->ChallengeMode, -1);
  EXPECT_EQ(lvl()->SVID, 0);
  EXPECT_TRUE(lvl()->UseInitDoor);
  EXPECT_EQ(Prestige, 0);
  EXPECT_EQ(OriginSeed, std::to_string(static_cast<std::uint64_t>(GameSeed)));
  EXPECT_FALSE(FileExists(kAutoSaveKey));
  // The lesson's run stays behind with its room.
  EXPECT_NE(lvl()->id(), lessonRun);

  // The run opens behind the zone door.
  ASSERT_TRUE(h.stepUntil([] { return rt().exists<FactoryDoorInput>(); }, 200));
  pressEntity(h, *h.first("FactoryDoorInput"));
  ASSERT_TRUE(h.stepUntil(readyToShoot, 200));
  EXPECT_EQ(h.count("ParGlorp"), 0);
  EXPECT_EQ(Lives, 5);

  h.aimAndLaunch(kBoardX, kBoardY);
  EXPECT_EQ(h.count("ParGlorp"), 1);
  EXPECT_EQ(Lives, 4);
}

// A beaten tutorial goes by the mode screen: classic is chosen, the box holds the seed the
// generator was last given, Next seeds the run from it on the way to the supervisors, and
// go starts it.
TEST(NewPlayer, ABeatenTutorialGoesByTheModeScreenAndTheSupervisorsIntoARun) {
  Harness h;
  test::stepToTitle(h);
  game()->U_TutorialBeaten = 1;
  pressEntity(h, *h.first("PlayBtn"));
  ASSERT_TRUE(h.stepUntil([&] { return h.room() == "Roo_GameMode" && lvl()->GameFader == 0; }, 200));
  EXPECT_TRUE(h.drewText(Text("gmbtn_next")));
  const Id run = lvl()->id();
  const std::string boxSeed = h.first<SeedInputBox>()->SeedInputStr;
  EXPECT_EQ(boxSeed, std::to_string(rt().rng().seed()));

  pressEntity(h, *h.first("GMBtn_Next"));
  ASSERT_TRUE(h.stepUntilRoom("Roo_SuperVisor", 40));
  EXPECT_EQ(lvl()->id(), run);
  EXPECT_EQ(lvl()->GameType, 0);
  EXPECT_EQ(OriginSeed, boxSeed);
  EXPECT_EQ(GameSeed, static_cast<std::int64_t>(*SeedValueOf(boxSeed)));
  EXPECT_EQ(rt().rng().seed(), *SeedValueOf(boxSeed));

  // Go, with the first supervisor, owned from the start: the run behind the zone door keeps
  // the seed Next gave it.
  ASSERT_TRUE(h.stepUntil([] { return supervisorMGMT() && lvl()->GameFader == 0; }, 60));
  h.step(2);
  pressEntity(h, *h.first("SVBtn_StartShift"));
  ASSERT_TRUE(h.stepUntilRoom("Roo_Main", 30));
  EXPECT_EQ(lvl()->SVID, 0);
  ASSERT_TRUE(h.stepUntil([] { return rt().exists<FactoryDoorInput>(); }, 260));
  EXPECT_EQ(OriginSeed, boxSeed);
}

// The back key leaves the mode screen for the title without opening the pause menu.
TEST(NewPlayer, TheBackKeyLeavesTheModeScreenForTheTitle) {
  for (const char* room : {"Roo_GameMode"}) {
    SCOPED_TRACE(room);
    Harness h;
    jumpToRoomAfterBoot(room);
    // On the tutorial's board, once its pegs have fallen in, the pause menu could open.
    ASSERT_TRUE(h.stepUntil(
        [&] { return h.room() == room && lvl() && lvl()->GameFader == 0 && !rt().exists<FakePegPar>(); },
        300));
    h.step(5);
    const Id run = lvl()->id();
    h.tapKey(vk::Escape);
    bool paused = false;
    ASSERT_TRUE(h.stepUntil(
        [&] {
          paused |= h.count("PMDraw") > 0;
          return h.room() == "Roo_TitleMenu";
        },
        60));
    EXPECT_FALSE(paused);
    EXPECT_EQ(TutSeq, -1);
    EXPECT_EQ(lvl()->id(), run);
  }
}

// On the tutorial's board the back key is the board's: it opens the pause menu there.
TEST(NewPlayer, TheBackKeyPausesTheTutorialsBoard) {
  Harness h;
  test::stepToTitle(h);
  pressEntity(h, *h.first("PlayBtn"));
  ASSERT_TRUE(h.stepUntil([&] { return test::tutorialSkipReady(h); }, 300));
  h.step(5);
  h.tapKey(vk::Escape);
  EXPECT_TRUE(h.stepUntil([&] { return h.count("PMDraw") > 0; }, 10));
  EXPECT_EQ(h.room(), "Roo_Tutorial");
}

// A press that goes down on an element standing over the board is that element's: held on
// until the board is ready again and let go in the play area, it fires nothing. Each case
// starts after an earlier press the launcher saw, as in a round already under way.
TEST(PressOnElements, APressBegunOnAnElementOverTheBoardNeverLaunches) {
  struct Case {
    const char* element;
    std::function<void()> open;  // puts the element over the board
    const char* cls;
  };
  const Case cases[] = {
      {"the jumble button", [] {}, "JumbleBtn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    Harness h;
    jumpToRoomAfterBoot("Roo_Main");
    ASSERT_TRUE(h.stepUntil(readyToShoot, 400));
    // An earlier press in the round that did not launch (the launcher was cooling down).
    launcher()->setTimer(0, 60);
    h.aimAndLaunch(kBoardX, kBoardY);
    ASSERT_EQ(h.count("ParGlorp"), 0);
    launcher()->cancelTimer(0);

    c.open();
    h.step(2);
    Entity* element = h.first(c.cls);
    ASSERT_NE(element, nullptr);
    h.mouse(element->x, element->y);
    h.step();
    h.press(kMouseLeft);
    h.step(3);
    h.mouse(kBoardX, kBoardY);
    ASSERT_TRUE(h.stepUntil(readyToShoot, 120));
    h.step(24);
    h.release(kMouseLeft);
    h.step(2);
    EXPECT_EQ(h.count("ParGlorp"), 0);
    EXPECT_EQ(Lives, 5);
    // The next press, begun in the play area, is the launcher's.
    h.aimAndLaunch(kBoardX, kBoardY);
    EXPECT_EQ(h.count("ParGlorp"), 1);
  }
}

// The shop's done button acts on the release: the click that closes the shop, and a press
// begun on the button and let go over the board, launch nothing; the next press does.
TEST(PressOnElements, TheShopsDoneButtonNeverLaunches) {
  for (const bool letGoOnTheButton : {true, false}) {
    SCOPED_TRACE(letGoOnTheButton ? "released on the button" : "released over the board");
    Harness h;
    jumpToRoomAfterBoot("Roo_Main");
    ASSERT_TRUE(h.stepUntil(readyToShoot, 400));
    GiveItem(-1);
    h.step(16);  // the shop's fade
    Entity* done = h.first("DoneBtn");
    ASSERT_NE(done, nullptr);
    h.mouseOn(*done);
    h.step();
    h.press(kMouseLeft);
    h.step(3);
    EXPECT_TRUE(shopSequenceOpen()) << "a press alone closes nothing";
    if (!letGoOnTheButton) {
      h.mouse(kBoardX, kBoardY);
      h.step(24);
    }
    h.release(kMouseLeft);
    h.step(2);
    EXPECT_EQ(shopSequenceOpen(), !letGoOnTheButton);
    if (!letGoOnTheButton) {
      ASSERT_TRUE(playShopDone(h));
      for (int i = 0; i < 10 && shopSequenceOpen(); ++i) playShopDone(h);
    }
    h.mouse(kBoardX, kBoardY);
    ASSERT_TRUE(h.stepUntil(readyToShoot, 120));
    h.step(20);  // the closing fade, which holds the launcher
    EXPECT_EQ(h.count("ParGlorp"), 0);
    EXPECT_EQ(Lives, 5);
    h.aimAndLaunch(kBoardX, kBoardY);
    EXPECT_EQ(h.count("ParGlorp"), 1);
  }
}

// The claw machine's exit acts on the release: the click that leaves, and a press begun on
// the button and let go over the board, launch nothing; the next press does.
TEST(PressOnElements, TheClawMachinesExitNeverLaunches) {
  for (const bool letGoOnTheButton : {true, false}) {
    SCOPED_TRACE(letGoOnTheButton ? "released on the button" : "released over the board");
    Harness h;
    jumpToRoomAfterBoot("Roo_Main");
    ASSERT_TRUE(h.stepUntil(readyToShoot, 400));
    GiveClawMachine();
    h.step(31);  // the exit takes presses from its 30th frame
    Entity* exit = h.first("CMExitBtn");
    ASSERT_NE(exit, nullptr);
    h.mouseOn(*exit);
    h.step();
    h.press(kMouseLeft);
    h.step(3);
    EXPECT_TRUE(clawMachine()->InCMSeq) << "a press alone closes nothing";
    if (!letGoOnTheButton) {
      h.mouse(kBoardX, kBoardY);
      h.step(24);
    }
    h.release(kMouseLeft);
    h.step(2);
    ClawMachineMGMT* m = clawMachine();
    EXPECT_EQ(m && m->InCMSeq, !letGoOnTheButton);
    if (!letGoOnTheButton)
      for (int i = 0; i < 10 && clawMachine() && clawMachine()->InCMSeq; ++i) playClawExit(h);
    h.mouse(kBoardX, kBoardY);
    ASSERT_TRUE(h.stepUntil([&] { return !clawShowing(h) && readyToShoot(); }, 120));
    EXPECT_EQ(h.count("ParGlorp"), 0);
    EXPECT_EQ(Lives, 5);
    h.aimAndLaunch(kBoardX, kBoardY);
    EXPECT_EQ(h.count("ParGlorp"), 1);
  }
}

// Into a classic run from the title, by the tutorial (skipped), through the zone door, ready to shoot.
void enterClassicRun(Harness& h) {
  test::stepToTitle(h);
  pressEntity(h, *h.first("PlayBtn"));
  ASSERT_TRUE(h.stepUntilRoom("Roo_Tutorial", 200));
  ASSERT_TRUE(test::skipTutorial(h));
  ASSERT_TRUE(h.stepUntil([] { return rt().exists<FactoryDoorInput>(); }, 260));
  pressEntity(h, *h.first("FactoryDoorInput"));
  ASSERT_TRUE(h.stepUntil(readyToShoot, 200));
}

// Each game-over button, pressed where it is drawn, leads to a screen that is shown and
// answers: the main-menu button to a title whose play button works, the new-game button to
// a board that launches.
TEST(NewPlayer, EachGameOverButtonLeadsToAScreenThatAnswers) {
  for (const char* button : {"GOQ2MBtn", "GONewGameBtn"}) {
    SCOPED_TRACE(button);
    Harness h;
    enterClassicRun(h);
    // The last life goes on a shot that cannot reach the goal.
    EditLives(false, false, true, 1);
    Goal = 1e15;
    lvl()->RoundGoal[1] = Goal;
    h.aimAndLaunch(kBoardX, kBoardY);
    ASSERT_TRUE(h.stepUntil([] { return rt().exists<GameOverMGMT>(); }, 3000));
    const Id lostRun = lvl()->id();
    // The whole sequence, unskipped, as the player watched it.
    ASSERT_TRUE(h.stepUntil([] { return rt().exists<GONewGameBtn>() && RestartReady == 1; }, 600));
    h.step(25);
    pressEntity(h, *h.first(button));
    if (std::string(button) == "GOQ2MBtn") {
      ASSERT_TRUE(h.stepUntilRoom("Roo_TitleMenu", 120));
      test::stepToTitle(h);
      // The tutorial, skipped on the way in, counts as beaten.
      pressEntity(h, *h.first("PlayBtn"));
      EXPECT_TRUE(h.stepUntilRoom("Roo_GameMode", 200));
    } else {
      ASSERT_TRUE(h.stepUntil(readyToShoot, 400));
      EXPECT_NE(lvl()->id(), lostRun);
      EXPECT_EQ(Lives, 5);
      h.aimAndLaunch(kBoardX, kBoardY);
      EXPECT_EQ(h.count("ParGlorp"), 1);
      EXPECT_EQ(Lives, 4);
    }
  }
}

// A whole run as a player plays it: from the title into a classic run, shots until the
// lives run out (closing any venue a won round opens), the game-over screen, its main-menu
// button and back at the title, with the run left behind.
TEST(NewPlayer, ARunPlayedToGameOverLeadsBackToTheTitle) {
  Harness h;
  test::stepToTitle(h);
  pressEntity(h, *h.first("PlayBtn"));
  ASSERT_TRUE(h.stepUntilRoom("Roo_Tutorial", 200));
  ASSERT_TRUE(test::skipTutorial(h));
  ASSERT_TRUE(h.stepUntil([] { return rt().exists<FactoryDoorInput>(); }, 260));
  pressEntity(h, *h.first("FactoryDoorInput"));

  int shots = 0;
  ASSERT_TRUE(h.stepUntil(
      [&] {
        if (rt().exists<GameOverMGMT>()) return true;
        if (playGiftMove(h)) return false;
        // An event's banner at rest takes its click.
        if (auto* banner = rt().first<EventPrompt>(); banner && !banner->timerRunning(0)) {
          pressEntity(h, *banner);
          return false;
        }
        if (playShopDone(h)) return false;
        if (playClawExit(h)) return false;
        if (readyToShoot()) {
          h.aimAndLaunch(kBoardX + (shots % 5 - 2) * 60, kBoardY);
          ++shots;
        }
        return false;
      },
      20000))
      << "lives " << Lives << ", round " << CurrentRnd << ", room " << h.room();
  EXPECT_GE(shots, 5);
  EXPECT_EQ(Lives, 0);
  EXPECT_EQ(lvl()->GameOver, 1);
  const Id lostRun = lvl()->id();

  // A press skips to the end screen; its buttons act once they have faded in.
  h.step(60);
  h.click();
  ASSERT_TRUE(h.stepUntil([] { return rt().exists<GOQ2MBtn>() && RestartReady == 1; }, 200));
  h.step(25);
  pressEntity(h, *h.first("GOQ2MBtn"));
  ASSERT_TRUE(h.stepUntilRoom("Roo_TitleMenu", 120));
  test::stepToTitle(h);
  EXPECT_FALSE(rt().exists<GameOverMGMT>());
  EXPECT_EQ(lvl()->GameOver, 0);
  EXPECT_NE(lvl()->id(), lostRun);
  EXPECT_TRUE(h.first("PlayBtn")->visible);
}

}  // namespace
}  // namespace glorp
