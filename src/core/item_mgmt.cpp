/*
 * Answers yes-or-no questions about item kinds, prices a row by its tier, and lists the record's
 * fields for a visitor. The kind tests go through one range check before they index a catalogue
 * array, so an empty slot's -1 simply answers false. Nothing here changes the catalogue; the
 * answers follow whatever the arrays and the two base prices hold at the time of the call.
 */
#include "core/item_mgmt.h"

namespace glorp {

GLORP_REGISTER_ABSTRACT(ItemMGMTRecord)

bool ItemMGMTRecord::validKind(double kind) const {
  // The range is tested before the cast, so NaN and huge values never reach it; 2.5 fails because
  // it truncates to 2. Only ItemObj's length is checked, so the other arrays indexed by kind must
  // be at least as long.
  return kind >= 0 && kind < static_cast<double>(ItemObj.size()) && kind == static_cast<int>(kind);
}

bool ItemMGMTRecord::isCorrupted(double kind) const {
  return validKind(kind) && ItemAugment[static_cast<std::size_t>(kind)] == "corrupted";
}

bool ItemMGMTRecord::isEvil(double kind) const {
  return validKind(kind) && ItemAugment[static_cast<std::size_t>(kind)] == "evil";
}

bool ItemMGMTRecord::isPlaceholder(double kind) const {
  return validKind(kind) && ItemObj[static_cast<std::size_t>(kind)] == "ItemParent";
}

bool ItemMGMTRecord::isMysteryBox(double kind) const {
  // Searching backwards from position 0 can match only at the start, so this is a prefix test that
  // accepts any suffix.
  return validKind(kind) && ItemObj[static_cast<std::size_t>(kind)].rfind("I_MysteryBox", 0) == 0;
}

bool ItemMGMTRecord::isFood(double kind) const {
  return validKind(kind) && ItemType[static_cast<std::size_t>(kind)] == 1;
}

// Tiers 1 and 2 share the rare base: at the starting prices, tier 2 with offset -3 gives 10 - 3 =
// 7.
double ItemMGMTRecord::priceFor(double tier, double offset) const {
  if (tier == 0) return PriceCOMN + offset;
  if (tier == 1 || tier == 2) return PriceRARE + offset;
  return -1;
}

void ItemMGMTRecord::reflect(FieldVisitor& v) {
  // The kinds in the slots are visited, but ItemInst, RemItem and TempMutate are not.
  v.field("Item", Item);
  v.field("ItemX", ItemX);
  v.field("ItemY", ItemY);
  v.field("SlotState", SlotState);
  v.field("InItemSeq", InItemSeq);
  v.field("InBMSeq", InBMSeq);
  v.field("SkippedBMSeq", SkippedBMSeq);
  v.field("InCafeSeq", InCafeSeq);
  v.field("CafeDoorSliderDep", CafeDoorSliderDep);
  v.field("ShopFadeMode", ShopFadeMode);
  v.field("ShopFadeVal", ShopFadeVal);
  v.field("BaseRerolls", BaseRerolls);
  v.field("RerollInfoGlorpMart", RerollInfoGlorpMart);
  v.field("RerollInfoCafe", RerollInfoCafe);
  v.field("ItemOfferId1", ItemOfferId1);
  v.field("ItemOfferId2", ItemOfferId2);
  v.field("ItemOfferId3", ItemOfferId3);
  v.field("ItemOfferId5", ItemOfferId5);
  v.field("FrozenItem", FrozenItem);
  v.field("FrozenItemImgID", FrozenItemImgID);
  v.field("ChosenItem", ChosenItem);
  v.field("ChosenSlot", ChosenSlot);
  v.field("AllowChoose", AllowChoose);
  v.field("SelectItem", SelectItem);
  v.field("SelectSlot", SelectSlot);
  v.field("LastSold", LastSold);
  v.field("DescTar", DescTar);
  v.field("PostSellDel", PostSellDel);
  v.field("RecentBoughtItem", RecentBoughtItem);
  v.field("RecentBoughtItemName", RecentBoughtItemName);
  v.field("RecentEatenFood", RecentEatenFood);
  v.field("RecentEatenFoodDisp", RecentEatenFoodDisp);
  v.field("RecentEatenFoodDispID", RecentEatenFoodDispID);
  v.field("RecentObtainedPerk", RecentObtainedPerk);
  v.field("DrawItemName", DrawItemName);
  v.field("DrawTrigger", DrawTrigger);
  v.field("DrawDesc", DrawDesc);
  v.field("DrawDescX", DrawDescX);
  v.field("DrawDescY", DrawDescY);
  v.field("DrawType", DrawType);
  v.field("DrawTier", DrawTier);
  v.field("DescAlp", DescAlp);
  v.field("TrigTickUp", TrigTickUp);
  v.field("PriceCOMN", PriceCOMN);
  v.field("PriceRARE", PriceRARE);
  // Of the arrays indexed by kind, just these three are visited.
  v.field("InItemPool", InItemPool);
  v.field("ItemPrice", ItemPrice);
  v.field("PermaUpgrade", PermaUpgrade);
}

}  // namespace glorp
