#include "core/item_mgmt.h"

#include <algorithm>

#include "core/cursor.h"

namespace glorp {

GLORP_REGISTER(ItemMGMT)

void ItemMGMT::onCreate() {
  Item.assign(kItemSlots + 1, -1);
  ItemInst.assign(kItemSlots + 1, kNone);
  RemItem.assign(kItemSlots + 1, kNone);
  TempMutate.assign(kItemSlots + 1, kNone);
  ItemX.assign(kItemSlots + 1, -1);
  ItemY.assign(kItemSlots + 1, -1);
  for (int s = 1; s <= kItemSlots; ++s) {
    ItemX[s] = 621 + 109 * (s - 1);
    ItemY[s] = 140;
  }
}

void ItemMGMT::reflect(FieldVisitor& v) {
  v.field("Item", Item);
  v.field("InItemSeq", InItemSeq);
  v.field("InBMSeq", InBMSeq);
  v.field("InCafeSeq", InCafeSeq);
  v.field("ShopFadeVal", ShopFadeVal);
  v.field("SelectSlot", SelectSlot);
  v.field("PostSellDel", PostSellDel);
  v.field("ItemX", ItemX);
  v.field("ItemY", ItemY);
}

void describeItemKind(const ItemMGMT& im, double kind, Tooltip& out) {
  const auto k = static_cast<long>(kind);
  const auto has = [k](const auto& rows) { return k >= 0 && k < static_cast<long>(rows.size()); };
  out.name = has(im.ItemID) ? im.ItemID[k] : "";
  out.trigger = has(im.ItemTrigText) ? im.ItemTrigText[k] : "";
  out.type = has(im.ItemType) ? im.ItemType[k] : 0;
  out.tier = std::max(0.0, has(im.ItemTier) ? im.ItemTier[k] : 0);
}

}  // namespace glorp
