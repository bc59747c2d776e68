// The firing pipeline of held items: how tokens enter their queues, how one event's
// listeners are staggered, how each firing is counted and announced to the slot's
// neighbours, forced firings and switching an item off for the rest of a shot, and the
// countdown bars of items that listen to the timer events.
#pragma once

#include <string_view>

#include "platform/entity.h"

namespace glorp {

class ItemParent;

// The one way a token (1 triggered, 2 forced) enters an item's queue: an empty queue arms
// the fire timer for `delay` frames, a busy one keeps its timer. Supervisor 5 puts every
// token in twice. A full queue drops the token.
void PushItemToken(ItemParent& item, int value, int delay);
// Gives a token to every slot item listening to the event: a lone listener fires after
// 1 frame, several after 3, 6, 9 ... frames in slot order (busy ones keep their place).
// Returns how many items it reached.
int ItemMetaOrder(std::string_view event);
// The last step of every firing: drops the head token and, while tokens remain, fires
// again in 3 frames.
void StepItemQueue(ItemParent& item);
// Counts an effective firing and raises its slot events and "ItemTrigger".
void TrackFire(ItemParent& item);
// Tokens for the neighbours that listen to this item's firing, then the slot word.
void PositionalEv(ItemParent& item);

// Gives the item in the slot `count` forced tokens, each with a beam from the caller; a
// corrupted item refuses each one with a mark and a refused beam.
void ForceTrigger(const Entity& caller, int slot, int count);
// Switches the item off for the rest of the shot (only while a ball is in play) and bursts
// at the slot, also when the item has gone.
void DisableItem(Id item, int slot);

// Frames from one dispatch of a timer event to the next; 0 for any other name.
int ChargeTimeFor(std::string_view event);
// A countdown bar over every enabled slot item that listens to the timer event.
void MakeChargeBar(std::string_view event);

}  // namespace glorp
