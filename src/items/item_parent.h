// The item classes of every kind and what a held item does: its creation, its firing from
// the fire timer, its food and box templates, and placing an item in a slot.
#pragma once

#include "core/item_parent.h"

namespace glorp {

class ItemMGMT;

// Every registered item class, in kind order.
const std::vector<ItemClassData*>& ItemClasses();
// The class data of an item class (nullptr for any other class).
const ItemClassData* itemClassData(const ClassInfo& cls);

// Puts a new item of the kind in the slot (1..7): created at the slot on "LevelEnt1",
// given its slot, written into the slot arrays, its description set. Returns nullptr for
// a kind without a class (placeholders) or a slot outside 1..7.
ItemParent* PlaceItem(ItemMGMT& im, int kind, int slot);

// The developer console's item command: any kind that is not a food, a cafe box or a placeholder, into
// slot 1..7, replacing what stands there, with the spawn sound and fireworks. Returns false,
// changing nothing, when it refuses.
bool GiveItemToSlot(int kind, int slot);

}  // namespace glorp
