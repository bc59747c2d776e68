// The first-run lesson played from the title as a new player plays it: its clicks, its three
// shots and the jumble press, into the fresh run; its skip; and a replay from the title.
#include "meta/tutorial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "board/ball.h"
#include "board/jumble.h"
#include "board/launcher.h"
#include "board/restock.h"
#include "core/game.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/seams.h"
#include "meta/tutorial_art.h"
#include "persistence/autosave.h"
#include "persistence/records.h"
#include "platform/input.h"
#include "platform/services.h"
#include "run/hearts.h"
#include "run/zone_door.h"
#include "shell/front_fixture.h"
#include "support/harness.h"
#include "support/pictures.h"
#include "support/player_moves.h"
#include "support/tutorial_player.h"

namespace glorp {
namespace {

using test::Harness;

// A point on the board away from every button: a click there is a click "anywhere".
constexpr double kAnywhereX = 760, kAnywhereY = 860;

TutMGMT* manager() { return rt().first<TutMGMT>(); }

// Every record the game saves, by name, from the title on (the boot installs the real
// routines, so this goes in after it).
struct SaveLog {
  std::vector<std::string> records;
  int autosaves = 0;  // autosaves that wrote the run
  void install() {
    seams::SaveData.install([this](std::string_view r) {
      records.emplace_back(r);
      SaveData(r);
    });
    seams::Save_AutoSave.install([this](bool exact) {
      Save_AutoSave(exact);
      if (FileExists(kAutoSaveKey)) ++autosaves;
    });
  }
  int count(const std::string& r) const { return static_cast<int>(std::count(records.begin(), records.end(), r)); }
};

bool launcherReady() {
  const GlorpLauncher* g = rt().first<GlorpLauncher>();
  return g && g->fullSize() && g->visible && !g->timerRunning(0) && g->CanFire != 0 && GameMode == 0 &&
         !rt().exists<FakePegPar>() && !rt().exists<ParGlorp>();
}

bool drewBubble(Harness& h) {
  for (const char* s : {"spr_TutBubbleClick", "spr_TutBubbleAlt", "spr_TutBubblePlain", "spr_TutBubbleSmall"})
    if (!h.drawsNamed(s).empty()) return true;
  return false;
}

void clickAnywhere(Harness& h) {
  h.mouse(kAnywhereX, kAnywhereY);
  h.click();
}

void enterFromTitle(Harness& h, const char* button, SaveLog* saves = nullptr) {
  test::stepToTitle(h);
  if (saves) saves->install();
  test::clickOn(h, *h.first(button));
  ASSERT_TRUE(h.stepUntil([] { return manager() != nullptr; }, 200));
  EXPECT_EQ(h.room(), "Roo_Tutorial");
}

TEST(Tutorial, AWholeLessonFromTheTitleEndsInAFreshRunBehindTheDoor) {
  Harness h;
  SaveLog saves;
  ASSERT_EQ(game()->U_TutorialBeaten, 0);
  enterFromTitle(h, "PlayBtn", &saves);
  EXPECT_EQ(TutSeq, 1);

  // The opening: no bubble and no host for 57 frames, and a click then changes nothing.
  for (int i = 0; i < 40; ++i) {
    h.step();
    ASSERT_FALSE(drewBubble(h));
  }
  clickAnywhere(h);
  EXPECT_EQ(TutSeq, 1);
  ASSERT_TRUE(h.stepUntil([] { return manager()->opened(); }, 30));
  h.step();
  EXPECT_TRUE(drewBubble(h));
  EXPECT_TRUE(h.drewText(Text("tut1")));
  EXPECT_TRUE(h.drewText(Text("tutdir")));
  ASSERT_NE(h.first<ZaruTutorial>(), nullptr);
  // The lesson's own host talks, alone: the board's has no place in this room.
  EXPECT_EQ(h.count("ZaruTutorial"), 1);
  EXPECT_EQ(h.count("Zaru"), 0);
  EXPECT_EQ(h.first<ZaruTutorial>()->TutZaruEmote, "Talk");

  int step19Shots = 0;
  bool missedOnPurpose = false, sawTut20 = false, wholeKeyNames = false;
  const int lives = static_cast<int>(Lives);
  ASSERT_TRUE(h.stepUntil(
      [&] {
        if (h.room() != "Roo_Tutorial") return true;
        TutMGMT* t = manager();
        if (!t || TutSeq == -1) return false;  // the end's fade
        EXPECT_FALSE(FileExists(kAutoSaveKey)) << "step " << TutSeq;
        EXPECT_EQ(Lives, lives) << "step " << TutSeq;
        // The demonstration peg is shown with its own bubble and no other.
        EXPECT_EQ(h.count("PegDemo"), TutSeq == 18 ? 1 : 0) << "bubble " << TutSeq;
        const int step = static_cast<int>(TutSeq);
        // Hearts stay hidden until the lives are pointed at.
        for (Entity* e : h.all("LifeContainer")) {
          if (e->sprite != kNoSprite) {
            EXPECT_EQ(e->visible, step >= 28) << "step " << step;
          }
        }
        if (step == 8 || step == 23) {
          // The key names stay whole where the bubble wraps its lines.
          wholeKeyNames |= h.drewText("Right\u00A0Mouse") && h.drewText("Left\u00A0Mouse");
          if (launcherReady()) {
            h.aimAndLaunch(960, 800);
            EXPECT_EQ(TutSeq, step + 1) << "the launch moves the lesson on";
          }
          return false;
        }
        if (step == 19) {
          if (!launcherReady() || !t->bubbleShown()) return false;
          if (step19Shots > 0) sawTut20 |= h.drewText(Text("tut20"));
          if (step19Shots == 0) {
            // The first try misses on purpose: the goal is out of reach for one shot.
            missedOnPurpose = true;
            Goal = 1e12;
          } else {
            Goal = lvl()->RoundGoal[static_cast<std::size_t>(CurrentRnd)];
          }
          ++step19Shots;
          h.aimAndLaunch(900 + 30 * (step19Shots % 5), 800);
          return step19Shots > 30;
        }
        if (step == 22) {
          JumbleBtn* j = h.first<JumbleBtn>();
          if (!j || j->sprite == kNoSprite) return false;
          h.mouseOn(*j);
          h.step();
          h.click();
          EXPECT_EQ(TutSeq, 23);
          return false;
        }
        if (step == 9 || step == 24) {
          if (!t->bubbleShown()) return false;
          if (step == 9) {
            EXPECT_EQ(CurrentRnd, 1) << "the first shot never restocks";
          }
        }
        if (step == 11 || step == 12) {
          EXPECT_EQ(t->ShowProgBar, step == 12 ? 1 : 0) << "the bar shows from the click that leaves step 11";
        }
        if (step != 20 && !t->bubbleShown()) return false;
        clickAnywhere(h);
        if (h.room() == "Roo_Tutorial" && TutSeq != -1) {
          EXPECT_EQ(TutSeq, step + 1) << "one click, one step";
        }
        if (step == 18) {
          EXPECT_EQ(h.count("PegDemo"), 0);
        }
        return false;
      },
      8000))
      << "stuck at step " << TutSeq;
  EXPECT_TRUE(missedOnPurpose);
  EXPECT_TRUE(sawTut20) << "a missed shot in step 19 asks for another";
  EXPECT_TRUE(wholeKeyNames) << "the launch step names its keys";
  EXPECT_GE(step19Shots, 2);

  // The end: flags saved, a fresh classic run behind the zone door, nothing autosaved.
  EXPECT_EQ(h.room(), "Roo_Main");
  EXPECT_EQ(TutSeq, -1);
  EXPECT_EQ(game()->U_TutorialBeaten, 1);
  EXPECT_EQ(game()->U_Warehouse, 1);
  EXPECT_EQ(game()->U_Cosmetics, 1);
  EXPECT_EQ(saves.count("Progression"), 1);
  EXPECT_EQ(saves.autosaves, 0);
  EXPECT_FALSE(FileExists(kAutoSaveKey));
  EXPECT_EQ(lvl()->GameType, 0);
  EXPECT_EQ(lvl()->ChallengeMode, -1);
  EXPECT_EQ(lvl()->SVID, 0);
  EXPECT_EQ(CurrentRnd, 1);
  EXPECT_EQ(Money, 3);
  EXPECT_EQ(Lives, DefLives);
  EXPECT_TRUE(h.world().services().store().achievements().empty()) << "finishing is no skip";
  ASSERT_TRUE(h.stepUntil([] { return rt().exists<FactoryDoorInput>(); }, 300));
}

// Skipping as soon as the skip button takes a press, before the first bubble, with a launch
// made during the skip's fade: the skip is reported, the warehouse opens, and the run starts
// with no ball in play.
TEST(Tutorial, ASkipBeforeTheFirstBubbleIsReportedAndALaunchInItsFadeStaysBehind) {
  Harness h;
  SaveLog saves;
  enterFromTitle(h, "PlayBtn", &saves);
  ASSERT_TRUE(h.stepUntil([&] { return test::tutorialSkipReady(h); }, 300));
  ASSERT_FALSE(manager()->opened()) << "the skip came after the first bubble";
  h.mouseOn(*h.first<SkipTutBtn>());
  h.step();
  h.click();
  EXPECT_EQ(h.first<SkipTutBtn>()->SkipTutMode, 1);
  EXPECT_EQ(TutSeq, -1);
  EXPECT_EQ(manager(), nullptr);
  EXPECT_TRUE(h.world().services().store().achievements().empty()) << "reported once the fade is over";

  // The lesson is gone, so the launcher takes this shot while the screen fades; a whole
  // aimed shot takes longer than the fade, which is held for it.
  h.first<SkipTutBtn>()->setTimer(SkipTutBtn::kSkip, 40);
  ASSERT_TRUE(h.stepUntil(launcherReady, 10));
  h.aimAndLaunch(960, 800);
  const bool launched = GameMode == 1;
  ASSERT_TRUE(h.stepUntilRoom("Roo_Main", 30));
  const std::vector<std::string> reported = h.world().services().store().achievements();
  EXPECT_EQ(std::count(reported.begin(), reported.end(), "TUTORIAL_SKIP"), 1);
  EXPECT_EQ(game()->U_Warehouse, 1);
  EXPECT_EQ(game()->U_TutorialBeaten, 1);
  EXPECT_EQ(saves.count("Progression"), 1);
  h.step();
  EXPECT_TRUE(launched) << "a launch in the fade is possible, and must stay behind";
  EXPECT_EQ(h.count("ParGlorp"), 0);
  EXPECT_EQ(GameMode, 0);
  EXPECT_EQ(TargetGlorp, kNoneTarget);
  EXPECT_EQ(Lives, DefLives);

  // The run opens behind the door, and its first shot costs a life.
  ASSERT_TRUE(h.stepUntil([] { return rt().exists<FactoryDoorInput>(); }, 300));
  h.mouseOn(*h.first("FactoryDoorInput"));
  h.step();
  h.click();
  ASSERT_TRUE(h.stepUntil([] { return launcherReady() && !rt().exists<FactoryDoor>() && Goal > 0; }, 400));
  h.step(20);
  h.aimAndLaunch(960, 800);
  EXPECT_EQ(h.count("ParGlorp"), 1);
  EXPECT_EQ(Lives, DefLives - 1);
}

// The title's tutorial button replays the lesson for a player who has beaten it: the flags
// stay set, "Progression" is saved again and a fresh classic run follows.
TEST(Tutorial, TheTutorialButtonReplaysTheLessonIntoAFreshRun) {
  Harness h;
  SaveLog saves;
  test::stepToTitle(h);
  game()->U_TutorialBeaten = game()->U_Warehouse = game()->U_Cosmetics = 1;
  enterFromTitle(h, "TutBtn", &saves);
  EXPECT_EQ(TutSeq, 1);
  ASSERT_TRUE(test::skipTutorial(h));
  EXPECT_EQ(game()->U_TutorialBeaten, 1);
  EXPECT_EQ(game()->U_Warehouse, 1);
  EXPECT_EQ(saves.count("Progression"), 1);
  EXPECT_EQ(lvl()->GameType, 0);
  EXPECT_TRUE(lvl()->UseInitDoor);
  ASSERT_TRUE(h.stepUntil([] { return rt().exists<FactoryDoorInput>(); }, 300));
}

// The skip button keeps out of a shot: a press while a ball is in play does nothing.
TEST(Tutorial, TheSkipButtonIgnoresAPressDuringAShot) {
  Harness h;
  enterFromTitle(h, "PlayBtn");
  ASSERT_TRUE(h.stepUntil([] { return manager() && manager()->opened(); }, 200));
  // Straight to the first shot.
  for (int i = 0; i < 40 && TutSeq < 8; ++i) {
    clickAnywhere(h);
    h.step();
  }
  ASSERT_EQ(TutSeq, 8);
  ASSERT_TRUE(h.stepUntil(launcherReady, 200));
  h.aimAndLaunch(960, 800);
  ASSERT_EQ(GameMode, 1);
  h.mouseOn(*h.first<SkipTutBtn>());
  h.step();
  h.click();
  EXPECT_EQ(h.first<SkipTutBtn>()->SkipTutMode, 0);
  EXPECT_NE(manager(), nullptr);
  EXPECT_EQ(TutSeq, 9);
}

// The pause button's press opens the menu and is no click on the bubble under it: the first
// bubble and the last, whose click would close the lesson, are both still up once resumed.
TEST(Tutorial, ThePauseButtonsPressLeavesTheBubbleUp) {
  for (const int bubble : {1, TutMGMT::kSteps}) {
    SCOPED_TRACE(bubble);
    Harness h;
    enterFromTitle(h, "PlayBtn");
    ASSERT_TRUE(h.stepUntil([] { return manager() && manager()->opened(); }, 200));
    TutSeq = bubble;
    h.step();
    ASSERT_TRUE(manager()->bubbleShown());
    test::pressOnThrough(h, *h.first("PauseBtn"), {});
    ASSERT_EQ(h.count("PMDraw"), 1) << "the menu opens";
    h.step(12);
    test::pressOnThrough(h, *h.first("BTGBtn"), {});
    ASSERT_TRUE(h.stepUntil([&] { return h.count("PMDraw") == 0; }, 30));
    h.step(30);
    EXPECT_EQ(h.room(), "Roo_Tutorial");
    ASSERT_NE(manager(), nullptr);
    EXPECT_EQ(TutSeq, bubble);
    EXPECT_TRUE(drewBubble(h));
    clickAnywhere(h);
    EXPECT_EQ(TutSeq, bubble == TutMGMT::kSteps ? -1 : bubble + 1) << "the next click is the bubble's";
  }
}

// Does what the lesson asks until it stands at `to`: clicks, the shots of steps 8 and 19 (a
// miss asks for another) and the jumble press.
void playTo(Harness& h, int to) {
  int shots = 0;
  ASSERT_TRUE(h.stepUntil(
      [&] {
        const TutMGMT* t = manager();
        if (!t || TutSeq == to) return true;
        if (!t->opened()) return false;
        if (TutSeq == 8 || TutSeq == 19 || TutSeq == 23) {
          // Aimed a little differently each time, as a player tries again.
          if (launcherReady() && (TutSeq != 19 || t->bubbleShown())) h.aimAndLaunch(900 + 30 * (++shots % 5), 800);
        } else if (TutSeq == 22) {
          if (const JumbleBtn* j = h.first<JumbleBtn>(); j && j->sprite != kNoSprite) {
            h.mouseOn(*j);
            h.step();
            h.click();
          }
        } else if (TutSeq == 20 || t->bubbleShown()) {
          clickAnywhere(h);
        }
        return TutSeq == to;
      },
      6000))
      << "stuck at step " << TutSeq;
}

// The pause menu's restart in the lesson starts it over on the lesson's own goals: the shot
// that meets step 19's goal leads into round 2 with its goal of 45, as on a first go.
TEST(Tutorial, ARestartFromThePauseMenuKeepsTheLessonsGoals) {
  Harness h;
  enterFromTitle(h, "PlayBtn");
  playTo(h, 3);
  h.tapKey(vk::Escape);
  ASSERT_TRUE(h.stepUntil([&] { return h.count("RestartGameBtn") == 1; }, 20));
  h.step(15);
  test::pressOnThrough(h, *h.first("RestartGameBtn"), {});
  ASSERT_TRUE(h.stepUntil([] { return manager() && manager()->opened(); }, 200));
  EXPECT_EQ(h.room(), "Roo_Tutorial");
  EXPECT_EQ(TutSeq, 1);
  EXPECT_EQ(Goal, 4);
  playTo(h, 20);
  EXPECT_EQ(CurrentRnd, 2);
  EXPECT_EQ(Goal, 45) << "round 2 of the lesson";
}

// A press on the skip button while the last bubble's click fades the lesson out is no skip:
// the lesson ends once, finished, and nothing reports a skip.
TEST(Tutorial, TheSkipButtonInTheLastClicksFadeIsNoSkip) {
  Harness h;
  SaveLog saves;
  enterFromTitle(h, "PlayBtn", &saves);
  ASSERT_TRUE(h.stepUntil([] { return manager() && manager()->opened(); }, 200));
  TutSeq = TutMGMT::kSteps;
  h.step();
  ASSERT_TRUE(manager()->bubbleShown());
  clickAnywhere(h);
  ASSERT_EQ(TutSeq, -1);
  ASSERT_TRUE(manager()->closing());
  h.mouseOn(*h.first<SkipTutBtn>());
  h.step();
  h.click();
  EXPECT_EQ(h.first<SkipTutBtn>()->SkipTutMode, 0);
  ASSERT_TRUE(h.stepUntilRoom("Roo_Main", 60));
  h.step(30);
  EXPECT_TRUE(h.world().services().store().achievements().empty()) << "finished, not skipped";
  EXPECT_EQ(game()->U_TutorialBeaten, 1);
  EXPECT_EQ(saves.count("Progression"), 1);
  EXPECT_EQ(lvl()->GameType, 0);
  EXPECT_TRUE(lvl()->UseInitDoor);
}

// The skip button's label stays on its face and the button inside the view in every
// language and on both display shapes; a label that fits leaves it at its place.
TEST(Tutorial, TheSkipButtonStaysInTheViewInEveryLanguage) {
  for (const auto& d : {std::pair{1920, 1080}, std::pair{1440, 1080}}) {
    SCOPED_TRACE(std::to_string(d.first) + "x" + std::to_string(d.second));
    Harness h(test::onDisplay(d.first, d.second));
    enterFromTitle(h, "PlayBtn");
    const View& v = h.world().view();
    for (int lang = 0; lang < kLanguageCount; ++lang) {
      SCOPED_TRACE(lang);
      Translation(lang);
      InitTranslations();
      h.step(2);
      const SkipTutBtn& skip = *h.first<SkipTutBtn>();
      const Box b = h.world().bbox(skip);
      EXPECT_GE(b.left, v.x);
      EXPECT_LE(b.right, v.x + v.w);
      const std::vector<const DrawRecord*> label = h.drawsNamed(Text("skiptut"));
      ASSERT_EQ(label.size(), 1u);
      const Box t = test::drawnTextBox(*label[0]);
      // Inside the painted face, clear of the picture's margins as they are stretched.
      const double inset = tut_art::kSkipFaceInset * skip.xscale;
      EXPECT_GE(t.left, b.left + inset + 9.5);
      EXPECT_LE(t.right, b.right - inset - 9.5);
      if (skip.xscale == 1) {
        EXPECT_EQ(skip.x, 1410) << "an unstretched button keeps its place";
      }
    }
    ResetLocalisation();
  }
}

// The shot steps' bubbles stand beside the launcher the player is told to aim with: however
// much a language's text widens a bubble, in either display shape, it ends left of it.
TEST(Tutorial, TheShotStepsBubblesLeaveTheLauncherInSight) {
  for (const auto& d : {std::pair{1920, 1080}, std::pair{1440, 1080}}) {
    SCOPED_TRACE(std::to_string(d.first) + "x" + std::to_string(d.second));
    Harness h(test::onDisplay(d.first, d.second));
    enterFromTitle(h, "PlayBtn");
    ASSERT_TRUE(h.stepUntil([] { return manager() && manager()->opened(); }, 200));
    ASSERT_TRUE(h.stepUntil(
        [] {
          const GlorpLauncher* g = rt().first<GlorpLauncher>();
          return g && g->fullSize() && g->visible;
        },
        200));
    // The launcher turns as it aims: what it shows at any angle lies within the circle of
    // its farthest painted pixel round its pivot.
    const GlorpLauncher& gl = *h.first<GlorpLauncher>();
    const SpriteDef& ld = Sprites::def(gl.sprite);
    const Canvas lc = test::painted(gl.sprite, static_cast<int>(gl.imageIndex));
    double reach = 0;
    for (int y = 0; y < lc.height(); ++y)
      for (int x = 0; x < lc.width(); ++x)
        if ((lc.pixel(x, y) >> 24) > 128)
          reach = std::max(reach, std::hypot(x + 0.5 - ld.xorigin, y + 0.5 - ld.yorigin));
    const double launcherLeft = gl.x - reach * std::abs(gl.xscale);
    struct Case {
      int step;
      double attempts;  // launches made in step 19: none asks for the first try, one for another
      const char* key;
    };
    const Case cases[] = {{8, 0, "tut8"}, {19, 0, "tut19"}, {19, 1, "tut20"}, {23, 0, "tut24"}};
    for (int lang = 0; lang < kLanguageCount; ++lang) {
      Translation(lang);
      InitTranslations();
      for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(lang) + " " + c.key);
        TutSeq = c.step;
        manager()->TS19Attempts = c.attempts;
        manager()->TutBoxAlp = 1;
        h.step();
        ASSERT_TRUE(manager()->bubbleShown());
        const DrawRecord* bubble = nullptr;
        for (const DrawRecord& r : h.draws())
          if (r.kind == DrawRecord::Kind::Sprite && r.name.rfind("spr_TutBubble", 0) == 0) bubble = &r;
        ASSERT_NE(bubble, nullptr);
        // Where the bubble's painted pixels end, stretched as drawn.
        const SpriteDef& sd = Sprites::def(bubble->sprite);
        const Canvas bc = test::painted(bubble->sprite, static_cast<int>(bubble->frame));
        int lastColumn = 0;
        for (int y = 0; y < bc.height(); ++y)
          for (int x = lastColumn; x < bc.width(); ++x)
            if ((bc.pixel(x, y) >> 24) > 128) lastColumn = x;
        const double right = bubble->x + (lastColumn + 1 - sd.xorigin) * bubble->xscale;
        EXPECT_LT(right, launcherLeft - 4)
            << "the bubble reaches x " << right << ", the launcher x " << launcherLeft;
        // The text stays inside it: it wraps to the bubble's width.
        const DrawRecord* text = nullptr;
        for (const DrawRecord& r : h.draws())
          if (r.kind == DrawRecord::Kind::Text && r.wrapWidth > 0 && r.y > bubble->y &&
              r.y < bubble->y + sd.height)
            text = &r;
        ASSERT_NE(text, nullptr);
        h.world().gfx().setFont(text->font);
        EXPECT_LE(text->x + h.world().gfx().textWidthExt(text->name, text->sep, text->wrapWidth), right - 24);
        EXPECT_LE(h.world().gfx().textHeightExt(text->name, text->sep, text->wrapWidth), 140);
      }
    }
    ResetLocalisation();
  }
}

}  // namespace
}  // namespace glorp
