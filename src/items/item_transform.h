// Turning a held item into another kind, for good or until the shot is settled, and
// putting things right when the shot is settled. The item engine implements it; shops,
// foods, item effects, modifiers and the console call it.
#pragma once

namespace glorp {

class ItemMGMT;
class ItemParent;

// Replaces the item in its slot by a new item of `kind`: mode 0 for good, mode 1 until the
// shot is settled (the replaced item waits hidden). An evil item stays as it is. Returns
// the new item, or nullptr when nothing changed.
ItemParent* MutateItem(ItemParent& self, int mode, int kind);
// Puts the other form of the item's kind in its place, for good. Returns the new item.
ItemParent* UpgradeItem(ItemParent& self);
// Forces an item of `kind` into the slot (1..7), blowing up whatever stood there.
ItemParent* CreateEvilitem(int kind, int slot);

// At settling: brings back every item hidden behind a stand-in, removes the stand-ins and
// leaves each slot holding its item from the launch, or what replaced it for good.
void SettleTransformations(ItemMGMT& im);
// Hides again what a stand-in hides; resuming from the pause wakes every entity.
void HideTransformedItems();

}  // namespace glorp
