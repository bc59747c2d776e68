// The warehouse: a frame drawn offscreen at 1920 x 1080 on an item page, with the falling
// pictures under way and the item preview animating, to set beside BM_BusyBoardDraw in the
// same run; and the painting of the warehouse's pictures, to set per picture beside
// BM_PaintItemPictures.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "meta/warehouse.h"
#include "paint_pictures.h"
#include "platform/app.h"
#include "platform/canvas.h"
#include "platform/probe.h"
#include "platform/sprite.h"
#include "platform/world.h"
#include "run/boot_layers.h"

namespace glorp::bench {
namespace {

void BM_WarehouseDraw(benchmark::State& state) {
  BootOptions o;
  o.mode = BootOptions::Mode::Offscreen;
  o.drawThreads = 4;
  o.room = "Roo_TitleMenu";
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
  for (int i = 0; i < 2000 && !(w.room() == "Roo_TitleMenu" && game()); ++i) app->frame(raw);
  if (GAME* g = game()) g->Warehouse_Tutorial_Seen = 1;
  w.gotoRoom("Roo_Warehouse");
  for (int i = 0; i < 50 && !(w.roomStarted() && warehouseMGMT()); ++i) app->frame(raw);
  WarehouseGUIModeBtn* tab = w.first<WarehouseGUIModeBtn>();
  if (!warehouseMGMT() || !tab) {
    state.SkipWithError("the warehouse never came up");
    return;
  }
  if (LvlMGMT* l = lvl()) l->GameFader = 0;
  tab->onUserEvent(0);  // the item skins
  // Long enough for the falling pictures to fill the hall and the preview to have grown.
  app->frames(240, raw);
  if (warehouseMode() != 1 || !w.exists<WH_ItemSkinPreview>()) {
    state.SkipWithError("no item page");
    return;
  }
  for (auto _ : state) app->frame(raw);
  if (const char* shot = std::getenv("GLORP_WH_BENCH_SHOT")) app->screenshot(shot);
  state.counters["entities"] = w.entityCount();
  state.counters["falling"] = w.count<WH_FallingBGObject>();
  state.SetLabel("App::frame, warehouse item page with falling pictures drawn offscreen");
}
BENCHMARK(BM_WarehouseDraw)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(2);

void BM_PaintWarehousePictures(benchmark::State& state) {
  std::vector<SpriteId> sheets;
  for (SpriteId id = 0; id < Sprites::count(); ++id)
    if (Sprites::def(id).group == "TxGrp_Warehouse") sheets.push_back(id);
  paintEveryFrame(state, sheets);
}
BENCHMARK(BM_PaintWarehousePictures)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace glorp::bench
