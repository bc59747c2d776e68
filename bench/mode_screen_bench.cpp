// The mode screen with custom seed chosen and the seed box taking typed digits, its jumble
// button and Next hovered in turn: a whole frame drawn offscreen at 1920 x 1080 by our
// rasteriser (4 threads), to set beside BM_BusyBoardDraw in the same run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "modes/mode_select.h"
#include "platform/app.h"
#include "platform/input.h"
#include "platform/probe.h"
#include "platform/world.h"
#include "run/boot_layers.h"

namespace glorp::bench {
namespace {

// Boots the game offscreen, brings it to the mode screen by scripted input, then times whole
// frames there. ModeScene owns the app and the one raw input passed to its frames, so a button or
// text set in it stays until changed. buildModeScene drives the scene through clickOn and step and
// reports trouble in the error string; the benchmark runs its loop only when that is empty.
struct ModeScene {
  std::unique_ptr<App> app;
  RawInput raw;
  std::string error;

  World& w() { return app->world(); }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) app->frame(raw);
  }
  // The pointer rests on the target for one frame before the press, and press and release each get
  // a frame of their own. A missing class or entity sets the error and steps nothing.
  void clickOn(const char* cls) {
    const ClassInfo* c = ClassInfo::byName(cls);
    Entity* e = c ? w().first(*c) : nullptr;
    if (!e) {
      error = std::string("no ") + cls;
      return;
    }
    placePointer(raw, w(), e->x, e->y);
    step();
    raw.mouse[kMouseLeft] = true;
    step();
    raw.mouse[kMouseLeft] = false;
    step(2);
  }
};

ModeScene buildModeScene() {
  ModeScene s;
  BootOptions o;
  o.mode = BootOptions::Mode::Offscreen;
  o.drawThreads = 4;
  o.room = "Roo_TitleMenu";
  o.bootFirst = true;
  o.draw = true;
  o.seed = 7;
  const auto dir = std::filesystem::temp_directory_path() / "glorp-bench-save";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  o.saveDir = dir.string();
  s.app = BootGame(o);
  World& w = s.w();
  for (int i = 0; i < 600 && w.room() != "Roo_TitleMenu"; ++i) s.step();
  GAME* g = game();
  if (!g) {
    s.error = "no game root";
    return s;
  }
  g->U_CustomMode = 1;
  g->U_ChallengeMode = 1;
  w.gotoRoom("Roo_GameMode");
  for (int i = 0; i < 200 && !(w.room() == "Roo_GameMode" && lvl() && lvl()->GameFader == 0); ++i) s.step();
  if (w.room() != "Roo_GameMode") {
    s.error = "the mode screen never came";
    return s;
  }
  s.clickOn("GMBtn_ModeCustom");
  s.clickOn("SeedInputBox");
  s.raw.typed = "0042081";
  s.step();
  // The same raw input goes into the following frames, so digits left here would be handed over
  // again in the next 30.
  s.raw.typed.clear();
  s.step(30);
  const SeedInputBox* box = w.first<SeedInputBox>();
  if (!box || !box->Editing || box->SeedInputStr != "0042081") s.error = "the box is not editing the typed seed";
  return s;
}

void BM_ModeScreenDraw(benchmark::State& state) {
  ModeScene s = buildModeScene();
  if (!s.error.empty()) {
    state.SkipWithError(s.error.c_str());
    return;
  }
  for (auto _ : state) s.step();
  state.SetLabel("App::frame, mode screen in custom seed, the box editing, drawn offscreen");
}
// Wall time, since the main thread's CPU time would leave out work done on the drawing threads.
BENCHMARK(BM_ModeScreenDraw)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(2);

}  // namespace
}  // namespace glorp::bench
