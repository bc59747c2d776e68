// One game event offered to 7 held items and 24 owned perks (stack copies among them),
// cycling through every known event name: the cost the busiest shots pay per event.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bare_world.h"
#include "board/launcher.h"
#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "items/game_events.h"
#include "items/item_cues.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "perks/par_perk.h"
#include "perks/perk_mgmt.h"

namespace glorp::bench {

namespace {

void BM_GameEvWithItemsAndPerks(benchmark::State& state) {
  BareWorld bw(11);
  World& w = bw.w;
  w.create<LvlMGMT>(0, 0, "GAME");
  auto* im = w.create<ItemMGMT>(0, 0, "GAME");
  w.create<PerkMGMT>(0, 0, "GAME");
  // Pops, timers, deaths, launches and wall hits among the items' triggers.
  const int kinds[] = {0, 3, 11, 29, 31, 14, 9};
  for (int s = 1; s <= kItemSlots; ++s) PlaceItem(*im, kinds[s - 1], s);
  for (int i = 0; i < 24; ++i) TakePerk(1 + (i * 7) % 20);  // 20 kinds, 4 of them twice
  GameMode = 0;
  const std::vector<std::string>& names = GameEvNames();
  std::size_t at = 0;
  for (auto _ : state) {
    GameEv(names[at]);
    if (++at == names.size()) {
      // Keep the queues and the launch's helpers from piling up between cycles.
      state.PauseTiming();
      at = 0;
      w.forEach<ItemParent>([](ItemParent& item) { item.ItemQueue.clear(); });
      w.forEach<ParPerk>([](ParPerk& p) { p.PerkQueue.clear(); });
      for (Entity* e : w.all(ItemChargeBar::classInfo())) e->destroy();
      for (Entity* e : w.all(GlorpLaunchHelper::classInfo())) e->destroy();
      w.collectGarbage();
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["perks"] = static_cast<double>(perkMgmt()->PerkInst.size());
  state.counters["names"] = static_cast<double>(names.size());
}
BENCHMARK(BM_GameEvWithItemsAndPerks)->Unit(benchmark::kNanosecond);

}  // namespace

}  // namespace glorp::bench
