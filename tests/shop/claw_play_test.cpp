// The claw machine played with the pointer: paying, the claw's states frame by frame on a
// catch and on a miss, the hold that drops it, the exit's guards and the last-shot warning.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/game_modes.h"
#include "core/names.h"
#include "shop/claw_fixture.h"
#include "shop/item_drag.h"

namespace glorp::test {
namespace {

using ClawPlay = ClawBoard;

// The claw's state in each frame from the drop's release until it rests, run-length coded.
struct StateRun {
  int state;
  int frames;
};
std::vector<StateRun> statesUntilRest(Harness& h, CMClaw& claw) {
  std::vector<StateRun> runs;
  for (int i = 0; i < 600; ++i) {
    const int s = static_cast<int>(claw.ClawState);
    if (runs.empty() || runs.back().state != s) runs.push_back({s, 0});
    runs.back().frames += 1;
    if (s == CMClaw::kIdle || s == CMClaw::kWaitHatch) break;
    h.step();
  }
  return runs;
}

TEST_F(ClawPlay, APlayCostsSixAndAMissKeepsTheMoney) {
  struct Case {
    double money;
    bool plays;
  };
  for (const Case c : {Case{6, true}, Case{5, false}, Case{12, true}}) {
    SCOPED_TRACE(c.money);
    boot(7);
    Money = c.money;
    open();
    const int before = autosaves;
    Entity* play = h->first("CMPlayBtn");
    h->mouseOn(*play);
    h->step();
    EXPECT_EQ(h->field(*play, "CMPlayBtnState"), c.plays ? 1 : 0);
    h->click();
    h->step(6);
    EXPECT_EQ(Money, c.plays ? c.money - 6 : c.money);
    EXPECT_EQ(claw().ClawState, c.plays ? CMClaw::kAim : CMClaw::kIdle);
    EXPECT_EQ(autosaves - before, c.plays ? 1 : 0) << "a paid play saves at once";
    if (!c.plays) {
      EXPECT_EQ(play->imageIndex, 1) << "the too-poor frame";
      continue;
    }
    EXPECT_EQ(play->sprite, kNoSprite) << "the play hides the play button";
    EXPECT_EQ(h->first("CMExitBtn")->sprite, kNoSprite) << "and the exit";
  }
}

// A catch runs aim, drop, rise, carry, release and waits at the hatch; a miss rests on the
// floor until 100 frames after the release, comes back empty and is idle after the chute.
TEST_F(ClawPlay, TheClawsStatesOnACatchAndOnAMiss) {
  struct Case {
    const char* what;
    bool overCapsule;
  };
  for (const Case c : {Case{"catch", true}, Case{"miss", false}}) {
    SCOPED_TRACE(c.what);
    boot(7);
    Money = 20;
    open();
    Entity* target = capsuleOfKind(kCapEvilKey);
    ASSERT_NE(target, nullptr);
    // Right of every capsule and left of the chute's box, the claw meets only the floor.
    const double aimAt = c.overCapsule ? target->x : 1100;
    const int capsules = h->count("ParCapsule");
    ASSERT_TRUE(payClawPlay(*h));
    dropClawAt(*h, aimAt);
    ASSERT_EQ(claw().ClawState, CMClaw::kDrop);
    const double x = claw().x;
    const std::vector<StateRun> runs = statesUntilRest(*h, claw());
    std::vector<int> order;
    std::map<int, int> length;
    for (const StateRun& r : runs) order.push_back(r.state), length[r.state] = r.frames;
    if (c.overCapsule) {
      EXPECT_EQ(order, (std::vector<int>{2, 3, 4, 5, 6}));
      EXPECT_EQ(cm().ChosenCapID, kCapEvilKey);
      EXPECT_EQ(h->count("ParCapsule"), capsules - 1) << "the caught capsule went down the chute";
      EXPECT_EQ(h->count("CMOpenMachine"), 1);
      EXPECT_EQ(h->count("CMArrowIndic"), 1);
      EXPECT_EQ(claw().PlayedFunnyNoise, false);
    } else {
      EXPECT_EQ(order, (std::vector<int>{2, 3, 4, 5, 0}));
      EXPECT_EQ(length[2], 100) << "the drop limit holds the claw on the floor";
      EXPECT_EQ(cm().ChosenCapID, -1);
      EXPECT_TRUE(claw().PlayedFunnyNoise);
      EXPECT_EQ(h->count("ParCapsule"), capsules);
      EXPECT_EQ(h->count("CMOpenMachine"), 0);
      EXPECT_EQ(Money, 14) << "a miss spends the play";
      h->step();
      EXPECT_EQ(h->field("CMPlayBtn", "CMPlayBtnState"), 1) << "usable again at once";
      EXPECT_EQ(h->field("CMPlayBtn", "Shown"), 1);
      EXPECT_NE(h->first("CMPlayBtn")->sprite, kNoSprite);
      ASSERT_TRUE(payClawPlay(*h)) << "a second play";
      EXPECT_EQ(Money, 8);
      dropClawAt(*h, 1100);
      ASSERT_TRUE(waitClawAtRest(*h));
    }
    // The rise is 6 px a frame up to 583, the carry 4 px a frame to the chute at 1137, and
    // the claw opens 25 frames after arriving.
    EXPECT_GE(length[5], 25);
    EXPECT_EQ(length[4], static_cast<int>(std::ceil((CMClaw::kRight - x) / 4)));
    EXPECT_EQ(claw().x, CMClaw::kRight);
    EXPECT_EQ(claw().y, CMClaw::kTop);
  }
}

// On the rail the claw follows the pointer only as far as either end.
TEST_F(ClawPlay, TheClawStopsAtEitherEndOfItsRail) {
  struct Case {
    double pointerX;
    double stopsAt;
  };
  for (const Case c : {Case{200, CMClaw::kLeft}, Case{1800, CMClaw::kRight}}) {
    SCOPED_TRACE(c.pointerX);
    boot(7);
    Money = 20;
    open();
    ASSERT_TRUE(payClawPlay(*h));
    h->mouse(c.pointerX, 700);
    h->step(60);
    EXPECT_EQ(claw().x, c.stopsAt);
  }
}

// Dropped where no capsule lies, the claw goes down to the floor and no lower.
TEST_F(ClawPlay, AMissedDropStopsOnTheFloor) {
  Money = 20;
  open();
  ASSERT_TRUE(payClawPlay(*h));
  dropClawAt(*h, 1100);
  double lowest = claw().y;
  for (int i = 0; i < 600 && claw().ClawState != CMClaw::kIdle; ++i) {
    h->step();
    lowest = std::max(lowest, claw().y);
  }
  EXPECT_EQ(lowest, CMClaw::kFloor);
}

// A miss after an earlier catch forgets the caught capsule.
TEST_F(ClawPlay, AMissAfterACatchClearsTheChosenCapsule) {
  Money = 20;
  open();
  Entity* cap = replaceCapsule(3, "Capsule_KeyEvil");
  playOver(cap->x);
  auto* skip = pointAtSkip();
  ASSERT_NE(skip, nullptr);
  h->click(1, 24);
  ASSERT_TRUE(
      h->stepUntil([&] { return h->count("CapRewardPrev") == 0 && h->count("CapInfoBox") == 0; }, 60));
  h->step();
  ASSERT_EQ(cm().ChosenCapID, kCapEvilKey);
  playOver(1100);
  EXPECT_EQ(claw().ClawState, CMClaw::kIdle);
  EXPECT_EQ(cm().ChosenCapID, -1);
}

// With every capsule gone the play button is dead: its disabled frame, and a click neither
// charges nor starts the claw.
TEST_F(ClawPlay, AnEmptiedMachineTakesNoCoins) {
  Money = 20;
  open();
  for (Entity* e : rt().all(ParCapsule::classInfo())) e->destroy();
  Entity* play = h->first("CMPlayBtn");
  h->mouseOn(*play);
  h->step();
  EXPECT_EQ(h->field(*play, "CMPlayBtnState"), CMPlayBtn::kDisabled);
  EXPECT_EQ(play->imageIndex, 3);
  h->click();
  h->step(6);
  EXPECT_EQ(Money, 20);
  EXPECT_EQ(claw().ClawState, CMClaw::kIdle);
}

// The lit hatch takes no click in its first five frames.
TEST_F(ClawPlay, TheHatchWaitsFiveFramesForAClick) {
  Money = 20;
  open();
  Entity* cap = replaceCapsule(3, "Capsule_KeyEvil");
  playOver(cap->x);
  Entity* hatch = h->first("CMOpenMachine");
  ASSERT_NE(hatch, nullptr);
  h->mouseOn(*hatch);
  h->click();
  EXPECT_EQ(h->count("InteractCapsule"), 0);
  EXPECT_EQ(claw().ClawState, CMClaw::kWaitHatch);
  h->step(5);
  h->click();
  EXPECT_EQ(h->count("CMOpenMachine"), 0);
  EXPECT_EQ(claw().ClawState, CMClaw::kIdle);
}

// Only frames held inside the glass count; more than 12 drop the claw on the release.
TEST_F(ClawPlay, TheHoldThatDropsTheClaw) {
  struct Case {
    const char* what;
    int holdInside;
    bool letGoOutside;
    bool drops;
    double countAfter;
  };
  const Case cases[] = {
      {"a 12-frame tap", 12, false, false, 0},
      {"13 frames", 13, false, true, 13},
      {"held inside, let go outside", 20, true, false, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boot(7);
    Money = 20;
    open();
    ASSERT_TRUE(payClawPlay(*h));
    h->mouse(850, 700);
    h->step(2);
    h->press();
    h->step(c.holdInside);
    if (c.letGoOutside) {
      h->mouse(850, 300);
      h->step();
    }
    h->release();
    h->step();
    EXPECT_EQ(claw().ClawState == CMClaw::kDrop, c.drops);
    EXPECT_EQ(claw().framesTouchDown, c.countAfter);
    if (c.letGoOutside) {
      // The count stands, so a short tap inside drops at once.
      h->mouse(850, 700);
      h->step();
      h->click(1, 2);
      EXPECT_EQ(claw().ClawState, CMClaw::kDrop);
    }
  }
}

// An owned item carried through the glass while the claw aims is no hold on it: let go
// back in its slot, or in the glass itself, the claw keeps aiming and the next short tap
// still only taps.
TEST_F(ClawPlay, AnOwnedItemCarriedThroughTheGlassDropsNoClaw) {
  struct Case {
    const char* what;
    bool letGoInTheGlass;
  };
  for (const Case c : {Case{"let go back in its slot", false}, Case{"let go in the glass", true}}) {
    SCOPED_TRACE(c.what);
    boot(7);
    emptySlots();
    const int kind = firstPooledCommon();
    ASSERT_GE(kind, 0);
    ItemParent* owned = PlaceItem(im(), kind, 2);
    ASSERT_NE(owned, nullptr);
    const Id ownedId = owned->id();
    Money = 20;
    open();
    ASSERT_TRUE(payClawPlay(*h));
    h->mouseOn(*owned);
    h->step(2);
    h->press();
    h->step(2);
    ASSERT_TRUE(rt().exists<DndMGMT>()) << "the owned item is carried";
    h->mouse(850, 700);
    h->step(20);
    if (!c.letGoInTheGlass) {
      h->mouse(im().ItemX[2] + 4, im().ItemY[2] - 3);
      h->step(3);
    }
    h->release();
    h->step(3);
    EXPECT_EQ(claw().ClawState, CMClaw::kAim);
    EXPECT_EQ(claw().framesTouchDown, 0);
    EXPECT_EQ(im().ItemInst[2], ownedId) << "the item came home";
    h->mouse(850, 700);
    h->step();
    h->click(1, 2);
    h->step();
    EXPECT_EQ(claw().ClawState, CMClaw::kAim) << "a short tap after the carry still only taps";
  }
}

TEST_F(ClawPlay, TheMarkedCapsuleIsTheOneTheClawCatches) {
  Money = 20;
  open();
  ASSERT_TRUE(payClawPlay(*h));
  for (Entity* target : rt().all(ParCapsule::classInfo())) {
    if (target->x < CMClaw::kLeft) continue;  // out of the claw's reach
    h->mouse(target->x, 700);
    ASSERT_TRUE(h->stepUntil([&] { return std::abs(claw().x - target->x) < 2.5; }, 120));
    h->step();
    Entity* marked = rt().find(claw().TarTellCapsule);
    ASSERT_NE(marked, nullptr);
    EXPECT_EQ(claw().capsuleBelow(800), marked);
    EXPECT_EQ(h->first<CursorRecord>()->CursState, 5) << "the claw pointer";
    EXPECT_EQ(h->first<CursorRecord>()->imageIndex, 1) << "closed while a capsule is marked";
  }
}

TEST_F(ClawPlay, TheExitRefusesEarlyOrBusyPressesAndClosesWithASave) {
  Money = 20;
  GiveClawMachine();
  h->step(5);
  Entity* exit = h->first("CMExitBtn");
  h->mouseOn(*exit);
  h->step();
  h->click();
  EXPECT_TRUE(cm().InCMSeq) << "refused in its first 30 frames";
  h->step(30);
  ASSERT_TRUE(payClawPlay(*h));
  h->mouse(exit->x, exit->y);
  h->step();
  h->click();
  EXPECT_TRUE(cm().InCMSeq) << "refused while the claw plays";
  dropClawAt(*h, 1100);
  ASSERT_TRUE(waitClawAtRest(*h));
  const int before = autosaves;
  ASSERT_TRUE(playClawExit(*h));
  EXPECT_FALSE(cm().InCMSeq);
  EXPECT_TRUE(h->stepUntil([] { return clawMachine() == nullptr; }, 20)) << "faded out and torn down";
  EXPECT_EQ(h->count("ParCapsule"), 0);
  EXPECT_EQ(h->count("CMClaw"), 0);
  EXPECT_TRUE(lvl()->ClearedScreen);
  EXPECT_EQ(autosaves - before, 1);
  EXPECT_TRUE(h->first("GlorpLauncher")->active());
}

// Play and exit pressed one right after the other: only the first counts. A paid play keeps
// the machine open until the claw has aimed and dropped, and a machine on its way out takes
// no more coins.
TEST_F(ClawPlay, PlayAndExitPressedTogetherTakeOnlyTheFirst) {
  for (const bool playFirst : {true, false}) {
    SCOPED_TRACE(playFirst ? "play, then exit" : "exit, then play");
    boot(7);
    Money = 20;
    open();
    for (const char* button :
         {playFirst ? "CMPlayBtn" : "CMExitBtn", playFirst ? "CMExitBtn" : "CMPlayBtn"}) {
      Entity* b = h->first(button);
      ASSERT_NE(b, nullptr) << button;
      h->mouseOn(*b);
      h->step();
      h->click();
    }
    if (playFirst) {
      EXPECT_EQ(Money, 14) << "one play paid";
      EXPECT_TRUE(cm().InCMSeq) << "the exit refused under a paid play";
      ASSERT_TRUE(h->stepUntil([&] { return claw().ClawState == CMClaw::kAim; }, 10));
      h->step(30);
      EXPECT_NE(clawMachine(), nullptr) << "still open for the paid play";
    } else {
      EXPECT_FALSE(cm().InCMSeq);
      EXPECT_EQ(claw().ClawState, CMClaw::kIdle);
      ASSERT_TRUE(h->stepUntil([] { return clawMachine() == nullptr; }, 30));
      EXPECT_EQ(Money, 20) << "no coins taken by a closing machine";
    }
  }
}

// Leaving with the last shot left shows the warning, unless a restock is pending; two lives
// count as the last shot under the goblin supervisor.
TEST_F(ClawPlay, LeavingOnTheLastShotWarns) {
  struct Case {
    double lives;
    double restocks;
    bool sv3;
    bool warns;
  };
  for (const Case c : {Case{1, 0, false, true}, Case{1, 1, false, false}, Case{2, 0, false, false},
                       Case{2, 0, true, true}}) {
    SCOPED_TRACE(::testing::Message() << c.lives << " lives, " << c.restocks << " restocks, sv3 " << c.sv3);
    boot(7);
    if (c.sv3) createNamed(*named::supervisorManager(3), 0, 0, "GAME");
    Lives = c.lives;
    lvl()->BonusRestocks = c.restocks;
    open();
    ASSERT_TRUE(playClawExit(*h));
    ASSERT_TRUE(h->stepUntil([] { return clawMachine() == nullptr; }, 20));
    EXPECT_EQ(h->count("LastShotIndic"), c.warns ? 1 : 0);
  }
}

}  // namespace
}  // namespace glorp::test
