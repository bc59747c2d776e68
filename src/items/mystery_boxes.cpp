#include "items/mystery_boxes.h"

#include <string>
#include <string_view>

#include "core/effect_dispatch.h"
#include "core/game_modes.h"
#include "core/item_mgmt.h"
#include "core/item_parent.h"
#include "fx/board_cues.h"
#include "fx/particles_fx.h"
#include "items/item_art.h"
#include "items/item_cues.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

namespace {

bool endsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// The pool a box class draws from, by the venue its name ends with.
int boxPool(std::string_view cls) {
  if (endsWith(cls, "BM")) return 2;
  if (endsWith(cls, "KQ")) return 3;
  return 1;
}

void appendAll(std::vector<int>& to, const std::vector<int>& from) { to.insert(to.end(), from.begin(), from.end()); }

// The drawn kind takes the box's slot; market draws sit on the corrupted plate at once.
void becomeKind(ItemParent& box, ItemMGMT& im, int kind, bool market) {
  ItemParent* item = PlaceItem(im, kind, static_cast<int>(box.WhatSlot));
  if (!item) {
    logLine("mystery box: kind " + std::to_string(kind) + " cannot stand in a slot");
    return;
  }
  if (market && im.isCorrupted(kind)) {
    auto* plate = rt().createAtDepth<ItemBacker>(item->x, item->y, item->depth() + 1);
    plate->showPlate(ItemBacker::Corrupted);
    item->MyItemBacker = plate->id();
  }
  Part_Fireworks(*item, PartAmt(25));
}

void openSlotBox(ItemParent& box, ItemMGMT& im, int pool, int tier) {
  const std::vector<int> list = BoxDrawListWithFallback(im, pool, tier);
  if (list.empty()) {
    logLine("mystery box: nothing of pool " + std::to_string(pool) + " to draw; the slot stays empty");
    const auto s = static_cast<std::size_t>(box.WhatSlot);
    if (s >= 1 && s < im.ItemInst.size() && im.ItemInst[s] == box.id()) {
      im.ItemInst[s] = kNone;
      im.Item[s] = -1;
    }
    return;
  }
  becomeKind(box, im, rt().rng().choose(list), pool == 2);
}

void openDupeBox(ItemParent& box, ItemMGMT& im) {
  std::vector<ItemParent*> held;
  rt().forEach<ItemParent>([&held](ItemParent& item) {
    if (item.WhatSlot >= 1 && item.WhatSlot <= kItemSlots) held.push_back(&item);
  });
  if (held.size() > 1) {
    rt().rng().shuffle(held);
    becomeKind(box, im, static_cast<int>(held.front()->MyItemID), false);
    return;
  }
  // Alone, it is a plain common shop box that rings the till.
  openSlotBox(box, im, 1, 0);
  if (rt().exists(im.ItemInst[static_cast<std::size_t>(box.WhatSlot)]))
    rt().audio().play(item_snd::money(), 1, false);
}

void eatCafeBox(ItemParent& box, const ItemMGMT& im, int tier) {
  // The food follows from the run's seed.
  UpdateSeed();
  std::vector<int> list = BoxDrawList(im, 3, tier);
  if (list.empty()) list = BoxDrawList(im, 3, 0);
  if (list.empty()) {
    logLine("mystery box: the cafe holds no food to draw");
    return;
  }
  rt().rng().shuffle(list);
  RunFoodEffect(box, list.front(), false);
}

}  // namespace

std::vector<int> BoxDrawList(const ItemMGMT& im, int pool, int tier) {
  std::vector<int> out;
  for (std::size_t k = 0; k < im.InItemPool.size() && k < im.ItemTier.size(); ++k)
    if (im.InItemPool[k] == pool && im.ItemTier[k] == tier) out.push_back(static_cast<int>(k));
  return out;
}

std::vector<int> BoxDrawListWithFallback(const ItemMGMT& im, int pool, int tier) {
  std::vector<int> list = BoxDrawList(im, pool, tier);
  if (list.empty()) list = BoxDrawList(im, pool, 0);
  if (!list.empty() || pool == 3) return list;
  // A modifier may have emptied the pool: anything a shop sells of the tier, then at all.
  appendAll(list, BoxDrawList(im, 2, tier));
  appendAll(list, BoxDrawList(im, 4, tier));
  if (list.empty())
    for (int p : {1, 2, 4}) appendAll(list, BoxDrawList(im, p, 0));
  return list;
}

void OpenMysteryBox(ItemParent& box) {
  ItemMGMT* im = rt().first<ItemMGMT>();
  if (!im || !im->validKind(box.MyItemID)) return;
  const ItemClassData& d = box.data();
  const int tier = static_cast<int>(im->ItemTier[static_cast<std::size_t>(box.MyItemID)]);
  if (d.tmpl == ItemTemplate::CafeBox) {
    // Only the cafe's own token opens it.
    if (box.ItemQueue.empty() || box.ItemQueue.front() != 1) return;
    eatCafeBox(box, *im, tier);
  } else if (box.WhatSlot < 1 || box.WhatSlot > kItemSlots) {
    logLine(std::string("mystery box: ") + d.name + " opened outside a slot");
  } else {
    // What a box gives follows from the run's seed, whatever else was drawn before.
    UpdateSeed();
    if (d.tmpl == ItemTemplate::DupeBox)
      openDupeBox(box, *im);
    else
      openSlotBox(box, *im, boxPool(d.name), tier);
  }
  box.destroy();
}

}  // namespace glorp
