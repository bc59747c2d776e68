// A shop frame at its busiest: the real game on its board with 24 perks, the shop opened as
// glorp-sim --venue shop opens it, its three extra slots bought with the pointer, seven items
// in the seven slots and a revealed offer held over the merge box of its owned copy, the
// pointer still. The step is the frame's update alone; the draw is the whole frame drawn
// offscreen at 1920 x 1080 by our rasteriser (4 threads), to set beside BM_DrawingRun's.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "perks/perk_mgmt.h"
#include "platform/app.h"
#include "platform/input.h"
#include "platform/probe.h"
#include "real_board.h"
#include "run/round_goals.h"
#include "scene_driver.h"
#include "shop/offer_cells.h"
#include "shop/offer_drag.h"
#include "shop/shop_buttons.h"
#include "shop/venue_open.h"

namespace glorp::bench {
namespace {

struct ShopScene : SceneDriver {
  Id drag = kNone;
  Id box = kNone;

  // True while the drag lives over its merge box with the upgrade's preview up.
  bool dragOverBox() {
    const auto* d = w().find<IOCDnd>(drag);
    return d && d->HitMerge && d->HitMergeBoxId == box && w().exists(box) && w().exists(d->MyUpgrDescPrev);
  }
};

std::vector<ItemOfferCell*> revealedOffers(World& w) {
  std::vector<ItemOfferCell*> out;
  w.forEach<ItemOfferCell>([&](ItemOfferCell& c) {
    if (c.revealed && c.OfferHeldItem >= 0) out.push_back(&c);
  });
  return out;
}

// A held offer merges only as a plain base item with an upgrade.
bool mergeable(const ItemMGMT& im, double kind) {
  if (!im.validKind(kind) || im.isEvil(kind) || im.isFood(kind) || im.isPlaceholder(kind)) return false;
  const auto k = static_cast<std::size_t>(kind);
  return im.ItemLevel[k] == 1 && im.validKind(im.ItemPair[k]);
}

ShopScene buildShopScene(bool draw, int offscreenThreads) {
  ShopScene s;
  if (!s.boot(draw, offscreenThreads)) return s;
  World& w = s.w();
  // 20 kinds, 4 of them twice, as the perk benchmark holds them.
  for (int i = 0; i < 24; ++i)
    if (!TakePerk(1 + (i * 7) % 20)) {
      s.error = "a perk was refused";
      return s;
    }
  s.step(30);

  // What glorp-sim --round 5 --money <cap> --venue shop does: the round and the money as the
  // console sets them, then the shop with its roll once the board stands ready to aim.
  LvlMGMT* l = w.first<LvlMGMT>();
  ItemMGMT* im = w.first<ItemMGMT>();
  if (!l || !im) {
    s.error = "no run controller or item manager";
    return s;
  }
  Money = l->MaxMoney;
  CurrentRnd = 5;
  l->ShopsHit = 1;
  w.createAtDepth<RGCalc>(0, 0, 100);
  if (!s.stepUntil([&] { return boardAimable(w, *l); }, 600)) {
    s.error = "the board never stood ready to aim";
    return s;
  }
  GiveItem(-1);
  const auto ready = [&] {
    const auto* slots = w.first<ExpandInvBtn>();
    return revealedOffers(w).size() == 4 && im->AllowChoose == 1 && slots && slots->alpha >= 1;
  };
  if (!s.stepUntil(ready, 600)) {
    s.error = "the shop never showed four offers";
    return s;
  }

  // The three extra slots, each bought by a click on the button.
  for (int bought = 0; bought < 3; ++bought) {
    auto* btn = w.first<ExpandInvBtn>();
    if (!btn) break;
    s.click(*btn);
    s.step(2);
  }
  if (l->FactoryLevel != 3) {
    s.error = "the extra slots were not bought";
    return s;
  }

  // Seven held items: the kind of the first mergeable offer in slot 4, others around it.
  ItemOfferCell* offer = nullptr;
  for (ItemOfferCell* c : revealedOffers(w))
    if (mergeable(*im, c->OfferHeldItem) && (!offer || c->ItemSlotNum < offer->ItemSlotNum)) offer = c;
  if (!offer) {
    s.error = "no offer can merge";
    return s;
  }
  const int offered = static_cast<int>(offer->OfferHeldItem);
  const int others[] = {0, 3, 11, 29, 31, 14, 9, 17, 21};
  int next = 0;
  for (int slot = 1; slot <= kItemSlots; ++slot) {
    int kind = offered;
    if (slot != 4) {
      while (others[next] == offered) ++next;
      kind = others[next++];
    }
    if (!GiveItemToSlot(kind, slot)) {
      s.error = "an item was refused";
      return s;
    }
  }
  s.step(120);  // the spawn fireworks die down

  // The offer picked up by a held press and carried onto the merge box, then held still.
  const Id offerId = offer->id();
  s.pointAt(*offer);
  s.step();
  s.hold(true);
  if (!s.stepUntil([&] { return w.exists<IOCDnd>(); }, 10)) {
    s.error = "the offer was not picked up";
    return s;
  }
  s.drag = w.first<IOCDnd>()->id();
  s.step(2);  // the merge box stands a frame after the pick-up
  std::vector<MergeBox*> boxes;
  w.forEach<MergeBox>([&](MergeBox& b) { boxes.push_back(&b); });
  if (boxes.size() != 1 || w.exists<ItemSlotOption>()) {
    s.error = "a full row should give one merge box and no slot option";
    return s;
  }
  s.box = boxes.front()->id();
  s.pointAt(im->ItemX[4], im->ItemY[4]);
  s.step(60);
  if (!s.dragOverBox() || !w.exists(offerId)) {
    s.error = "the drag is not over the merge box";
    return s;
  }
  return s;
}

void countScene(benchmark::State& state, ShopScene& s) {
  World& w = s.w();
  state.counters["entities"] = w.entityCount();
  state.counters["perks"] = static_cast<double>(perkMgmt() ? perkMgmt()->PerkInst.size() : 0);
  int items = 0;
  w.forEach<ItemParent>([&](ItemParent&) { ++items; });
  state.counters["items"] = items;
  state.counters["offers"] = static_cast<double>(revealedOffers(w).size());
}

// Steps the scene once an iteration, checking every frame that the drag still sits on the box.
void runShopFrames(benchmark::State& state, ShopScene& s) {
  const auto overBox = [&] { return s.dragOverBox(); };
  if (!runSceneFrames(state, s, [] {}, overBox, "the drag left the merge box during the run")) return;
  countScene(state, s);
}

void BM_ShopFrameStep(benchmark::State& state) {
  ShopScene s = buildShopScene(false, 0);
  runShopFrames(state, s);
  state.SetLabel("App::frame, shop with a drag over a merge box, nothing drawn");
}
BENCHMARK(BM_ShopFrameStep)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(2);

void BM_ShopFrameDraw(benchmark::State& state) {
  ShopScene s = buildShopScene(true, 4);
  runShopFrames(state, s);
  state.SetLabel("App::frame, shop with a drag over a merge box drawn offscreen");
}
BENCHMARK(BM_ShopFrameDraw)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(2);

}  // namespace
}  // namespace glorp::bench
