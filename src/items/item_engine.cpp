/*
 * Carries a trigger from an event to a firing and on to further events. Events, neighbours and
 * forced triggers all end in PushItemToken, which arms an item's fire timer only when its queue
 * was empty. TrackFire and PositionalEv turn a firing into new events, which can reach items again
 * through ItemMetaOrder, and StepItemQueue closes the firing and re-arms the timer while tokens
 * wait. Slots count from 1.
 */
#include "core/game_modes.h"
#include "items/item_engine.h"

#include <array>
#include <cmath>
#include <string>

#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "fx/particles_fx.h"
#include "items/event_log.h"
#include "items/game_events.h"
#include "items/item_cues.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

namespace {

// Null for a slot out of range, an empty slot or an id whose entity is gone, so callers need a
// single test.
ItemParent* slotItem(const ItemMGMT& im, int slot) {
  if (slot < 1 || slot > kItemSlots || static_cast<std::size_t>(slot) >= im.ItemInst.size()) return nullptr;
  Entity* e = rt().find(im.ItemInst[static_cast<std::size_t>(slot)]);
  return e ? e->as<ItemParent>() : nullptr;
}

void log(EventLogEntry::Kind kind, const std::string& name, int slot, int value, int delay = -1,
         bool effective = false) {
  EventLog& l = EventLog::get();
  if (!l.on()) return;
  l.add({EventLog::frameNow(), kind, name, slot, value, delay, effective});
}

std::string className(const ItemParent& item) { return item.cls().name; }

}  // namespace

// The token being served stays at the head until StepItemQueue, so an item in the middle of firing
// counts as busy and its timer is left alone. The queue is tested before the loop, so two copies
// arm the timer once. With one place left under supervisor 5, the first copy goes in and the
// second is logged as dropped.
void PushItemToken(ItemParent& item, int value, int delay) {
  const int copies = modifierInForce(RunModifier::SV5) ? 2 : 1;
  const bool wasEmpty = item.ItemQueue.empty();
  for (int i = 0; i < copies; ++i) {
    if (item.ItemQueue.size() >= kItemQueueCap) {
      log(EventLogEntry::Kind::Dropped, className(item), static_cast<int>(item.WhatSlot), value);
      continue;
    }
    item.ItemQueue.push_back(value);
  }
  // A busy queue is served by the chain already running.
  if (wasEmpty && !item.ItemQueue.empty()) item.setTimer(ItemParent::kFire, delay);
}

int ItemMetaOrder(std::string_view event) {
  ItemMGMT* im = rt().first<ItemMGMT>();
  if (!im) return 0;
  std::array<ItemParent*, kItemSlots> matches{};
  int n = 0;
  for (int s = 1; s <= kItemSlots; ++s)
    if (ItemParent* item = slotItem(*im, s); item && item->listensTo(event))
      matches[static_cast<std::size_t>(n++)] = item;
  if (n == 0) return 0;
  auto give = [&](ItemParent& item, int delay) {
    // Read before the push, which fills the queue; a busy item is logged with -1 because the delay
    // does not apply to it.
    const bool idle = item.ItemQueue.empty();
    PushItemToken(item, 1, delay);
    log(EventLogEntry::Kind::Token, std::string(event), static_cast<int>(item.WhatSlot), 1,
        idle ? delay : -1);
  };
  if (n == 1) {
    give(*matches[0], 1);
    return 1;
  }
  // A busy listener still uses up its step: when the second of three is busy, the third still
  // waits 9 frames. The counter goes back to 0 afterwards so that the next event starts again at
  // 3.
  for (int i = 0; i < n; ++i) {
    im->TrigTickUp += 1;
    give(*matches[static_cast<std::size_t>(i)], 3 * static_cast<int>(im->TrigTickUp));
  }
  im->TrigTickUp = 0;
  return n;
}

void StepItemQueue(ItemParent& item) {
  // The head is the token just served; with it gone, the next test asks whether others wait.
  if (!item.ItemQueue.empty()) item.ItemQueue.erase(item.ItemQueue.begin());
  if (!item.ItemQueue.empty()) item.setTimer(ItemParent::kFire, 3);
}

void TrackFire(ItemParent& item) {
  item.RndFireNum += 1;
  item.GameFireNum += 1;
  LvlMGMT* l = lvl();
  if (l) l->ItemActvn += 1;
  const int s = static_cast<int>(item.WhatSlot);
  if (l && s >= 1 && s <= kItemSlots) {
    if (l->SlotActvCount.size() <= static_cast<std::size_t>(s)) l->SlotActvCount.resize(kItemSlots + 1, 0);
    // A long run's count goes past what an int holds: the cadence is taken from the real.
    const double c = l->SlotActvCount[static_cast<std::size_t>(s)] += 1;
    // A slot's tenth firing raises its events for 1, 2, 5 and 10; its third raises those for 1 and
    // 3.
    for (int d : {1, 2, 3, 4, 5, 10})
      if (std::fmod(c, d) == 0) GameEv(*slotTriggerEvent(s, d));  // every slot has its six
  }
  GameEv(ev::ItemTrigger);
}

void PositionalEv(ItemParent& item) {
  ItemMGMT* im = rt().first<ItemMGMT>();
  const int s = static_cast<int>(item.WhatSlot);
  if (!im || s < 1 || s > kItemSlots) return;
  // A neighbour's token goes past GameEv: no stagger, no gate, even to a disabled item.
  const bool stillHeld = im->ItemInst[static_cast<std::size_t>(s)] != kNone;
  // An item that has left its slot gives its neighbours nothing, but the slot word below still
  // goes out.
  auto neighbour = [&](int at, const char* word) {
    ItemParent* n = slotItem(*im, at);
    if (!n || !stillHeld || !n->listensTo(word)) return;
    PushItemToken(*n, 1, 1);
    log(EventLogEntry::Kind::Neighbour, className(*n), at, 1, s);
  };
  // The word names the side the firing came from: slot 3 sends ItemFire_Left to slot 4 and
  // ItemFire_Right to slot 2.
  if (s < kItemSlots) neighbour(s + 1, "ItemFire_Left");
  if (s > 1) neighbour(s - 1, "ItemFire_Right");
  const std::string word = "ItemFire_Pos" + std::to_string(s);
  ItemMetaOrder(word);
  OfferToPerks(word);
}

void ForceTrigger(const Entity& caller, int slot, int count) {
  if (!rt().exists<ItemParent>()) return;
  ItemMGMT* im = rt().first<ItemMGMT>();
  if (!im) return;
  for (int i = 0; i < count; ++i) {
    ItemParent* item = slotItem(*im, slot);
    if (!item) continue;
    auto* beam = rt().create<ForceTrigBeamFX>(caller.x, caller.y, "LevelEnt2");
    beam->StartX = caller.x;
    beam->StartY = caller.y;
    if (!im->isCorrupted(item->MyItemID)) {
      Rng& r = rt().cosmeticRng();
      auto jitter = [&r] {
        // Up to 20 either way on each axis, so repeated beams spread out over the item.
        return static_cast<double>(r.irandomRange(0, 20) * (r.irandomRange(0, 1) ? 1 : -1));
      };
      beam->TarX = item->x + jitter();
      beam->TarY = item->y + jitter();
      // On an idle item only the first forced token arms the timer; the rest follow through
      // StepItemQueue, 3 frames apart.
      PushItemToken(*item, 2, 1);
      log(EventLogEntry::Kind::Forced, className(*item), slot, 2);
    } else {
      beam->TarX = item->x;
      beam->TarY = item->y;
      beam->InvalidBeam = true;
      rt().createAtDepth<ItemErr>(item->x, item->y, item->depth() - 2);
      log(EventLogEntry::Kind::Refused, className(*item), slot, 2);
    }
  }
}

void DisableItem(Id itemId, int slot) {
  if (GameMode != 1) return;
  if (Entity* e = rt().find(itemId); e && e->as<ItemParent>()) {
    e->as<ItemParent>()->DisableItem = true;
    rt().createAtDepth<DisableItemMark>(e->x, e->y, e->depth() - 1);
  }
  const ItemMGMT* im = rt().first<ItemMGMT>();
  // The burst takes the slot's coordinates, since the item may no longer exist to give its own.
  if (im && slot >= 1 && slot <= kItemSlots)
    Part_DisableEnable(im->ItemX[static_cast<std::size_t>(slot)], im->ItemY[static_cast<std::size_t>(slot)],
                       0, PartAmt(25));
}

int ChargeTimeFor(std::string_view event) {
  static constexpr std::pair<GameEvent, int> kTimes[] = {
      {ev::HalfSecond, 30},      {ev::Second1, 60},         {ev::Second1andHalf, 90},
      {ev::Second2, 120},        {ev::Second2andHalf, 150}, {ev::Second3, 180},
      {ev::Second3andHalf, 210}, {ev::Second4, 240},        {ev::Second5, 300}};
  for (const auto& [e, frames] : kTimes)
    if (gameEventName(e) == event) return frames;
  // Zero makes MakeChargeBar leave at once, so it can be called with an event that has no
  // countdown.
  return 0;
}

void MakeChargeBar(std::string_view event) {
  const int frames = ChargeTimeFor(event);
  ItemMGMT* im = rt().first<ItemMGMT>();
  if (frames == 0 || !im) return;
  for (int s = 1; s <= kItemSlots; ++s) {
    ItemParent* item = slotItem(*im, s);
    if (!item || !item->listensTo(event) || item->DisableItem) continue;
    const auto i = static_cast<std::size_t>(s);
    // The bar is placed by the slot, while its depth and lifetime follow the item.
    ItemChargeBar::make(*item, im->ItemX[i], im->ItemY[i], frames);
  }
}

}  // namespace glorp
