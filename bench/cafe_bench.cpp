// A cafe frame at its busiest: the real game on its board, the shop opened with its three
// extra slots bought and the cafe entered through its door, three foods on the plates, a
// fourth one eaten at the mouth with its crumbs bursting, and a speech bubble up. The meal is
// held in its chewing (the mouth's and the crumbs' timers are wound back each frame) so every
// iteration is the same frame. The step is the frame's update alone; the draw is the whole
// frame drawn offscreen at 1920 x 1080 (4 threads), to set beside BM_DrawingRun's.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

#include "cafe/cafe.h"
#include "cafe/cafe_door.h"
#include "cafe/cafe_mouth.h"
#include "core/game.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "items/item_mgmt.h"
#include "platform/app.h"
#include "platform/input.h"
#include "platform/probe.h"
#include "real_board.h"
#include "scene_driver.h"
#include "shop/offer_drag.h"
#include "shop/venue_open.h"

namespace glorp::bench {
namespace {

struct CafeScene : SceneDriver {
  int foods() { return w().count<ItemOfferCellCafe>(); }
  // Keeps the meal where it stands: still chewing, crumbs still coming, the bubble up.
  void holdMeal() {
    if (auto* m = w().first<CafeMouth>(); m && m->timer(CafeMouth::kChew) < 10) m->setTimer(CafeMouth::kChew, 20);
    if (auto* f = w().first<FakeFoodItem>()) f->EatAnimFrame = 1;
    if (auto* d = w().first<CafeDialogue>()) d->setTimer(CafeDialogue::kLife, 100);
  }
  bool eating() {
    const auto* m = w().first<CafeMouth>();
    return m && m->CafeMouthState == 2 && w().exists<FakeFoodItem>() && w().exists<CafeDialogue>() && foods() == 3;
  }
};

CafeScene buildCafeScene(bool draw, int offscreenThreads) {
  CafeScene s;
  if (!s.boot(draw, offscreenThreads)) return s;
  World& w = s.w();
  s.step(30);
  LvlMGMT* l = w.first<LvlMGMT>();
  ItemMGMT* im = w.first<ItemMGMT>();
  if (!l || !im) {
    s.error = "no run controller or item manager";
    return s;
  }
  Money = l->MaxMoney;
  l->FactoryLevel = 3;
  for (std::size_t slot = 5; slot < im->SlotState.size(); ++slot) im->SlotState[slot] = 1;
  if (!s.stepUntil([&] { return boardAimable(w, *l); }, 600)) {
    s.error = "the board never stood ready to aim";
    return s;
  }
  GiveItem(-1);
  if (!s.stepUntil([&] { return im->AllowChoose == 1 && im->ShopFadeVal >= 1 && w.exists<GoToCafeBtn>(); }, 600)) {
    s.error = "the shop never showed its cafe door";
    return s;
  }
  s.click(*w.first<GoToCafeBtn>());
  const auto shown = [&] {
    if (w.exists<CafeDoorSlider>() || s.foods() != 3) return false;
    bool all = true;
    w.forEach<ItemOfferCellCafe>([&](ItemOfferCellCafe& c) { all = all && c.revealed; });
    return all;
  };
  if (!s.stepUntil(shown, 200)) {
    s.error = "the cafe never showed three foods";
    return s;
  }
  // The first plate's food carried onto the mouth and let go there.
  ItemOfferCellCafe* food = nullptr;
  w.forEach<ItemOfferCellCafe>([&](ItemOfferCellCafe& c) {
    if (c.ItemSlotNum == 1) food = &c;
  });
  const CafeMouth* mouth = w.first<CafeMouth>();
  if (!food || !mouth) {
    s.error = "no food on the first plate";
    return s;
  }
  const double kind = food->OfferHeldItem;
  s.pointAt(*food);
  s.step();
  s.hold(true);
  if (!s.stepUntil([&] { return w.exists<IOCDnd>(); }, 5)) {
    s.error = "the food was not picked up";
    return s;
  }
  for (int i = 1; i <= 5; ++i) {
    s.pointAt(food->x + (mouth->x - food->x) * i / 5, food->y + (mouth->y - food->y) * i / 5);
    s.step();
  }
  s.hold(false);
  s.step();
  // The plate filled again, as the beans refill it, and the mouth's answer already up.
  createCafeCell(1, kind, false);
  SayAtMouth(Text("food_eat_confirm4"));
  for (int i = 0; i < 20; ++i) {
    s.holdMeal();
    s.step();
  }
  if (!s.eating()) s.error = "the mouth is not eating with three foods and a bubble";
  return s;
}

void runCafeFrames(benchmark::State& state, CafeScene& s) {
  const auto keep = [&] { s.holdMeal(); };
  if (!runSceneFrames(state, s, keep, [&] { return s.eating(); }, "the meal ended during the run")) return;
  state.counters["entities"] = s.w().entityCount();
  state.counters["foods"] = s.foods();
}

void BM_CafeFrameStep(benchmark::State& state) {
  CafeScene s = buildCafeScene(false, 0);
  runCafeFrames(state, s);
  state.SetLabel("App::frame, cafe with three foods and a meal, nothing drawn");
}
BENCHMARK(BM_CafeFrameStep)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(2);

void BM_CafeFrameDraw(benchmark::State& state) {
  CafeScene s = buildCafeScene(true, 4);
  runCafeFrames(state, s);
  state.SetLabel("App::frame, cafe with three foods and a meal drawn offscreen");
}
BENCHMARK(BM_CafeFrameDraw)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(2);

}  // namespace
}  // namespace glorp::bench
