// Numbered timers: when an armed timer fires, relative to where it was armed.
#include <functional>

#include "platform/runtime_fixture.h"

namespace glorp::rttest {

enum class ArmIn { Creation, BeginStep, Timer0, Step, EndStep };

class RtTimerProbe : public Entity {
  GLORP_ENTITY(RtTimerProbe, Entity)
 public:
  ArmIn armIn = ArmIn::Creation;
  int armFrame = 1;  // frame in which to arm (not used for Creation)
  int timerNo = 3;
  int frames = 1;
  std::vector<int> fired;  // frame numbers
  std::function<void(RtTimerProbe&, int)> onFire;

  void arm(ArmIn where) {
    if (armIn == where && frameNo() == armFrame) setTimer(timerNo, frames);
  }
  void onBeginStep() override { arm(ArmIn::BeginStep); }
  void onStep() override { arm(ArmIn::Step); }
  void onEndStep() override { arm(ArmIn::EndStep); }
  void onTimer(int n) override {
    if (n == 0) arm(ArmIn::Timer0);
    if (n == timerNo) fired.push_back(frameNo());
    if (onFire) onFire(*this, n);
  }
};
GLORP_REGISTER(RtTimerProbe)

// No timer handler: a timer here is only a cool-down others read.
class RtCoolDown : public Entity {
  GLORP_ENTITY(RtCoolDown, Entity)
};
GLORP_REGISTER(RtCoolDown)

struct ArmCase {
  const char* name;
  ArmIn where;
  int armFrame;
  int frames;
  int expectFire;
};

class TimerArming : public RuntimeTest, public ::testing::WithParamInterface<ArmCase> {};
class Timers : public RuntimeTest {};

TEST_P(TimerArming, FiresAtTheKthTimerPhaseAfterArming) {
  const ArmCase& c = GetParam();
  auto* p = w.create<RtTimerProbe>(0, 0, "GAME");
  p->armIn = c.where;
  p->armFrame = c.armFrame;
  p->frames = c.frames;
  if (c.where == ArmIn::Creation) p->setTimer(p->timerNo, c.frames);
  if (c.where == ArmIn::Timer0) p->setTimer(0, c.armFrame);  // timer 0 fires in armFrame
  frames(c.expectFire + 3);
  EXPECT_EQ(p->fired, std::vector<int>{c.expectFire}) << c.name;
  EXPECT_FALSE(p->timerRunning(p->timerNo));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimerArming,
    ::testing::Values(ArmCase{"before the first frame, for 1", ArmIn::Creation, 0, 1, 1},
                      ArmCase{"before the first frame, for 12", ArmIn::Creation, 0, 12, 12},
                      ArmCase{"in the begin update, for 1: this frame", ArmIn::BeginStep, 2, 1, 2},
                      ArmCase{"in the begin update, for 3", ArmIn::BeginStep, 2, 3, 4},
                      // Timer 0 runs before timer 3 of the same entity in the same timer phase.
                      ArmCase{"by an earlier timer of the same entity, for 1: this frame", ArmIn::Timer0, 2,
                              1, 2},
                      ArmCase{"in the update, for 1: next frame", ArmIn::Step, 2, 1, 3},
                      ArmCase{"in the update, for 5", ArmIn::Step, 2, 5, 7},
                      ArmCase{"in the end update, for 1: next frame", ArmIn::EndStep, 2, 1, 3}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(Timers, ArmedByAnotherEntitysTimerHandlerDependsOnCreationOrder) {
  auto* first = w.create<RtTimerProbe>(0, 0, "GAME");
  auto* second = w.create<RtTimerProbe>(0, 0, "GAME");
  auto* third = w.create<RtTimerProbe>(0, 0, "GAME");
  // `second`'s timer 0 fires in frame 1 and arms timer 3 for 1 frame on the other two.
  second->setTimer(0, 1);
  second->onFire = [&](RtTimerProbe&, int n) {
    if (n != 0) return;
    first->setTimer(3, 1);
    third->setTimer(3, 1);
  };
  frames(3);
  EXPECT_EQ(third->fired, std::vector<int>{1});  // visited later in the same phase
  EXPECT_EQ(first->fired, std::vector<int>{2});  // already visited: next frame
}

TEST_F(Timers, ArmingAtZeroOrLessCancelsWithoutFiring) {
  auto* p = w.create<RtTimerProbe>(0, 0, "GAME");
  p->setTimer(3, 2);
  frames(1);
  EXPECT_EQ(p->timer(3), 1);
  p->setTimer(3, 0);
  EXPECT_FALSE(p->timerRunning(3));
  EXPECT_EQ(p->timer(3), -1);
  p->setTimer(4, 3);
  p->cancelTimer(4);
  p->setTimer(5, 3);
  p->setTimer(5, -7);
  frames(5);
  EXPECT_TRUE(p->fired.empty());
  EXPECT_EQ(p->timer(4), -1);
  EXPECT_EQ(p->timer(5), -1);
}

TEST_F(Timers, TimerWithoutHandlerStillCountsDownAndStops) {
  auto* c = w.create<RtCoolDown>(0, 0, "GAME");
  c->setTimer(0, 3);
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    frames(1);
    seen.push_back(c->timer(0));
  }
  EXPECT_EQ(seen, (std::vector<int>{2, 1, -1, -1}));
}

TEST_F(Timers, HandlerMayReArmItsOwnTimerForPeriodicWork) {
  auto* p = w.create<RtTimerProbe>(0, 0, "GAME");
  p->setTimer(3, 3);
  p->onFire = [](RtTimerProbe& self, int n) {
    if (n == 3) {
      EXPECT_FALSE(self.timerRunning(3));  // idle while its handler runs
      self.setTimer(3, 3);
    }
  };
  frames(10);
  EXPECT_EQ(p->fired, (std::vector<int>{3, 6, 9}));
}

TEST_F(Timers, CountsCanBeReadAndWrittenAndArmIfIdleKeepsARunningTimer) {
  auto* p = w.create<RtTimerProbe>(0, 0, "GAME");
  p->setTimer(3, 5);
  frames(2);
  EXPECT_EQ(p->timer(3), 3);
  p->armIfIdle(3, 50);
  EXPECT_EQ(p->timer(3), 3);
  p->setTimer(3, p->timer(3) + 1);  // holding the clock for one frame
  frames(3);
  EXPECT_TRUE(p->fired.empty());
  frames(1);
  EXPECT_EQ(p->fired, std::vector<int>{6});
  p->armIfIdle(3, 2);
  EXPECT_EQ(p->timer(3), 2);
  // Out-of-range numbers are refused quietly.
  p->setTimer(12, 1);
  p->setTimer(-1, 1);
  EXPECT_EQ(p->timer(12), -1);
  frames(3);
  EXPECT_EQ(p->fired, (std::vector<int>{6, 8}));
}

TEST_F(Timers, DeactivationFreezesTimers) {
  auto* p = w.create<RtTimerProbe>(0, 0, "GAME");
  p->setTimer(3, 2);
  frames(1);
  p->deactivate();
  frames(5);
  EXPECT_EQ(p->timer(3), 1);
  EXPECT_TRUE(p->fired.empty());
  p->activate();
  frames(1);
  EXPECT_EQ(p->fired, std::vector<int>{7});
}

TEST_F(Timers, CancelAllTimersStopsEveryOne) {
  auto* p = w.create<RtTimerProbe>(0, 0, "GAME");
  for (int n = 0; n < kTimerCount; ++n) p->setTimer(n, n + 1);
  p->cancelAllTimers();
  for (int n = 0; n < kTimerCount; ++n) EXPECT_FALSE(p->timerRunning(n)) << n;
}

}  // namespace glorp::rttest
