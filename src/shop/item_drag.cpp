/*
 * Carries an owned item from slot to slot and settles where it lands. When DndMGMT is created it
 * marks the accepting slots with TempSlot entities, and its timers then add merge boxes over equal
 * items. Each step finds what the item hovers over and stores it in HitMerge, InRange and
 * ProxSlot. Its removal is the drop: onDestroy reads those fields and calls move() or merge(), or
 * puts the item back. The global SelectI tells whether the item is still held, and ItemMGMT's
 * ItemInst and Item tables must agree with where the items stand.
 */
#include "shop/item_drag.h"

#include <algorithm>
#include <cmath>

#include "board/board_util.h"
#include "core/cursor.h"
#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "core/seams.h"
#include "fx/board_cues.h"
#include "fx/particles_fx.h"
#include "items/game_events.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "items/item_transform.h"
#include "items/upgrade_preview.h"
#include "platform/art/kit.h"
#include "platform/audio.h"
#include "platform/gfx.h"
#include "platform/world.h"
#include "shop/offer_drag.h"
#include "shop/offer_drag_art.h"

namespace glorp {

GLORP_REGISTER(DndMGMT)
GLORP_REGISTER(TempSlot)
GLORP_REGISTER(SlotSel)

namespace {

// Where the band of open slots starts and its top and bottom (an item's y above the top
// and up to the bottom counts).
constexpr double kBandLeft = 571, kBandTop = 92, kBandBottom = 186;
// The band reaches 48 px past the last open slot's centre.
constexpr double kBandRights[] = {996, 1105, 1214, 1323};

// A null or dead entity gives null, so callers test one pointer for both.
ItemParent* asItem(Entity* e) { return e && e->alive() ? e->as<ItemParent>() : nullptr; }

// Slots count from 1. Both tables are checked because a slot index is used on the one and the
// other.
bool slotOk(const ItemMGMT& im, int slot) {
  return slot >= 1 && slot <= kItemSlots && static_cast<std::size_t>(slot) < im.ItemInst.size() &&
         static_cast<std::size_t>(slot) < im.ItemX.size();
}

ItemParent* itemIn(const ItemMGMT& im, int slot) {
  return slotOk(im, slot) ? asItem(rt().find(im.ItemInst[static_cast<std::size_t>(slot)])) : nullptr;
}

// The clamp to 0..3 keeps the level inside the four entries of kBandRights. With no LvlMGMT the
// level counts as 0, so only slots 1 to 4 are open.
double factoryLevel() {
  const LvlMGMT* l = lvl();
  return l ? std::clamp(l->FactoryLevel, 0.0, 3.0) : 0;
}

// An empty slot past the fourth opens with each extra slot bought.
bool openSlot(int slot) { return slot <= 4 || slot - 4 <= factoryLevel(); }

// Writes the item and the slot tables together so they agree. The slot the item came from is left
// untouched; move() and merge() clear or refill it themselves. The slot must have passed slotOk.
void placeInSlot(ItemParent& item, ItemMGMT& im, int slot) {
  const auto s = static_cast<std::size_t>(slot);
  item.x = im.ItemX[s];
  item.y = im.ItemY[s];
  item.WhatSlot = slot;
  item.alpha = 1;
  item.setLayer(item.layer());  // back to its layer's depth after riding on the cursor
  im.ItemInst[s] = item.id();
  im.Item[s] = item.MyItemID;
}

// Every held item's plate back under its item, in its in-slot look.
void platesOntoItems(const ItemMGMT& im) {
  for (int s = 1; s <= kItemSlots; ++s) {
    ItemParent* item = itemIn(im, s);
    if (!item) continue;
    if (Entity* plate = rt().find(item->MyItemBacker)) {
      plate->x = item->x;
      plate->y = item->y;
      plate->alpha = 1;
      plate->imageIndex = 1;
      // A larger depth lies further back, so one more than the item's puts the plate behind it.
      plate->setDepth(item->depth() + 1);
    }
  }
}

template <class T>
void removeAll() {
  for (Entity* e : rt().all(T::classInfo()))
    if (e->alive()) e->destroy();
}

// Mode 1 is the pick-up and 0 the drop. The kind is checked before it serves as an index.
void dragSound(const ItemMGMT& im, double kind, double mode) {
  if (!im.validKind(kind)) return;
  const auto k = static_cast<std::size_t>(kind);
  PlayDndSfx(im.ItemType[k], mode, im.ItemAugment[k]);
}

}  // namespace

double DndMGMT::bandRight(double level) {
  // The level is cut to a whole number: 1 gives 1105, and 2.7 gives 1214 like 2.
  return kBandRights[static_cast<int>(std::clamp(level, 0.0, 3.0))];
}

// SelectI falls first and DndMGMT goes only in a later step. Testing both covers the gap, in which
// the item has been let go but has not landed yet.
bool ownedItemCarried() { return SelectI != kNone || rt().exists<DndMGMT>(); }

bool DndMGMT::inBand(double px, double py) {
  return py > kBandTop && py <= kBandBottom && px >= kBandLeft && px <= bandRight(factoryLevel());
}

void DndMGMT::onCreate() {
  ItemMGMT* im = rt().first<ItemMGMT>();
  if (im) {
    // Every slot the item may land in: its own, any other whose item is not evil, and the
    // empty open ones. An evil item is never displaced.
    for (int s = 1; s <= kItemSlots && slotOk(*im, s); ++s) {
      const ItemParent* held = itemIn(*im, s);
      // A filled slot is judged by its item alone. The factory level only decides about empty
      // ones.
      const bool accepts = held ? !im->isEvil(held->MyItemID) : openSlot(s);
      if (!accepts) continue;
      const auto i = static_cast<std::size_t>(s);
      rt().create<TempSlot>(im->ItemX[i], im->ItemY[i], "GAME")->TS_Slot = s;
    }
    im->SelectItem = kNone;
    im->SelectSlot = -1;
  }
  // Both timers work on StoreSelI, which is still unset while onCreate runs, so they wait a frame.
  setTimer(kMergeBoxes, 1);
  setTimer(kPickUpSound, 1);
}

void DndMGMT::onTimer(int n) {
  const ItemMGMT* im = rt().first<ItemMGMT>();
  const ItemParent* item = asItem(rt().find(StoreSelI));
  if (!im || !item) return;
  switch (n) {
    case kMergeBoxes:
      makeMergeBoxes();
      break;
    case kPickUpSound:
      dragSound(*im, item->MyItemID, 1);
      break;
    default:
      break;
  }
}

void DndMGMT::makeMergeBoxes() {
  const ItemMGMT* im = rt().first<ItemMGMT>();
  const ItemParent* item = asItem(rt().find(StoreSelI));
  if (!im || !item) return;
  // Only two equal items in their base form merge.
  for (int s = 1; s <= kItemSlots && slotOk(*im, s); ++s) {
    const ItemParent* other = itemIn(*im, s);
    // The dragged item would match itself, so it and its own slot are left out.
    if (!other || other == item || s == static_cast<int>(OldSlot)) continue;
    if (other->MyItemID != item->MyItemID || im->isEvil(other->MyItemID) || other->ItemLevel != 0) continue;
    // The slot is kept beside the box's id so that merge() can find the item below without
    // comparing positions.
    boxes_.emplace_back(CreateMergeBox(s).id(), s);
  }
}

void DndMGMT::removePreviews() {
  removeAll<UpgrDescPrev>();
  MyUpgrDescPrev = kNone;
}

// Leaving the boxes clears HitMergeBoxId, and a cleared id is what removes the previews. Coming
// back to the same box therefore counts as a new hover.
void DndMGMT::hoverMerge(double px, double py) {
  auto* box = static_cast<MergeBox*>(rt().instanceAt(MergeBox::classInfo(), px, py));
  if (box) {
    HitMerge = true;
    hoverMergeBox(*box, px, py, HitMergeBoxId, MyUpgrDescPrev);
  } else {
    HitMerge = false;
    HitMergeBoxId = kNone;
  }
  if (HitMergeBoxId == kNone) removePreviews();
}

// Answers -1 when no target exists, which showHighlight() and onDestroy() take as nowhere to go.
// The tie rule makes the result independent of the order in which the targets are listed.
int DndMGMT::nearestTarget(double px, double py) const {
  int best = -1;
  double bestD = 0;
  for (Entity* e : rt().all(TempSlot::classInfo())) {
    if (!e->alive()) continue;
    const int slot = static_cast<int>(static_cast<TempSlot*>(e)->TS_Slot);
    const double d = pointDistance(px, py, e->x, e->y);
    if (best < 0 || d < bestD || (d == bestD && slot < best)) best = slot, bestD = d;
  }
  return best;
}

// Keeps one SlotSel at most. It is more than a picture: onDestroy() calls move() only while one
// exists.
void DndMGMT::showHighlight() {
  SlotSel* sel = rt().first<SlotSel>();
  if (HitMerge || ProxSlot < 1) {
    if (sel) sel->destroy();
    return;
  }
  const ItemMGMT* im = rt().first<ItemMGMT>();
  if (!im || !slotOk(*im, static_cast<int>(ProxSlot))) return;
  if (!sel) sel = rt().create<SlotSel>(0, 0, "GAME");
  const auto s = static_cast<std::size_t>(ProxSlot);
  sel->x = im->ItemX[s];
  sel->y = im->ItemY[s];
  sel->SelSlot = ProxSlot;
  // Just under the cursor, behind the item it carries.
  if (const Entity* c = rt().first<CursorRecord>()) sel->setDepth(c->depth() + 3);
  // On the item's own slot the highlight is hidden, not removed, so it is ready when the item
  // moves on.
  sel->visible = ProxSlot != OldSlot;
}

void DndMGMT::onStep() {
  // This test comes before the hover is worked out, so the drop uses the target found in the last
  // step in which the item was still held.
  if (SelectI == kNone) {
    destroy();
    return;
  }
  ItemParent* item = asItem(rt().find(StoreSelI));
  if (!item) {
    HitMergeBoxId = kNone;
    removePreviews();
    return;
  }
  hoverMerge(item->x, item->y);
  InRange = inBand(item->x, item->y);
  if (InRange) {
    item->alpha = 1;
    ProxSlot = nearestTarget(item->x, item->y);
  } else {
    item->alpha = 0.5;
    // Outside the band the target is the item's own slot, which hides the highlight and sends a
    // drop home.
    ProxSlot = OldSlot;
  }
  showHighlight();
}

bool DndMGMT::move() {
  ItemMGMT* im = rt().first<ItemMGMT>();
  ItemParent* item = asItem(rt().find(StoreSelI));
  const int from = static_cast<int>(OldSlot), to = static_cast<int>(ProxSlot);
  if (!im || !item || !slotOk(*im, from) || !slotOk(*im, to)) return false;
  // The occupant must be read before placeInSlot() overwrites the table entry. Moving from 2 to 5
  // with an item in 5 puts the dragged one in 5 and the other in 2; with 5 empty, entry 2 is
  // cleared instead.
  ItemParent* there = itemIn(*im, to);
  placeInSlot(*item, *im, to);
  if (there && there != item) {
    placeInSlot(*there, *im, from);
  } else {
    im->ItemInst[static_cast<std::size_t>(from)] = kNone;
    im->Item[static_cast<std::size_t>(from)] = -1;
  }
  return true;
}

// The item under the box turns into the kind its ItemPair entry names, and the dragged one is used
// up. Every check comes before the first effect, so false means nothing has changed and the item
// can go home.
bool DndMGMT::merge() {
  ItemMGMT* im = rt().first<ItemMGMT>();
  ItemParent* item = asItem(rt().find(StoreSelI));
  Entity* box = rt().find(HitMergeBoxId);
  if (!im || !item || !box) return false;
  const auto at = std::find_if(boxes_.begin(), boxes_.end(), [&](const auto& b) { return b.first == box->id(); });
  ItemParent* owned = at == boxes_.end() ? nullptr : itemIn(*im, at->second);
  if (!owned || owned == item || !im->validKind(owned->MyItemID)) return false;
  Part_Fireworks(*owned, PartAmt(20));
  rt().audio().play(dnd_snd::merge(), 2, false);
  seams::ZaruEmote("HeadSwivel", 1, false);
  GameEv(GameEvent::UpgradeItem);
  MutateItem(*owned, 0, static_cast<int>(im->ItemPair[static_cast<std::size_t>(owned->MyItemID)]));
  const int from = static_cast<int>(OldSlot);
  // The old slot is cleared only if it still names the dragged item, so an entry that has passed
  // to another item survives.
  if (slotOk(*im, from) && im->ItemInst[static_cast<std::size_t>(from)] == item->id()) {
    im->ItemInst[static_cast<std::size_t>(from)] = kNone;
    im->Item[static_cast<std::size_t>(from)] = -1;
  }
  item->destroy();
  SelectI = kNone;
  return true;
}

// The order matters: the markers go last because the drop still asks whether a SlotSel exists, and
// the plates are set after the items because they copy their final places.
void DndMGMT::onDestroy() {
  ItemMGMT* im = rt().first<ItemMGMT>();
  ItemParent* item = asItem(rt().find(StoreSelI));
  // A drag taken away while the item is still held (a closing venue) lets go of it too.
  if (SelectI != kNone && SelectI == StoreSelI) SelectI = kNone;
  if (im && item) {
    dragSound(*im, item->MyItemID, 0);
    const bool targetOk = InRange && ProxSlot >= 1 && ProxSlot != OldSlot;
    if (!HitMerge)
      MadeChange = targetOk && rt().exists<SlotSel>() && move();
    else
      MadeChange = targetOk && merge();
    // Anything that did not land goes home.
    if (!MadeChange && slotOk(*im, static_cast<int>(OldSlot))) placeInSlot(*item, *im, static_cast<int>(OldSlot));
    platesOntoItems(*im);
  }
  if (MadeChange) seams::Save_AutoSave(false);
  removeAll<TempSlot>();
  removeAll<SlotSel>();
  removePreviews();
}

void DndMGMT::reflect(FieldVisitor& v) {
  // Ids pass through a double and are copied back, so a value written by the visitor reaches the
  // field.
  double sel = static_cast<double>(StoreSelI);
  v.field("StoreSelI", sel);
  StoreSelI = static_cast<Id>(sel);
  v.field("OldSlot", OldSlot);
  v.field("DndTime", DndTime);
  v.field("InRange", InRange);
  v.field("ProxSlot", ProxSlot);
  v.field("HitMerge", HitMerge);
  double box = static_cast<double>(HitMergeBoxId);
  v.field("HitMergeBoxId", box);
  HitMergeBoxId = static_cast<Id>(box);
  double prev = static_cast<double>(MyUpgrDescPrev);
  v.field("MyUpgrDescPrev", prev);
  MyUpgrDescPrev = static_cast<Id>(prev);
  v.field("MadeChange", MadeChange);
}

// ---- the markers ----

void TempSlot::onCreate() { sprite = kNoSprite; }

void TempSlot::reflect(FieldVisitor& v) { v.field("TS_Slot", TS_Slot); }

void SlotSel::onCreate() {
  sprite = shop_spr::slotHighlight();
  imageSpeed = 0;
  blend = kWhite;
  alpha = 1;
}

void SlotSel::reflect(FieldVisitor& v) { v.field("SelSlot", SelSlot); }

namespace shop_spr {

// A bright rounded frame round a slot, painted white so a tint would carry.
SpriteId slotHighlight() {
  // The static makes the sprite once, at the first call, and later calls return the same id.
  static const SpriteId id =
      defineSprite(centredSpriteDef("spr_SlotSel", 124, 124, 1, "TxGrp_GUI_Shop"), [](Canvas& c, int) {
        art::paintGlow(c, 62, 62, 60, kWhite, 0.35);
        art::Look look;
        look.shadow = false;
        art::layered(c, 10, 10, 114, 114, 104, look, [](Canvas& l, double dx, double dy) {
          l.strokeRoundRect(14 + dx, 14 + dy, 96, 96, 18, 7, kWhite);
        });
        for (int i = 0; i < 4; ++i) {
          // The low bit of i picks the column and the next the row: 0 gives (20, 20), 1 gives
          // (104, 20), 2 gives (20, 104) and 3 gives (104, 104).
          const double cx = i % 2 ? 104 : 20, cy = i / 2 ? 104 : 20;
          art::paintStar(c, cx, cy, 9, kWhite, 4, 0.4);
        }
      });
  return id;
}

}  // namespace shop_spr

}  // namespace glorp
