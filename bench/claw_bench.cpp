// The claw machine's busiest frames on the real board: a paid play with the claw carrying
// a caught capsule to the chute (kept on the carry by moving the claw back along its rail
// before it arrives), and the prize screen with a rare item's preview hovered and its
// tooltip up. The step is the frame's update alone; the draw is the whole frame drawn
// offscreen at 1920 x 1080 by our rasteriser (4 threads), to set beside BM_DrawingRun's.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

#include "core/game.h"
#include "platform/app.h"
#include "platform/input.h"
#include "platform/probe.h"
#include "real_board.h"
#include "scene_driver.h"
#include "shop/capsule_prize.h"
#include "shop/claw_machine.h"

namespace glorp::bench {
namespace {

struct ClawScene : SceneDriver {
  CMClaw* claw() { return w().first<CMClaw>(); }
};

// The claw carrying a mystery capsule, or with `prize` the prize screen of a rare item
// with its preview hovered.
ClawScene buildClawScene(bool draw, int offscreenThreads, bool prize) {
  ClawScene s;
  if (!s.boot(draw, offscreenThreads)) return s;
  World& w = s.w();
  Money = 20;
  GiveClawMachine();
  s.step(32);
  ClawMachineMGMT* m = clawMachine();
  if (!m) {
    s.error = "the claw machine did not open";
    return s;
  }
  // A mystery capsule at the front row's right end, where nothing hangs above it.
  for (Entity* e : w.all(ParCapsule::classInfo()))
    if (e->x == m->CapLayoutX[3] && e->y == m->CapLayoutY[3]) e->destroy();
  Entity* target = w.createAtDepth<Capsule_Mystery>(m->CapLayoutX[3], m->CapLayoutY[3], 398);
  s.step();
  s.click(*w.first<CMPlayBtn>());
  if (!s.stepUntil([&] { return s.claw()->ClawState == CMClaw::kAim; }, 30)) {
    s.error = "the play did not start";
    return s;
  }
  s.pointAt(target->x, 700);
  s.step(60);
  s.hold(true);
  s.step(20);
  s.hold(false);
  if (!s.stepUntil([&] { return s.claw()->ClawState == CMClaw::kCarry; }, 300) || m->ChosenCapID != static_cast<double>(kCapMystery)) {
    s.error = "the claw is not carrying the capsule";
    return s;
  }
  s.step(4);
  if (!prize) return s;

  if (!s.stepUntil([&] { return s.claw()->ClawState == CMClaw::kWaitHatch; }, 300)) {
    s.error = "the capsule never reached the hatch";
    return s;
  }
  m->MysteryCapOdds1 = 0, m->MysteryCapOdds2 = 0, m->MysteryCapOdds3 = 100, m->MysteryCapOdds4 = 0;
  s.step(6);
  s.click(*w.first<CMOpenMachine>());
  s.step(26);
  if (!w.first<InteractCapsule>()) {
    s.error = "the hatch did not open the prize";
    return s;
  }
  s.click(*w.first<InteractCapsule>());
  if (!s.stepUntil([&] { return w.first<CapRewardPrev>() && w.first<CapRewardPrev>()->alpha >= 1; }, 90) ||
      w.first<CapRewardPrev>()->RewardPrevType != 1) {
    s.error = "no item prize showed";
    return s;
  }
  s.pointAt(*w.first<CapRewardPrev>());
  s.step(30);
  return s;
}

// Mid-carry: the claw goes back along its rail before it reaches the chute.
bool keepCarrying(ClawScene& s) {
  CMClaw* c = s.claw();
  if (!c || c->ClawState != CMClaw::kCarry) return false;
  if (c->x > CMClaw::kRight - 20) c->x = CMClaw::kLeft + 40;
  return true;
}

// The prize with its tooltip up.
bool tooltipUp(ClawScene& s) {
  const CapInfoBox* box = s.w().first<CapInfoBox>();
  return box && s.w().first<CapRewardPrev>() && box->DrawDescX != -1 && box->DescAlp > 0.99;
}

void runClawFrames(benchmark::State& state, ClawScene& s, bool (*holds)(ClawScene&)) {
  if (!runSceneFrames(state, s, [] {}, [&] { return holds(s); }, "the scene changed during the run")) return;
  state.counters["entities"] = s.w().entityCount();
}

void BM_ClawCarryStep(benchmark::State& state) {
  ClawScene s = buildClawScene(false, 0, false);
  runClawFrames(state, s, keepCarrying);
  state.SetLabel("App::frame, claw carrying a capsule, nothing drawn");
}
BENCHMARK(BM_ClawCarryStep)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(2);

void BM_ClawCarryDraw(benchmark::State& state) {
  ClawScene s = buildClawScene(true, 4, false);
  runClawFrames(state, s, keepCarrying);
  state.SetLabel("App::frame, claw carrying a capsule, drawn offscreen");
}
BENCHMARK(BM_ClawCarryDraw)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(2);

void BM_ClawPrizeStep(benchmark::State& state) {
  ClawScene s = buildClawScene(false, 0, true);
  runClawFrames(state, s, tooltipUp);
  state.SetLabel("App::frame, prize item hovered with its tooltip, nothing drawn");
}
BENCHMARK(BM_ClawPrizeStep)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(2);

void BM_ClawPrizeDraw(benchmark::State& state) {
  ClawScene s = buildClawScene(true, 4, true);
  runClawFrames(state, s, tooltipUp);
  state.SetLabel("App::frame, prize item hovered with its tooltip, drawn offscreen");
}
BENCHMARK(BM_ClawPrizeDraw)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(2);

}  // namespace
}  // namespace glorp::bench
