// The supervisor screen: a frame drawn offscreen at 1920 x 1080 with the carousel held in
// the middle of a turn (four stand-ins between their slots, an unlock button, the info
// area of a locked supervisor), to set beside BM_BusyBoardDraw in the same run; and the
// painting of the portrait cards, to set per picture beside BM_PaintItemPictures.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "modes/sv_select.h"
#include "paint_pictures.h"
#include "modes/sv_select_art.h"
#include "platform/app.h"
#include "platform/canvas.h"
#include "platform/probe.h"
#include "platform/sprite.h"
#include "platform/world.h"
#include "run/boot_layers.h"

namespace glorp::bench {
namespace {

struct Held {
  Id id;
  double x, y, xscale, yscale, alpha;
};

void BM_SupervisorScreenDraw(benchmark::State& state) {
  BootOptions o;
  o.mode = BootOptions::Mode::Offscreen;
  o.drawThreads = 4;
  o.room = "Roo_SuperVisor";
  o.bootFirst = true;
  o.seed = 7;
  o.draw = true;
  const auto dir = std::filesystem::temp_directory_path() / "glorp-bench-save";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  o.saveDir = dir.string();
  auto app = BootGame(o);
  World& w = app->world();
  RawInput raw;
  for (int i = 0; i < 2000 && !(w.room() == "Roo_SuperVisor" && supervisorMGMT()); ++i) app->frame(raw);
  if (!supervisorMGMT()) {
    state.SkipWithError("the supervisor screen never came up");
    return;
  }
  if (LvlMGMT* l = lvl()) l->GameFader = 0;
  app->frames(5, raw);
  // A press on the right arrow, then ten frames into the turn.
  Entity* arrow = w.first<SVBtn_SwitchArrowR>();
  const Box b = w.bbox(*arrow);
  placePointer(raw, w, (b.left + b.right) / 2, (b.top + b.bottom) / 2);
  app->frame(raw);
  raw.mouse[kMouseLeft] = true;
  app->frame(raw);
  raw.mouse[kMouseLeft] = false;
  app->frames(11, raw);
  // Two neighbouring frames of the turn, drawn in turn: each frame differs from the one
  // before, as in a real turn, so none is a repeat the renderer could keep.
  auto snapshot = [&] {
    std::vector<Held> out;
    for (Entity* f : w.all(SVFakePreview::classInfo())) out.push_back({f->id(), f->x, f->y, f->xscale, f->yscale, f->alpha});
    return out;
  };
  const std::vector<Held> held[2] = {snapshot(), (app->frame(raw), snapshot())};
  if (held[0].size() != 4 || held[1].size() != 4) {
    state.SkipWithError("the turn did not start");
    return;
  }
  int which = 0;
  auto keep = [&] {
    which ^= 1;
    for (const Held& h : held[which])
      if (Entity* f = w.find(h.id)) {
        f->x = h.x;
        f->y = h.y;
        f->xscale = h.xscale;
        f->yscale = h.yscale;
        f->alpha = h.alpha;
        f->setTimer(SVFakePreview::kGone, 10);
      }
  };
  long lost = 0;
  for (auto _ : state) {
    keep();
    app->frame(raw);
    lost += w.count<SVFakePreview>() == 4 ? 0 : 1;
  }
  if (lost > 0) state.SkipWithError("the turn ended during the run");
  if (const char* shot = std::getenv("GLORP_SV_BENCH_SHOT")) app->screenshot(shot);
  state.counters["entities"] = w.entityCount();
  state.SetLabel("App::frame, supervisor carousel mid-turn drawn offscreen");
}
BENCHMARK(BM_SupervisorScreenDraw)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(2);

void BM_PaintSupervisorPortraits(benchmark::State& state) {
  paintEveryFrame(state, {sv_spr::portraits(), sv_spr::talking()});
}
BENCHMARK(BM_PaintSupervisorPortraits)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace glorp::bench
