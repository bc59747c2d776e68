// Numbered timers: when an armed timer fires, relative to where it was armed.
#include <functional>
#include <string>
#include <tuple>

#include "platform/runtime_fixture.h"

namespace glorp::rttest {

// Every place a timer can be armed from. Armed for k in frame F, it fires in frame F + k;
// armed between two frames, it counts as armed in the frame that just ended.
enum class ArmIn {
  // Armed by the test body after the frame has ended; no probe handler passes this value to arm().
  OutsideFrame,
  AsyncEvent,
  BeginStep,
  // The armer is created before the probe it arms, and its kLower timer does the arming.
  EarlierEntitysTimer,
  LaterEntitysTimer,
  // The probe arms itself from timer 0, which is numbered below the watched timer 3; HigherTimer
  // does the same from timer 7.
  LowerTimer,
  HigherTimer,
  Step,
  Touch,
  EndStep,
  Draw,
  RoomStart
};

constexpr int kWatched = 3;             // the timer whose firings are recorded
constexpr int kLower = 0, kHigher = 7;  // timers of the armer that arm it
constexpr const char* kTimerRoom = "rt_timer_room";

class RtTouchPad : public Entity {
  GLORP_ENTITY(RtTouchPad, Entity)
 public:
  RtTouchPad() { shape = Shape::circle(10); }
};
GLORP_REGISTER(RtTouchPad)

class RtTimerProbe : public Entity {
  GLORP_ENTITY(RtTimerProbe, Entity)
 public:
  RtTimerProbe() { shape = Shape::circle(10); }
  ArmIn armIn = ArmIn::OutsideFrame;
  int armFrame = 2;
  int frames = 1;
  RtTimerProbe* target = nullptr;  // whose timer to arm; itself when null
  // Makes arm() a one-shot, and lets the test tell a site that was never reached from a timer that
  // fired in the wrong frame.
  bool armed = false;
  // Set for the RoomStart case: onStep asks for the new room one frame early, so that onRoomStart
  // runs in armFrame.
  bool leaveRoomBeforeArming = false;
  std::vector<int> fired;  // frame numbers
  // Runs last in onTimer, after the firing has been recorded, so a hook may re-arm timers without
  // disturbing the record.
  std::function<void(RtTimerProbe&, int)> onFire;

  // Handlers call this with their own site and the current frame. It acts once, when both match
  // the case, so calls from other handlers or from earlier frames do nothing.
  void arm(ArmIn where, int frame) {
    if (armed || armIn != where || frame != armFrame) return;
    armed = true;
    (target ? target : this)->setTimer(kWatched, frames);
  }
  void onAsyncEvent(const std::string&) override { arm(ArmIn::AsyncEvent, frameNo()); }
  void onBeginStep() override { arm(ArmIn::BeginStep, frameNo()); }
  void onStep() override {
    // With armFrame 2 the request is made in the step of frame 1, and arm() then accepts the room
    // start if it comes in frame 2.
    if (leaveRoomBeforeArming && frameNo() == armFrame - 1) rt().gotoRoom(kTimerRoom);
    arm(ArmIn::Step, frameNo());
  }
  // Names the class whose contact should reach onTouch; the Touch case places one such pad.
  void touchClasses(std::vector<const ClassInfo*>& out) const override {
    out.push_back(&RtTouchPad::classInfo());
  }
  void onTouch(const ClassInfo&, Entity&) override { arm(ArmIn::Touch, frameNo()); }
  void onEndStep() override { arm(ArmIn::EndStep, frameNo()); }
  // The draws come after the step has counted the frame.
  void onDraw() override { arm(ArmIn::Draw, static_cast<int>(rt().frame())); }
  void onRoomStart() override { arm(ArmIn::RoomStart, frameNo()); }
  // One firing of kLower offers three sites, of which at most one equals armIn. Which case it is
  // depends on how the test created and linked the probes, not on this handler.
  void onTimer(int n) override {
    if (n == kLower) {
      arm(ArmIn::LowerTimer, frameNo());
      arm(ArmIn::EarlierEntitysTimer, frameNo());
      arm(ArmIn::LaterEntitysTimer, frameNo());
    }
    if (n == kHigher) arm(ArmIn::HigherTimer, frameNo());
    if (n == kWatched) fired.push_back(frameNo());
    if (onFire) onFire(*this, n);
  }
};
GLORP_REGISTER(RtTimerProbe)

// No timer handler: a timer here is only a cool-down others read.
class RtCoolDown : public Entity {
  GLORP_ENTITY(RtCoolDown, Entity)
};
GLORP_REGISTER(RtCoolDown)

struct ArmSite {
  const char* name;
  ArmIn where;
};

// The names become part of the generated test names, so they must be unique and hold only letters,
// digits or underscores.
const ArmSite kSites[] = {
    {"OutsideFrame", ArmIn::OutsideFrame},
    {"AsyncEvent", ArmIn::AsyncEvent},
    {"BeginUpdate", ArmIn::BeginStep},
    {"TimerOfAnEarlierEntity", ArmIn::EarlierEntitysTimer},
    {"TimerOfALaterEntity", ArmIn::LaterEntitysTimer},
    {"LowerTimerOfItsOwn", ArmIn::LowerTimer},
    {"HigherTimerOfItsOwn", ArmIn::HigherTimer},
    {"Update", ArmIn::Step},
    {"Touch", ArmIn::Touch},
    {"EndUpdate", ArmIn::EndStep},
    {"Draw", ArmIn::Draw},
    {"RoomStart", ArmIn::RoomStart},
};

class TimerArming : public RuntimeTest, public ::testing::WithParamInterface<std::tuple<ArmSite, int>> {};
class Timers : public RuntimeTest {};

// Arms the watched timer from one site in frame 2 and expects exactly one firing, in frame 2 + k.
// The setup varies by site, but the expectation is the same for all of them.
TEST_P(TimerArming, FiresKFramesAfterTheFrameThatArmedIt) {
  const auto& [site, k] = GetParam();
  constexpr int kArmFrame = 2;
  // Arming happens in onDraw for this site, so it needs graphics, which the other sites do
  // without.
  if (site.where == ArmIn::Draw) withGfx();
  if (site.where == ArmIn::RoomStart) World::defineRoom(RoomDef{kTimerRoom, 1920, 1080, {}, nullptr});

  // The armer sits before or after the entity whose timer it arms, as the case needs.
  RtTimerProbe* armer = nullptr;
  // Creation order is what makes the armer the earlier or the later entity. In the remaining cases
  // no second probe is made and p arms itself.
  if (site.where == ArmIn::EarlierEntitysTimer) armer = w.create<RtTimerProbe>(0, 0, "GAME");
  auto* p = w.create<RtTimerProbe>(0, 0, "GAME");
  if (site.where == ArmIn::LaterEntitysTimer) armer = w.create<RtTimerProbe>(0, 0, "GAME");
  if (!armer) armer = p;
  armer->armIn = site.where;
  armer->armFrame = kArmFrame;
  armer->frames = k;
  armer->target = p;
  // Both probes have to outlive the room change of the RoomStart case.
  armer->persistent = true;
  armer->leaveRoomBeforeArming = site.where == ArmIn::RoomStart;
  p->persistent = true;
  // The circles have radius 10 and their centres are 5 apart, so they overlap from the start.
  // Touches in frame 1 are ignored by arm(), which waits for frame 2.
  if (site.where == ArmIn::Touch) w.create<RtTouchPad>(5, 0, "GAME");
  switch (site.where) {
    case ArmIn::EarlierEntitysTimer:
    case ArmIn::LaterEntitysTimer:
    case ArmIn::LowerTimer:
      // Set before the first frame with a count of 2, this timer fires in frame 2, which is the
      // frame arm() accepts.
      armer->setTimer(kLower, kArmFrame);
      break;
    case ArmIn::HigherTimer:
      armer->setTimer(kHigher, kArmFrame);
      break;
    default:
      break;
  }

  frames(kArmFrame - 1);
  // Posted between frames 1 and 2, so that the handler hears it in frame 2.
  if (site.where == ArmIn::AsyncEvent) w.postAsyncEvent("{}");
  frames(1);
  // Frame 2 has just ended, so the timer counts as armed in frame 2 and is due in 2 + k like the
  // others.
  if (site.where == ArmIn::OutsideFrame) p->setTimer(kWatched, k);
  ASSERT_TRUE(site.where == ArmIn::OutsideFrame || armer->armed) << "the case never armed its timer";
  // Runs three frames past the due one, so a late or repeated firing would show up in the list.
  frames(k + 3);
  EXPECT_EQ(p->fired, std::vector<int>{kArmFrame + k});
  EXPECT_FALSE(p->timerRunning(kWatched));
}

// Twelve sites with two delays give 24 tests, named like Draw_for3. A delay of 1 is the tightest
// case, where a count taken down too early or too late shows at once.
INSTANTIATE_TEST_SUITE_P(Sites, TimerArming,
                         ::testing::Combine(::testing::ValuesIn(kSites), ::testing::Values(1, 3)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_for" +
                                  std::to_string(std::get<1>(info.param));
                         });

// No frame has run when these are armed, so counts of 1 and 12 fire in frames 1 and 12.
TEST_F(Timers, ArmedBeforeTheFirstFrameCountsFromTheFirst) {
  auto* p = w.create<RtTimerProbe>(0, 0, "GAME");
  auto* q = w.create<RtTimerProbe>(0, 0, "GAME");
  p->setTimer(kWatched, 1);
  q->setTimer(kWatched, 12);
  frames(14);
  EXPECT_EQ(p->fired, std::vector<int>{1});
  EXPECT_EQ(q->fired, std::vector<int>{12});
}

// One link per frame, whatever the order the links were created in: what the item
// engine's listeners rely on when each one's firing wakes the next.
TEST_F(Timers, AChainOfHandlersArmingEachOtherAdvancesOneFrameALink) {
  std::vector<RtTimerProbe*> e;
  for (int i = 0; i < 5; ++i) e.push_back(w.create<RtTimerProbe>(0, 0, "GAME"));
  const std::vector<int> order = {3, 0, 4, 1, 2};  // later, earlier, later, earlier
  for (std::size_t i = 0; i + 1 < order.size(); ++i) {
    RtTimerProbe* next = e[static_cast<std::size_t>(order[i + 1])];
    e[static_cast<std::size_t>(order[i])]->onFire = [next](RtTimerProbe&, int n) {
      if (n == kWatched) next->setTimer(kWatched, 1);
    };
  }
  e[static_cast<std::size_t>(order[0])]->setTimer(kWatched, 1);
  // The five links need five frames; the spare three would reveal a link that fired twice.
  frames(8);
  // Link i must fire in frame i + 1: entity 3 in frame 1, entity 0 in frame 2, entity 4 in frame
  // 3, and so on.
  for (std::size_t i = 0; i < order.size(); ++i)
    EXPECT_EQ(e[static_cast<std::size_t>(order[i])]->fired, std::vector<int>{static_cast<int>(i) + 1})
        << "link " << i;
}

TEST_F(Timers, ArmingAtZeroOrLessCancelsWithoutFiring) {
  auto* p = w.create<RtTimerProbe>(0, 0, "GAME");
  p->setTimer(3, 2);
  frames(1);
  EXPECT_EQ(p->timer(3), 1);
  p->setTimer(3, 0);
  EXPECT_FALSE(p->timerRunning(3));
  // An idle timer reads -1, so 0 is never mistaken for a running count.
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
  // The count reads 2 and 1 after the first two frames, then goes straight to -1 in the frame it
  // runs out, without showing 0.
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
  // After two frames the count is 3, so writing 4 moves the firing from frame 5 to frame 6.
  p->setTimer(3, p->timer(3) + 1);  // holding the clock for one frame
  frames(3);
  EXPECT_TRUE(p->fired.empty());
  frames(1);
  EXPECT_EQ(p->fired, std::vector<int>{6});
  // The timer went idle on firing in frame 6, so this call does arm it, and it fires in frame 8.
  p->armIfIdle(3, 2);
  EXPECT_EQ(p->timer(3), 2);
  // Out-of-range numbers are refused quietly.
  p->setTimer(12, 1);
  p->setTimer(-1, 1);
  EXPECT_EQ(p->timer(12), -1);
  frames(3);
  EXPECT_EQ(p->fired, (std::vector<int>{6, 8}));
}

// One frame of the count of 2 is used up before the freeze. Frames 2 to 6 pass without touching
// the remaining 1, which then runs out in frame 7.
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
  // Each timer gets a count of at least 1, so all of them are running when the cancel comes.
  for (int n = 0; n < kTimerCount; ++n) p->setTimer(n, n + 1);
  p->cancelAllTimers();
  for (int n = 0; n < kTimerCount; ++n) EXPECT_FALSE(p->timerRunning(n)) << n;
}

}  // namespace glorp::rttest
