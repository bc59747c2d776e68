#include "shop/item_drag.h"

#include <cmath>

#include "board/board_util.h"
#include "core/cursor.h"
#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "platform/world.h"

namespace glorp {

GLORP_REGISTER(DndMGMT)
GLORP_REGISTER(TempSlot)
GLORP_REGISTER(SlotSel)

namespace {

// How close to a slot's centre a dropped item must be to land in it.
constexpr double kSlotReach = 54;

void placeInSlot(ItemParent& item, const ItemMGMT& im, int slot) {
  item.x = im.ItemX[static_cast<std::size_t>(slot)];
  item.y = im.ItemY[static_cast<std::size_t>(slot)];
  item.WhatSlot = slot;
  if (Entity* plate = rt().find(item.MyItemBacker)) {
    plate->x = item.x;
    plate->y = item.y;
    plate->alpha = 1;
    plate->imageIndex = 0;
  }
}

}  // namespace

void DndMGMT::onCreate() {
  if (ItemMGMT* im = rt().first<ItemMGMT>()) {
    im->SelectItem = kNone;
    im->SelectSlot = -1;
  }
}

void DndMGMT::onStep() {
  if (SelectI == kNone) destroy();
}

int DndMGMT::slotAt(double px, double py) {
  const ItemMGMT* im = rt().first<ItemMGMT>();
  if (!im) return -1;
  const LvlMGMT* l = lvl();
  const int open = static_cast<int>(l ? l->ValidSlots : 4);
  int best = -1;
  double bestD = kSlotReach;
  for (int s = 1; s <= open && s < static_cast<int>(im->ItemX.size()); ++s) {
    const double d =
        pointDistance(px, py, im->ItemX[static_cast<std::size_t>(s)], im->ItemY[static_cast<std::size_t>(s)]);
    if (d <= bestD) best = s, bestD = d;
  }
  return best;
}

void DndMGMT::onDestroy() {
  ItemMGMT* im = rt().first<ItemMGMT>();
  Entity* e = rt().find(StoreSelI);
  auto* item = e ? e->as<ItemParent>() : nullptr;
  if (!im || !item) return;
  const int from = static_cast<int>(OldSlot);
  int to = slotAt(item->x, item->y);
  // An occupied slot keeps its item; the dragged one goes home.
  if (to < 1 || im->ItemInst[static_cast<std::size_t>(to)] != kNone) to = from;
  if (to != from && from >= 1 && from <= kItemSlots) {
    const auto f = static_cast<std::size_t>(from), t = static_cast<std::size_t>(to);
    im->ItemInst[t] = im->ItemInst[f];
    im->Item[t] = im->Item[f];
    im->ItemInst[f] = kNone;
    im->Item[f] = -1;
  }
  if (to >= 1 && to <= kItemSlots) placeInSlot(*item, *im, to);
  item->setLayer(item->layer());  // back to its layer's depth after riding on the cursor
}

void DndMGMT::reflect(FieldVisitor& v) {
  double sel = StoreSelI;
  v.field("StoreSelI", sel);
  StoreSelI = static_cast<Id>(sel);
  v.field("OldSlot", OldSlot);
  v.field("DndTime", DndTime);
  v.field("InRange", InRange);
  v.field("ProxSlot", ProxSlot);
  v.field("HitMerge", HitMerge);
  v.field("MadeChange", MadeChange);
}

void TempSlot::reflect(FieldVisitor& v) { v.field("TS_Slot", TS_Slot); }

}  // namespace glorp
