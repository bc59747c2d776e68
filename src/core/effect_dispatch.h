// Between the firing pipeline and what items and foods do. The item engine calls
// these routines as the firing entity; the item-effect and cafe code install the real
// ones. With none installed a firing still counts, shows its cue and raises its events.
#pragma once

#include <functional>

namespace glorp {

class ItemParent;

// kind: the firing entity's kind id; upgraded: the upgraded-form table rather than the base one.
using ItemEffectRoutine = std::function<void(ItemParent& self, int kind, bool upgraded)>;

// Base and upgraded item effects (run from an item's fire timer while a ball is in play).
void setItemEffectRoutine(ItemEffectRoutine r);
// Base and upgraded food effects (run once when a food is eaten, before it goes).
void setFoodEffectRoutine(ItemEffectRoutine r);

void RunItemEffect(ItemParent& self, int kind, bool upgraded);
void RunFoodEffect(ItemParent& self, int kind, bool upgraded);

}  // namespace glorp
