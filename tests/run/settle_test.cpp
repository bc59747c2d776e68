#include <gtest/gtest.h>

#include "board/peg.h"
#include "board/restock.h"
#include "core/summons.h"
#include "presentation/run_screens.h"
#include "run/flow_fixture.h"
#include "run/lvl_prep.h"

namespace glorp {
namespace {

using test::FlowFixture;

// A projectile that flies for a set number of frames.
class TestBolt : public ParProjectile {
  GLORP_ENTITY(TestBolt, ParProjectile)
 public:
  void onTimer(int n) override {
    if (n == 0) destroy();
  }
  void onDraw() override {}
};
GLORP_REGISTER(TestBolt)

struct SettleFx : FlowFixture {
  void SetUp() override {
    enter(test::boardOf(1));
    waitBoard();
    h->step(40);  // the first board's merges are flying and its autosave is over
    // Their landing rebuilds every peg: wait for it, or it would stand in for a shot reset.
    ASSERT_TRUE(stepUntil([] { return !rt().exists<FakePegPar>(); }, 200));
    h->step(2);
    GameMode = 1;
  }
  // Frames from the waiter's creation until it has settled and gone.
  int framesToSettle() {
    rt().create<LvlPrep>(0, 0, "GAME")->setTimer(1, 12);
    int frames = 0;
    while (rt().exists<LvlPrep>() && frames < 200) {
      h->step();
      ++frames;
    }
    return frames;
  }
};

TEST_F(SettleFx, SettlesTwelveFramesAfterTheFirstQuietCheck) {
  struct Case {
    const char* what;
    bool forced;
    int boltFrames;  // 0: nothing flying
    int expected;
  } cases[] = {
      {"nothing pending", false, 0, 24},
      {"forced end", true, 0, 29},
      {"forced end drops a flying bolt", true, 100, 29},
      {"a bolt keeps the checks going", false, 20, 36},
      {"a bolt past two checks", false, 30, 48},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    L().ForceEndRound = c.forced;
    L().PotentialNum = 3;
    GameMode = 1;
    if (c.boltFrames) rt().create<TestBolt>(0, 0, "Ent")->setTimer(0, c.boltFrames);
    EXPECT_EQ(framesToSettle(), c.expected);
    EXPECT_EQ(GameMode, 0);
    EXPECT_EQ(L().ForceEndRound, 0);
    EXPECT_FALSE(rt().exists<ParProjectile>());
    // The shot was judged: a miss of the goal of 8 leaves the round as it was.
    EXPECT_EQ(L().PotentialNum, 0);
    EXPECT_EQ(L().TotalNum, 0);
    EXPECT_EQ(CurrentRnd, 1);
  }
}

TEST_F(SettleFx, ShotResetBringsTheModelPegsBackAndZeroesTheShot) {
  // One peg dead, one stood in by a temporary peg of a lower rung, counters run up.
  auto pegs = rt().all(ParPeg::classInfo());
  ASSERT_GE(pegs.size(), 3u);
  auto* dead = static_cast<ParPeg*>(pegs[0]);
  dead->PegDead = true;
  auto* temp = static_cast<ParPeg*>(pegs[1]);
  temp->ImTemporary = 1;
  const Id tempId = temp->id();
  const Id deadId = dead->id();
  L().Pegs5 = 3;
  L().GlorpBounces = 9;
  L().PegsHit = 12;
  L().Sec2Mark = 1.5;
  FirstPeg = pegs[2]->id();
  EXPECT_EQ(framesToSettle(), 24);
  h->step(2);
  // A missed shot rebuilds nothing: the dead peg itself is brought back.
  ASSERT_EQ(rt().find<ParPeg>(deadId), dead);
  EXPECT_FALSE(dead->PegDead);
  int live = 0;
  rt().forEach<ParPeg>([&](ParPeg& p) { live += p.PegDead ? 0 : 1; });
  int modelled = 0;
  for (int n = 1; n <= 21; ++n) modelled += L().Grid[n] >= 1 ? 1 : 0;
  EXPECT_EQ(live, modelled);  // the dead peg is back and the stand-in's cell has its model peg
  EXPECT_FALSE(rt().exists(tempId));
  EXPECT_EQ(L().Pegs5, 0);
  EXPECT_EQ(L().GlorpBounces, 0);
  EXPECT_EQ(L().PegsHit, 0);
  EXPECT_EQ(L().Sec2Mark, -1);
  EXPECT_EQ(FirstPeg, kNone);
}

}  // namespace
}  // namespace glorp
