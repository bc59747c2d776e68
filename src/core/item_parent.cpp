/*
 * Gives the held-item record its abstract class registration, its food test and its reflection.
 * The item keeps no food flag: the test asks the world's ItemMGMTRecord about MyItemID.
 */
#include "core/item_parent.h"

#include "core/item_mgmt.h"
#include "platform/world.h"

namespace glorp {

GLORP_REGISTER_ABSTRACT(ItemParent)

bool ItemParent::isFood() const {
  const ItemMGMTRecord* im = rt().first<ItemMGMTRecord>();
  // Without an ItemMGMTRecord in the world, no item counts as food.
  return im && im->isFood(MyItemID);
}

// A field added to the class reaches the visitors only once it has a row here.
void ItemParent::reflect(FieldVisitor& v) {
  v.field("MyItemID", MyItemID);
  v.field("EvType", EvType);
  v.field("EvTypeAlt", EvTypeAlt);
  v.field("WhatSlot", WhatSlot);
  v.field("ItemQueue", ItemQueue);
  v.field("RndFireNum", RndFireNum);
  v.field("PrevTurnFireNum", PrevTurnFireNum);
  v.field("GameFireNum", GameFireNum);
  v.field("DisableItem", DisableItem);
  v.field("ItemTemporary", ItemTemporary);
  v.field("HiddenByMutate", HiddenByMutate);
  v.field("RoundsAlive", RoundsAlive);
  v.field("ItemLevel", ItemLevel);
  v.field("MyDesc", MyDesc);
  v.field("MyItemBacker", MyItemBacker);
  v.field("CrumbFxCol1", CrumbFxCol1);
  v.field("CrumbFxCol2", CrumbFxCol2);
}

}  // namespace glorp
