/*
 * Replaces the item in a slot with another one, for good or for the length of a shot, and puts the
 * slots back in order afterwards. The replacements are made through standIn, which places the new
 * item and the slot arrays together. A shot-long mutation deactivates the old item and notes an id
 * in TempMutate. SettleTransformations must run later to wake the hidden items, destroy the
 * temporary ones and set Item and ItemInst from RemItem. HideTransformedItems puts back to sleep
 * whatever hidden item has become active in between.
 */
#include "items/item_transform.h"

#include <string>

#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "fx/board_cues.h"
#include "fx/flash_fx.h"
#include "fx/particles_fx.h"
#include "items/item_art.h"
#include "items/item_cues.h"
#include "items/item_engine.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "platform/audio.h"
#include "platform/gfx.h"
#include "platform/log.h"
#include "platform/world.h"

namespace glorp {

namespace {

ItemParent* asItem(Entity* e) { return e ? e->as<ItemParent>() : nullptr; }

// Slots count from 1 to kItemSlots, so entry 0 of the slot arrays is refused, as is a slot the
// arrays do not reach yet.
bool slotOk(const ItemMGMT& im, int slot) {
  return slot >= 1 && slot <= kItemSlots && static_cast<std::size_t>(slot) < im.ItemInst.size();
}

// A new item of the kind standing at (x, y) in the slot, written into the slot arrays and
// given its kind's description.
ItemParent* standIn(ItemMGMT& im, int kind, int slot, double x, double y) {
  ItemParent* item = PlaceItem(im, kind, slot);
  if (!item) {
    logLine("item transform: kind " + std::to_string(kind) + " has no item class");
    return nullptr;
  }
  item->x = x;
  item->y = y;
  return item;
}

// Bars never move, so one standing at the slot's place still counts down for it.
bool barAt(double x, double y) {
  for (Entity* e : rt().all(ItemChargeBar::classInfo()))
    if (e->alive() && e->active() && approxEq(e->x, x) && approxEq(e->y, y)) return true;
  return false;
}

// Makes a bar for either event type with a charge time above zero. A bar already at the slot stops
// this, so a second mutation keeps the running countdown.
void chargeBarsFor(const ItemMGMT& im, ItemParent& item) {
  if (GameMode != 1 || item.DisableItem) return;
  const auto s = static_cast<std::size_t>(item.WhatSlot);
  if (barAt(im.ItemX[s], im.ItemY[s])) return;
  for (const std::string& ev : {item.EvType, item.EvTypeAlt})
    if (const int frames = ChargeTimeFor(ev); frames > 0) ItemChargeBar::make(item, im.ItemX[s], im.ItemY[s], frames);
}

void spawnCue(const Entity& at) {
  rt().audio().play(item_snd::spawn(), 1, false, 1, 1.5);
  Part_Fireworks(at, PartAmt(25));
}

// The flag is what later tells settling that this inactive item is to be woken.
void hide(ItemParent& item) {
  item.HiddenByMutate = true;
  rt().deactivate(&item);
}

}  // namespace

// Mode 0 destroys self once the new item stands; mode 1 hides self until settling. An evil item is
// not mutated.
ItemParent* MutateItem(ItemParent& self, int mode, int kind) {
  ItemMGMT* im = rt().first<ItemMGMT>();
  const int slot = static_cast<int>(self.WhatSlot);
  if (!im || !slotOk(*im, slot) || (mode != 0 && mode != 1)) return nullptr;
  if (im->isEvil(self.MyItemID)) return nullptr;
  const auto s = static_cast<std::size_t>(slot);
  // The first item hidden in a shot is the one settling brings back; a stand-in hidden
  // behind a later stand-in goes with it.
  if (mode == 1 && im->TempMutate[s] == kNone && !self.ItemTemporary) im->TempMutate[s] = self.id();
  ItemParent* item = standIn(*im, kind, slot, self.x, self.y);
  if (!item) return nullptr;
  item->ItemTemporary = mode == 1 || self.ItemTemporary;
  chargeBarsFor(*im, *item);
  if (mode == 1) {
    const LvlMGMT* l = lvl();
    if (l && l->Initial_FirstPegNum > 0 && item->listensTo(ev::FirstPop)) PushItemToken(*item, 1, 1);
    spawnCue(self);
    if (ItemParent* launch = asItem(rt().find(s < im->RemItem.size() ? im->RemItem[s] : kNone));
        launch && launch != &self && static_cast<int>(launch->WhatSlot) == slot)
      hide(*launch);
    hide(self);
    return item;
  }
  spawnCue(self);
  self.destroy();
  return item;
}

ItemParent* UpgradeItem(ItemParent& self) {
  ItemMGMT* im = rt().first<ItemMGMT>();
  if (!im || !im->validKind(self.MyItemID)) return nullptr;
  const int pair = static_cast<int>(im->ItemPair[static_cast<std::size_t>(self.MyItemID)]);
  ItemParent* item = standIn(*im, pair, static_cast<int>(self.WhatSlot), self.x, self.y);
  if (!item) return nullptr;
  item->ItemTemporary = self.ItemTemporary;
  spawnCue(self);
  self.destroy();
  return item;
}

ItemParent* CreateEvilitem(int kind, int slot) {
  ItemMGMT* im = rt().first<ItemMGMT>();
  if (!im || !slotOk(*im, slot)) return nullptr;
  const auto s = static_cast<std::size_t>(slot);
  if (ItemParent* old = asItem(rt().find(im->ItemInst[s]))) {
    // The slot is emptied before the explosion and the destroy, so the arrays do not name a dying
    // item; if standIn fails it stays empty.
    im->Item[s] = -1;
    im->ItemInst[s] = kNone;
    FX_ItemExplosion(*old, 1);
    old->destroy();
  }
  ItemParent* item = standIn(*im, kind, slot, im->ItemX[s], im->ItemY[s]);
  if (item) Part_Fireworks(*item, PartAmt(25));
  return item;
}

void SettleTransformations(ItemMGMT& im) {
  // The stand-in's firings count for the item it stood in for.
  for (int s = 1; s <= kItemSlots && s < static_cast<int>(im.TempMutate.size()); ++s) {
    ItemParent* hidden = asItem(rt().findAny(im.TempMutate[static_cast<std::size_t>(s)]));
    ItemParent* now = asItem(rt().find(im.ItemInst[static_cast<std::size_t>(s)]));
    if (hidden && now && now != hidden) hidden->RndFireNum = now->RndFireNum;
    im.TempMutate[static_cast<std::size_t>(s)] = kNone;
  }
  for (Entity* e : rt().allIncludingInactive(ItemParent::classInfo())) {
    ItemParent* item = asItem(e);
    if (!item || !item->alive() || !item->HiddenByMutate) continue;
    item->HiddenByMutate = false;
    rt().activate(item);
    // A permanent replacement made during the shot and then stood in for: it is the slot's.
    const int slot = static_cast<int>(item->WhatSlot);
    if (!item->ItemTemporary && slotOk(im, slot)) {
      im.ItemInst[static_cast<std::size_t>(slot)] = item->id();
      im.Item[static_cast<std::size_t>(slot)] = item->MyItemID;
    }
  }
  rt().forEach<ItemParent>([](ItemParent& item) {
    if (item.ItemTemporary) item.destroy();
  });
  for (int s = 1; s <= kItemSlots && s < static_cast<int>(im.RemItem.size()); ++s) {
    const auto i = static_cast<std::size_t>(s);
    const Id rem = im.RemItem[i];
    if (rem == kNone) {
      im.ItemInst[i] = kNone;
      im.Item[i] = -1;
      continue;
    }
    // The launch item takes its slot and place back. If it is gone but ItemInst still finds an
    // item, that lasting replacement keeps the slot.
    if (ItemParent* item = asItem(rt().find(rem))) {
      im.ItemInst[i] = rem;
      im.Item[i] = item->MyItemID;
      item->WhatSlot = s;
      item->x = im.ItemX[i];
      item->y = im.ItemY[i];
    } else if (!rt().find(im.ItemInst[i])) {
      // Its item went during the shot and nothing lasting took its place.
      im.ItemInst[i] = kNone;
      im.Item[i] = -1;
    }
  }
}

void HideTransformedItems() {
  for (Entity* e : rt().allIncludingInactive(ItemParent::classInfo()))
    if (ItemParent* item = asItem(e); item && item->alive() && item->HiddenByMutate && item->active())
      rt().deactivate(item);
}

}  // namespace glorp
