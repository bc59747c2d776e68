// The real board driven as a player drives it, for the benchmarks that measure one busy
// screen: frames stepped with the pointer placed where things are drawn, what went wrong
// while the scene was set up, and the timed loop that holds the scene still.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

#include "board/launcher.h"
#include "board/restock.h"
#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "platform/app.h"
#include "platform/gfx.h"
#include "platform/render_backend.h"
#include "platform/input.h"
#include "platform/probe.h"
#include "platform/world.h"
#include "real_board.h"

namespace glorp::bench {

struct SceneDriver {
  std::unique_ptr<App> app;
  RawInput raw;
  std::string error;  // empty once the scene stands

  // The real board up (see bootRealBoard); false, with the error said, when it never came up.
  bool boot(bool draw, int offscreenThreads) {
    app = bootRealBoard(draw, offscreenThreads);
    if (!app) error = "the board never came up";
    return app != nullptr;
  }
  World& w() { return app->world(); }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) app->frame(raw);
  }
  bool stepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      step();
      if (done()) return true;
    }
    return false;
  }
  void pointAt(double x, double y) { placePointer(raw, w(), x, y); }
  // Where a player points at what the entity draws: the middle of its box.
  void pointAt(const Entity& e) {
    const Box b = w().bbox(e);
    pointAt((b.left + b.right) / 2, (b.top + b.bottom) / 2);
  }
  void hold(bool down) { raw.mouse[kMouseLeft] = down; }
  // A press where the pointer stands and its release, a frame each.
  void click() {
    hold(true);
    step();
    hold(false);
    step();
  }
  // The pointer onto the entity, a frame for it to notice, then a click there.
  void click(const Entity& e) {
    pointAt(e);
    step();
    click();
  }
};

// The board between shots with nothing falling: where a won round's shop can open.
inline bool boardAimable(World& w, const LvlMGMT& l) {
  const auto* launcher = w.first<GlorpLauncher>();
  return PauseGame == 0 && launcher && launcher->CanFire == 1 && l.RGReady == 1 && l.InRestockSeq == 0 &&
         !w.exists<FakePegPar>();
}

// "kept_share": the share of the timed frames whose draws were the frame before's, kept as
// they stood without a pixel filled. A scene still on many frames costs less a frame than one
// that moves on every frame, whatever each filled frame costs.
inline void countKeptFrames(benchmark::State& state, long kept) {
  state.counters["kept_share"] =
      state.iterations() > 0 ? static_cast<double>(kept) / static_cast<double>(state.iterations()) : 0;
}

// The timed loop: `keep` before each frame, one frame an iteration, then `holds` checked, so
// every iteration measures the same frame. False, with the run skipped, when the scene never
// stood (its error) or stopped holding (`changed`).
template <class Keep, class Holds>
bool runSceneFrames(benchmark::State& state, SceneDriver& s, Keep keep, Holds holds, const char* changed) {
  if (!s.error.empty()) {
    state.SkipWithError(s.error.c_str());
    return false;
  }
  long off = 0;
  const long kept0 = s.app->gfx().backend().framesKept();
  for (auto _ : state) {
    keep();
    s.app->frame(s.raw);
    off += holds() ? 0 : 1;
  }
  countKeptFrames(state, s.app->gfx().backend().framesKept() - kept0);
  if (off > 0) {
    state.SkipWithError(changed);
    return false;
  }
  return true;
}

}  // namespace glorp::bench
