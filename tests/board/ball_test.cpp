#include <algorithm>

#include "board/board_fixture.h"
#include "board/board_room.h"
#include "core/item_mgmt.h"
#include "core/summons.h"
#include "run/lvl_prep.h"

namespace glorp::test {
namespace {

using Shot = BoardFixture;

// With the aim held on the right button: a left press held long enough to launch, let go,
// then the aim let go.
void fireHeldAim(Harness& h) {
  h.press(kMouseLeft);
  h.step(24);
  h.release(kMouseLeft);
  h.step();
  h.release(kMouseRight);
}

TEST_F(Shot, AimLaunchPopScoreAndDieInTheKillZone) {
  EventLog events;
  boot(filledGrid(2));  // every peg worth 2, then 1 once hit
  settleBoard();
  h->step(30);  // the launcher grows in
  ASSERT_TRUE(launcher().fullSize());

  h->mouse(kLauncherX + 40, 800);
  h->press(kMouseRight);
  h->step(2);
  EXPECT_EQ(h->count("TrajTrail"), 5) << "four dots and the end arrow";
  EXPECT_EQ(h->count("EndTrajTrail"), 1);
  EXPECT_NEAR(launcher().GloLaunchDir, pointDirection(kLauncherX, kLauncherY, kLauncherX + 40, 800), 1e-9);

  fireHeldAim(*h);
  ASSERT_EQ(h->count("ParGlorp"), 1);
  EXPECT_EQ(h->count("TrajTrail"), 0);
  EXPECT_EQ(GameMode, 1);
  EXPECT_EQ(Lives, 4);
  EXPECT_EQ(lvlm().ShotsTaken, 1);
  EXPECT_EQ(events.count("GlorpLaunchPerk"), 1);
  h->step(2);
  EXPECT_EQ(events.count("GlorpLaunchItem"), 1);

  Entity* ball = h->first("ParGlorp");
  double lastY = 0;
  int frames = 0;
  while (h->count("ParGlorp") > 0 && frames < 1200) {
    lastY = ball->y;
    h->step();
    ++frames;
  }
  ASSERT_EQ(h->count("ParGlorp"), 0) << "the ball never reached the kill zone";
  EXPECT_GT(lastY, kKillZoneTop - 60) << "it died at the bottom";
  const double pops = lvlm().CounterPegsPop, deaths = lvlm().CounterPegsFullPops;
  EXPECT_GT(pops, 0);
  // Each pop of a 2 scores 2 and leaves a 1; each pop of a 1 scores 1 and kills it.
  EXPECT_EQ(lvlm().PotentialNum, 2 * (pops - deaths) + deaths);
  EXPECT_EQ(TargetGlorp, kNoneTarget);
  EXPECT_EQ(events.count("GlorpDies"), 1);
  EXPECT_EQ(lvlm().GlorpDeaths, 1);
  ASSERT_EQ(h->count("LvlPrep"), 1);
  EXPECT_EQ(PrepDelay, 1);
  Entity* prep = h->first("LvlPrep");
  EXPECT_EQ(prep->timer(1), 12);
  h->step(11);
  EXPECT_EQ(prep->timer(1), 1);
  h->step();
  EXPECT_FALSE(prep->timerRunning(1)) << "its first check comes 12 frames after the death";
}

TEST_F(Shot, LaunchIsRefusedUnlessEveryGateIsOpen) {
  struct Case {
    const char* why;
    double x, y;
    int hold;
    bool twoTouches = false;
    double rgReady = 1, goal = 8;
    bool cooling = false;
    bool paused = false;
  };
  const Case cases[] = {
      {"a click shorter than 0.3 s", 960, 800, 10},
      {"a press near the left edge", 60, 800, 24},
      {"a press near the right edge", 1870, 800, 24},
      {"two touches held", 960, 800, 24, true},
      {"the goal is not ready", 960, 800, 24, false, 0},
      {"the goal is zero", 960, 800, 24, false, 1, 0},
      {"the launcher cools down", 960, 800, 24, false, 1, 8, true},
      {"the release is over the item band", 960, 150, 24},
      {"the game is paused", 960, 800, 24, false, 1, 8, false, true},
  };
  for (const Case& c : cases) {
    boot(filledGrid(3));
    settleBoard();
    h->step(12);
    // Set after the room start, which fetches the round's own goal.
    lvlm().RGReady = c.rgReady;
    Goal = c.goal;
    if (c.cooling) launcher().setTimer(0, 60);
    // A venue holds the pause for as long as its sequence runs.
    if (c.paused) {
      PauseGame = 1;
      h->first<ItemMGMTRecord>()->InItemSeq = 1;
    }
    if (c.twoTouches) {
      h->touch(0, 900, 700);
      h->touch(1, 1000, 700);
    }
    shoot(c.x, c.y, c.hold);
    h->step();
    if (c.paused) {
      h->first<ItemMGMTRecord>()->InItemSeq = 0;
      PauseGame = 0;
    }
    EXPECT_EQ(h->count("ParGlorp"), 0) << c.why;
    EXPECT_EQ(Lives, 5) << c.why;
    EXPECT_EQ(GameMode, 0) << c.why;
  }
  // The same press, long enough and away from the edges, does launch.
  boot(filledGrid(3));
  settleBoard();
  h->step(12);
  shoot(960, 800);
  EXPECT_EQ(h->count("ParGlorp"), 1);
}

// Aiming shows the preview in full; while a launch press is younger than 0.3 s it fades in
// from transparent in red, and the dots are made anew every frame.
TEST_F(Shot, ThePreviewIsWhiteUntilAPressAndFadesInRedWhileThePressIsYoung) {
  boot(filledGrid(3));
  settleBoard();
  h->step(12);
  h->mouse(960, 800);
  h->press(kMouseRight);
  h->step(2);
  struct Look {
    const char* when;
    int tint;
    double alpha;
  };
  // A failed ASSERT leaves only this lambda, so the test goes on to the later looks.
  auto expectLook = [&](const Look& want) {
    SCOPED_TRACE(want.when);
    const std::vector<Entity*> marks = h->all("TrajTrail");
    ASSERT_EQ(marks.size(), 5u);
    for (Entity* m : marks) {
      EXPECT_EQ(m->blend, want.tint);
      EXPECT_NEAR(m->alpha, want.alpha, 1e-9);
    }
  };
  const int red = launcher().ghostColorWhenTouchIsNotLongEnough;
  expectLook({"aimed, before any press", kWhite, 1});

  // Ids are kept rather than pointers, since these dots are expected to be gone after the next
  // step.
  std::vector<Id> before;
  for (Entity* m : h->all("TrajTrail")) before.push_back(m->id());
  h->step();
  for (Entity* m : h->all("TrajTrail"))
    EXPECT_EQ(std::find(before.begin(), before.end(), m->id()), before.end()) << "a dot outlived its frame";

  h->press(kMouseLeft);
  h->step();
  expectLook({"the frame the press goes down", red, 0});
  // The fade runs over 18 frames, 0.3 s at 60 a second: the press frame counts as age 0, nine more
  // give alpha 0.5 and another nine give 1.
  h->step(9);
  expectLook({"half of 0.3 s later", red, 0.5});
  h->step(9);
  expectLook({"0.3 s later", kWhite, 1});
  // Let go at exactly 0.3 s, the press already counts as long enough and launches.
  h->release(kMouseLeft);
  h->step();
  EXPECT_EQ(h->count("ParGlorp"), 1);
  h->release(kMouseRight);
}

// A launch press let go too early leaves no preview behind, whether it aimed on its own or
// under the held aim button; the next press aims and launches as usual.
TEST_F(Shot, ARefusedShortPressTakesItsPreviewAway) {
  for (bool aimHeld : {false, true}) {
    SCOPED_TRACE(aimHeld ? "aiming with the right button" : "the left button alone");
    boot(filledGrid(3));
    settleBoard();
    h->step(12);
    h->mouse(960, 800);
    if (aimHeld) h->press(kMouseRight);
    h->step();
    h->press(kMouseLeft);
    // Six frames are 0.1 s, well short of a launch.
    h->step(6);
    ASSERT_EQ(h->count("TrajTrail"), 5) << "the young press shows its red preview";
    h->release(kMouseLeft);
    h->step();
    EXPECT_EQ(h->count("ParGlorp"), 0);
    EXPECT_EQ(h->count("TrajTrail") + h->count("GhostGlorp"), 0) << "the refused press left its dots";
    // In the first round no button is down; in the second the aim button still is, and even then
    // moving the mouse must not bring the dots back.
    h->mouse(700, 850);
    h->step(3);
    EXPECT_EQ(h->count("TrajTrail"), 0);
    h->release(kMouseRight);
    h->step();
    shoot(960, 800);
    EXPECT_EQ(h->count("ParGlorp"), 1);
  }
}

// Only a pointer below the launcher turns it, and never past the level: one pixel below
// it at either edge of the screen aims almost flat, held inside 180 to 359 degrees.
TEST_F(Shot, TheAimStaysBelowTheLevelAtEitherEdge) {
  boot(filledGrid(3));
  settleBoard();
  h->step(12);
  h->mouse(1, kLauncherY + 1);
  h->step();
  const double left = pointDirection(kLauncherX, kLauncherY, 1, kLauncherY + 1);
  ASSERT_GT(left, 180);
  ASSERT_LT(left, 180.1);
  EXPECT_NEAR(launcher().GloLaunchDir, left, 1e-9);
  EXPECT_NEAR(lvlm().InitialShotDir, left, 1e-9);
  h->mouse(1919, kLauncherY + 1);
  h->step();
  EXPECT_EQ(launcher().GloLaunchDir, 359) << "a hair above 359 degrees, held at 359";
  EXPECT_EQ(lvlm().InitialShotDir, 359);
  // A pointer above the launcher leaves the aim where it was.
  h->mouse(960, kLauncherY - 50);
  h->step();
  EXPECT_EQ(launcher().GloLaunchDir, 359);
}

// The mind's eye shows the shot's own counts: the launch starts every one of them afresh.
TEST_F(Shot, TheLaunchZeroesTheShotsCounters) {
  struct Counter {
    const char* name;
    double LvlMGMT::*member;
  };
  const Counter counters[] = {
      {"pops", &LvlMGMT::CounterPegsPop},
      {"doubles", &LvlMGMT::CounterPegsDub},
      {"halves", &LvlMGMT::CounterPegsHaf},
      {"whole pops", &LvlMGMT::CounterPegsFullPops},
      {"ball deaths", &LvlMGMT::CounterGlorpDeaths},
      {"wall hits", &LvlMGMT::CounterWallHits},
      {"bounces", &LvlMGMT::CounterBounces},
      {"summons", &LvlMGMT::CounterSummons},
  };
  // No pegs, so nothing is counted again in the launch frame.
  boot(filledGrid(-1));
  settleBoard();
  h->step(12);
  for (const Counter& c : counters) lvlm().*c.member = 7;
  shoot(960, 800);
  ASSERT_EQ(h->count("ParGlorp"), 1);
  for (const Counter& c : counters) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(lvlm().*c.member, 0);
  }
}

TEST_F(Shot, LaunchCostsNoLifeInTheTutorial) {
  boot(filledGrid(3), "Roo_Tutorial");
  TutSeq = 8;
  settleBoard();
  h->step(12);
  shoot(960, 800);
  EXPECT_EQ(h->count("ParGlorp"), 1);
  EXPECT_EQ(Lives, 5);
  // Put back so that the tutorial step does not carry over into later tests.
  TutSeq = -1;
}

TEST_F(Shot, TheLastLifeShowsOnTheEndArrow) {
  boot(filledGrid(3));
  settleBoard();
  h->step(12);
  // Set after the boot and before aiming, so the arrow is made with one life left.
  Lives = 1;
  h->mouse(960, 800);
  h->press(kMouseRight);
  h->step(2);
  Entity* arrow = h->first("EndTrajTrail");
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->imageIndex, 1);
  Lives = 5;
}

// With the mind's eye up, aiming from round 2 on rings every peg of the highest live value,
// once each however long the aim is held; the launch takes the preview away and the rings
// fade out over ten frames. Round 1 shows none.
TEST_F(Shot, TheMindsEyeRingsEachHighestPegOnceAndFadesAtTheLaunch) {
  for (double round : {1.0, 2.0}) {
    SCOPED_TRACE(round == 1 ? "round 1" : "round 2");
    std::array<int, 21> grid = filledGrid(2);
    grid[4] = grid[10] = 5;  // cells 5 and 11 share the highest value
    boot(grid);
    settleBoard();
    h->step(12);
    CurrentRnd = round;
    ToggleMindsEye = true;
    h->mouse(960, 800);
    h->press(kMouseRight);
    h->step(6);
    if (round == 1) {
      EXPECT_EQ(h->count("HighPegHL"), 0);
      h->release(kMouseRight);
      ToggleMindsEye = false;
      continue;
    }
    const std::vector<const DrawRecord*> rings = h->drawsNamed("spr_HighPegHL");
    ASSERT_EQ(h->count("HighPegHL"), 2);
    ASSERT_EQ(rings.size(), 2u);
    for (int n : {5, 11}) {
      const GridCell* c = cellOf(n);
      EXPECT_EQ(std::count_if(rings.begin(), rings.end(),
                              [&](const DrawRecord* r) { return r->x == c->x && r->y == c->y; }),
                1)
          << "cell " << n;
    }
    fireHeldAim(*h);
    ASSERT_EQ(h->count("ParGlorp"), 1);
    EXPECT_EQ(h->count("HighPegHL"), 2) << "the launch made no new ring";
    h->step(5);
    ASSERT_EQ(h->count("HighPegHL"), 2);
    EXPECT_NEAR(h->first("HighPegHL")->alpha, 0.5, 0.11);
    h->step(5);
    EXPECT_EQ(h->count("HighPegHL"), 0);
    ToggleMindsEye = false;
    CurrentRnd = 1;
  }
}

// The launch takes the run's own speed (the autosave brings it back), and the preview's
// first dot is where the ball is after its first frame.
TEST_F(Shot, TheLaunchUsesTheRunsLaunchSpeedAndTheFirstDotIsTheBallsFirstFrame) {
  boot(filledGrid(3));
  settleBoard();
  h->step(12);
  lvlm().GlorpLaunchSpd = 14;
  h->mouse(960, 800);
  h->press(kMouseRight);
  h->step(2);
  const std::vector<Entity*> dots = h->all("TrajTrail");
  ASSERT_EQ(dots.size(), 5u);
  const double dotX = dots.front()->x, dotY = dots.front()->y;
  fireHeldAim(*h);
  Entity* ball = h->first("ParGlorp");
  ASSERT_NE(ball, nullptr);
  // Aimed almost straight down, so the first frame's gravity adds nearly in full.
  EXPECT_NEAR(ball->speed(), 14 + Gravity, 0.01);
  // The preview takes friction off from its first frame, the ball from its second.
  EXPECT_NEAR(ball->x, dotX, 0.25);
  EXPECT_NEAR(ball->y, dotY, 0.25);
}

struct Balls : BoardFixture {
  void SetUp() override {
    // Every cell holds -1 so that no numbered peg gets in a ball's way, and game mode 1 is the one
    // a launch leaves behind.
    boot(filledGrid(-1));
    GameMode = 1;
  }
};

TEST_F(Balls, FrictionOnlyFromSpeedPointZeroEightAndTheTopSpeedHolds) {
  auto* b = rt().create<ParGlorp>(945, 700, "Ent");
  // Without gravity, friction and the speed limit are all that can change the speed.
  b->gravity = 0;
  b->setMotion(0, 0.05);
  h->step();
  EXPECT_EQ(b->friction, 0);
  EXPECT_NEAR(b->speed(), 0.05, 1e-9);
  // 40 is meant to exceed the top speed: the ball is cut to MaxSpd first and then loses one frame
  // of friction.
  b->setMotion(0, 40);
  h->step();
  EXPECT_EQ(b->friction, DefFric);
  EXPECT_NEAR(b->speed(), MaxSpd - DefFric, 1e-9) << "clamped in the update, then slowed by the motion";
  b->destroy();
}

TEST_F(Balls, WallBouncesAreExactAndCounted) {
  EventLog events;
  auto* b = rt().create<ParGlorp>(kFieldLeft + 30, 700, "Ent");
  b->gravity = 0;
  b->setMotion(135, 14);  // up and to the left, into the left wall
  // At 135 degrees a speed of 14 moves about 9.9 pixels sideways a frame, so four frames cover the
  // 30 pixels to the wall. Stopping at the first hit reads the direction before anything else can
  // turn the ball.
  for (int i = 0; i < 4 && lvlm().CounterWallHits == 0; ++i) h->step();
  ASSERT_EQ(lvlm().CounterWallHits, 1);
  // A vertical wall mirrors the sideways part only: 180 - 135 = 45.
  EXPECT_NEAR(b->direction(), 45, 1e-6) << "no nudge off a wall";
  EXPECT_EQ(events.count("GlorpBounce"), 1);
  EXPECT_EQ(events.count("HitWall1"), 1);
  EXPECT_EQ(lvlm().WallHit5, 1);
  b->destroy();
}

// The wall counters each raise their event every n-th hit: six hits off the left wall.
TEST_F(Balls, WallHitEventsComeEveryFirstSecondThirdAndFifthHit) {
  EventLog events;
  auto* b = rt().create<ParGlorp>(kFieldLeft + 30, 700, "Ent");
  b->gravity = 0;
  for (int hit = 1; hit <= 6; ++hit) {
    b->x = kFieldLeft + 30;
    b->y = 700;
    b->setMotion(135, 14);
    for (int i = 0; i < 4 && lvlm().CounterWallHits < hit; ++i) h->step();
    ASSERT_EQ(lvlm().CounterWallHits, hit);
  }
  EXPECT_EQ(events.count("HitWall1"), 6);
  EXPECT_EQ(events.count("HitWall2"), 3);
  EXPECT_EQ(events.count("HitWall3"), 2);
  EXPECT_EQ(events.count("HitWall5"), 1);
  EXPECT_EQ(lvlm().WallHit5, 1) << "one hit towards the next five";
  b->destroy();
}

// Off a wall or off a peg, a bounce counts once for the shot and once for the bounce items.
TEST_F(Balls, EveryBounceCountsOnceForTheShotAndTheItems) {
  struct Case {
    const char* what;
    bool offPeg;
    double dir;
  };
  const Case cases[] = {{"off the left wall", false, 135}, {"off a value-3 peg", true, 270}};
  lvlm().Grid[9] = 3;
  h->step(40);
  GridCell* three = cellOf(9);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LvlMGMT& l = lvlm();
    l.CounterBounces = l.GlorpBounces = 0;
    EventLog events;
    auto* b = c.offPeg ? rt().create<ParGlorp>(three->x, three->y - 50, "Ent")
                       : rt().create<ParGlorp>(kFieldLeft + 30, 700, "Ent");
    b->gravity = 0;
    b->setMotion(c.dir, 12);
    for (int i = 0; i < 8 && l.CounterBounces == 0; ++i) h->step();
    EXPECT_EQ(l.CounterBounces, 1);
    EXPECT_EQ(l.GlorpBounces, 1);
    EXPECT_EQ(events.count("GlorpBounce"), 1);
    b->destroy();
  }
}

TEST_F(Balls, DuplicatesStopAt256AndTheRefusedOneStillDies) {
  EventLog events;
  rt().create<ParGlorp>(945, 700, "Ent");
  // One ball and 255 duplicates fill the limit exactly; the next duplicate is the refused one.
  for (int i = 0; i < 255; ++i) rt().create<GlorpDupe>(945, 700, "Ent");
  EXPECT_EQ(h->count("ParGlorp"), 256);
  EXPECT_EQ(lvlm().GlorpDeaths, 0);
  EXPECT_FALSE(rt().create<GlorpDupe>(945, 700, "Ent")->alive());
  EXPECT_EQ(h->count("ParGlorp"), 256);
  EXPECT_EQ(lvlm().GlorpDeaths, 1);
  EXPECT_EQ(events.count("GlorpDies"), 1);
  // The refused duplicate counts as a death, but other balls are still in play, so settling must
  // not start.
  EXPECT_EQ(h->count("LvlPrep"), 0);

  // The death laser takes every ball; only the last one starts the settling.
  auto* laser = rt().create<GlorpDeathLaser>(945, 300, "Ent");
  EXPECT_EQ(h->count("ParGlorp"), 0);
  // 256 balls taken by the laser plus the one refused earlier.
  EXPECT_EQ(lvlm().GlorpDeaths, 257);
  EXPECT_EQ(h->count("LvlPrep"), 1);
  EXPECT_EQ(TargetGlorp, kNoneTarget);
  EXPECT_EQ(laser->TarX, 945);
  h->step(15);
  EXPECT_EQ(h->count("GlorpDeathLaser"), 0);
}

// A won shot's last ball shuts the pause away for the settling that follows; a shot short
// of its goal leaves it open.
TEST_F(Balls, TheLastBallOfAShotAtItsGoalClosesThePause) {
  for (int under : {0, 1}) {
    SCOPED_TRACE(under ? "one short of the goal" : "at the goal");
    lvlm().AllowPause = 1;
    lvlm().PotentialNum = Goal - under;
    rt().create<ParGlorp>(945, 700, "Ent")->destroy();
    EXPECT_EQ(lvlm().AllowPause, under);
  }
}

TEST_F(Balls, PassesThroughValueOnePegsAndBouncesOffOthers) {
  LvlMGMT& l = lvlm();
  l.Grid[8] = 1;
  l.Grid[9] = 3;
  // The two values were written into a running board, so their pegs need time to appear before a
  // ball meets them.
  h->step(40);
  GridCell* one = cellOf(8);
  GridCell* three = cellOf(9);
  auto* b = rt().create<ParGlorp>(one->x, one->y - 50, "Ent");
  b->gravity = 0;
  b->setMotion(270, 12);
  // Starting 50 pixels above and falling about 12 a frame, six frames carry the ball past the
  // middle of the cell.
  for (int i = 0; i < 6; ++i) h->step();
  EXPECT_EQ(b->direction(), 270) << "no bounce off a value-1 peg";
  EXPECT_EQ(l.CounterPegsFullPops, 1);
  b->destroy();
  auto* c = rt().create<ParGlorp>(three->x, three->y - 50, "Ent");
  c->gravity = 0;
  c->setMotion(270, 12);
  // Stops at the first bounce, so the direction below comes from that bounce alone.
  for (int i = 0; i < 6 && l.CounterBounces == 0; ++i) h->step();
  EXPECT_EQ(l.CounterBounces, 1);
  EXPECT_GE(c->direction(), 87);
  EXPECT_LE(c->direction(), 93) << "bounced back up, nudged by at most 3 degrees";
}

}  // namespace
}  // namespace glorp::test
