#include <gtest/gtest.h>

#include <sstream>

#include "board/ball.h"
#include "board/launcher.h"
#include "board/restock.h"
#include "platform/input.h"
#include "run/flow_fixture.h"
#include "run/lvl_prep.h"
#include "support/gift_player.h"
#include "support/claw_player.h"
#include "support/shop_player.h"
#include "shop/venue_open.h"

namespace glorp {
namespace {

struct RunLog {
  std::vector<std::string> checkpoints;  // board, score, money and round at fixed frames
  double endRound = 0;
  double gameOver = 0;
  int shots = 0;
};

struct RunFlowFx : test::FlowFixture {
  std::string snapshot() {
    std::ostringstream s;
    s << "f" << h->frame() << " r" << CurrentRnd << " m" << Money << " l" << Lives << " g" << Goal << " t"
      << L().TotalNum << " p" << L().PotentialNum << " b";
    for (int n = 1; n <= 21; ++n) s << ',' << L().Grid[n];
    return s.str();
  }

  // Nothing is moving and the player may aim.
  bool calm() {
    return !rt().exists<LvlPrep>() && !rt().exists<FakePegPar>() && !rt().exists<ParGlorp>() &&
           !L().timerRunning(1) && L().BonusRestocks == 0 && L().RGReady == 1 && GameMode == 0 &&
           !shopShowing(*h);
  }

  // Steps one frame, taking a checkpoint every 120 frames.
  void tick(RunLog& log) {
    h->step();
    if (h->frame() % 120 == 0) log.checkpoints.push_back(snapshot());
  }

  // A player closes any screen between rounds with its done button.
  void closeVenues(RunLog& log) {
    if (playGiftMove(*h, [&] { tick(log); })) return;
    if (playShopDone(*h, [&] { tick(log); })) return;
    playClawExit(*h, [&] { tick(log); });
  }

  RunLog play(std::uint64_t seed, int maxShots) {
    RunLog log;
    enter(test::boardOf(-1), "Roo_Main", seed);
    L().UseInitDoor = false;
    L().setTimer(2, 1);
    static constexpr double kAimX[] = {945, 700, 1190, 820, 1070, 760, 1130};
    for (int shot = 0; shot < maxShots && L().GameOver == 0 && CurrentRnd < 81; ++shot) {
      for (int i = 0; i < 900 && !calm(); ++i) {
        closeVenues(log);
        tick(log);
      }
      if (!calm()) break;
      h->step(35);  // the launcher's hold after the board fell in
      h->mouse(kAimX[shot % 7], 900);
      h->press(kMouseRight);
      tick(log);
      tick(log);
      h->press(kMouseLeft);
      for (int i = 0; i < 24; ++i) tick(log);
      h->release(kMouseLeft);
      tick(log);
      h->release(kMouseRight);
      ++log.shots;
      // The shot plays out and settles.
      for (int i = 0; i < 1800 && (GameMode != 0 || rt().exists<ParGlorp>() || rt().exists<LvlPrep>()); ++i)
        tick(log);
    }
    log.endRound = CurrentRnd;
    log.gameOver = L().GameOver;
    log.checkpoints.push_back(snapshot());
    return log;
  }
};

TEST_F(RunFlowFx, ASeededRunPlaysSeveralRoundsAndReplaysIdentically) {
  RunLog first = play(4242, 12);
  EXPECT_EQ(first.shots, 12);
  EXPECT_EQ(first.gameOver, 0);
  // Where this seed and this aim lead, with the shop opening between rounds: six rounds won
  // in twelve shots.
  EXPECT_EQ(first.endRound, 7) << first.checkpoints.back();
  RunLog second = play(4242, 12);
  EXPECT_EQ(second.shots, first.shots);
  EXPECT_EQ(second.endRound, first.endRound);
  ASSERT_EQ(second.checkpoints.size(), first.checkpoints.size());
  for (std::size_t i = 0; i < first.checkpoints.size(); ++i)
    EXPECT_EQ(second.checkpoints[i], first.checkpoints[i]);
}

}  // namespace
}  // namespace glorp
