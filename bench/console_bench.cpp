// The developer console over a busy board: the real game on its board, drawn offscreen at
// 1920 x 1080 (4 threads), with the burst mix of a shot and about 3,000 live particles each
// frame, once with the console closed and once with the help listing standing in it, to set
// beside BM_BusyBoardDraw in the same run. Target: the listing open costs at most 1.1 x.
// And one submission handled by the open console, the typed line to its reply. Target: under
// 50 us.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "console/console_call.h"
#include "console/dev_console.h"
#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "fx/particle_setup.h"
#include "platform/input.h"
#include "platform/particles.h"
#include "platform/rng.h"
#include "platform/world.h"
#include "scene_driver.h"

namespace glorp::bench {
namespace {

constexpr int kLiveParticles = 3000;

struct ConsoleScene : SceneDriver {
  int frame = 0;
  // One frame of a busy shot over the board, topped up to the live load.
  void shotFrame() {
    ++frame;
    Rng& r = w().cosmeticRng();
    auto rx = [&] { return r.randomRange(560, 1360); };
    auto ry = [&] { return r.randomRange(200, 900); };
    emitPart(PT::Explode1, rx(), ry(), 15);
    if (frame % 2 == 0) emitPart(PT::PegDelete, rx(), ry(), 20);
    if (frame % 17 == 0) emitPart(PT::PegDouble, rx(), ry(), 24);
    if (frame % 50 == 0) emitPart(PT::SunExplode, rx(), ry(), 40);
    if (frame % 7 == 0) {
      emitPart(PT::ForceTrigger, r.randomRange(622, 1277), 60, 20);
      emitPart(PT::ColFireworks, rx(), ry(), 25);
    }
    const ParticleOwner* o = ownerOf(PT::Explode1);
    if (!o) return;
    static const PT mix[] = {PT::ColFireworks, PT::Explode1, PT::PegDelete, PT::Impact, PT::SBallCol};
    for (int i = 0; w().particles().liveCount(o->system()) < kLiveParticles && i < 400; ++i)
      emitPart(mix[i % 5], rx(), ry(), 20);
  }
  bool helpShown() {
    const DevConsole* c = openConsole();
    return c && c->state().prompt == c->HelpString;
  }
};

// The board standing ready to aim with its particles built up; the console open with the
// help listing when asked for.
ConsoleScene buildScene(bool helpOpen, bool draw, int threads) {
  ConsoleScene s;
  if (!s.boot(draw, threads)) return s;
  World& w = s.w();
  LvlMGMT* l = w.first<LvlMGMT>();
  if (!l || !s.stepUntil([&] { return boardAimable(w, *l); }, 600)) {
    s.error = "the board never stood ready to aim";
    return s;
  }
  if (helpOpen) {
    if (GAME* g = game()) g->AllowConsole = true;
    s.raw.keys[vk::Shift] = s.raw.keys[vk::Enter] = true;
    s.step();
    s.raw.keys[vk::Shift] = s.raw.keys[vk::Enter] = false;
    s.step(6);
    DevConsole* c = openConsole();
    if (!c) {
      s.error = "the console did not open";
      return s;
    }
    // As "!help" leaves it.
    c->state().prompt = c->HelpString;
  }
  for (int i = 0; i < 60; ++i) {
    s.shotFrame();
    s.step();
  }
  if (helpOpen && !s.helpShown()) s.error = "the help listing is not up";
  return s;
}

void runBoardFrames(benchmark::State& state, bool helpOpen) {
  ConsoleScene s = buildScene(helpOpen, true, 4);
  const auto holds = [&] { return helpOpen ? s.helpShown() : openConsole() == nullptr; };
  if (!runSceneFrames(
          state, s, [&] { s.shotFrame(); }, holds, "the console changed during the run"))
    return;
  if (const ParticleOwner* o = ownerOf(PT::Explode1))
    state.counters["live"] = s.w().particles().liveCount(o->system());
  state.counters["entities"] = s.w().entityCount();
}

void BM_ConsoleClosedBusyBoardDraw(benchmark::State& state) {
  runBoardFrames(state, false);
  state.SetLabel("App::frame, busy board drawn offscreen, no console");
}
BENCHMARK(BM_ConsoleClosedBusyBoardDraw)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(2);

void BM_ConsoleHelpOverBusyBoardDraw(benchmark::State& state) {
  runBoardFrames(state, true);
  state.SetLabel("App::frame, busy board drawn offscreen, help listing open");
}
BENCHMARK(BM_ConsoleHelpOverBusyBoardDraw)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(2);

// The console's handling of one typed line: the lines a developer types most, a command
// label, its argument, a mistyped label and noise, in turn.
void BM_ConsoleSubmission(benchmark::State& state) {
  ConsoleScene s = buildScene(true, false, 0);
  DevConsole* c = openConsole();
  if (!s.error.empty() || !c) {
    state.SkipWithError(s.error.empty() ? "no console" : s.error.c_str());
    return;
  }
  const std::vector<std::string> lines = {"!help", "!nope", "5", "!Help", std::string(100, 'x')};
  std::size_t i = 0;
  for (auto _ : state) {
    const std::string& line = lines[i++ % lines.size()];
    rt().input().keyboardString() = line;
    c->ConsoleInputStr = line;
    c->submitLine();
    benchmark::DoNotOptimize(c->state().prompt.data());
  }
  state.counters["handled"] = c->Submissions;
}
BENCHMARK(BM_ConsoleSubmission)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace glorp::bench
