// The frame every food's case runs in and the steps the cases share: the line in the
// speech bubble with its sound, coins scattered from the counter, perks sent flying, the
// leftmost and rightmost item, emptying a slot, and the plates of the open cafe.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/localisation.h"

namespace glorp {

class CafeMGMT;
class Entity;
class ItemMGMT;
class ItemOfferCellCafe;
class ItemParent;

// One food being eaten: its kind and whether it runs the upgraded table.
struct FoodRun {
  ItemMGMT& im;
  int kind;
  bool upgraded;
};

// ---- the case's answer ----

// How the line sounds: a success, a partial success (upgraded foods only) or a refusal.
enum class LinePitch { Success, Partial, Refusal };
double pitchOf(LinePitch p);

// The text of the key with its fills, shown in a new speech bubble at the mouth with the
// food's effect sound (the upgraded one for an upgraded food). Without a mouth nothing is
// shown or heard and a line is logged.
void ShowFoodLine(const FoodRun& run, LinePitch pitch, std::string_view key, const std::string& text);
template <class... A>
void FoodLine(const FoodRun& run, LinePitch pitch, std::string_view key, const A&... args) {
  ShowFoodLine(run, pitch, key, Text(key, args...));
}

// The food's name and kind as the last food eaten; unless `displayOnly`, also as the food
// the noodles replay.
void RecordEaten(ItemMGMT& im, int kind, bool displayOnly);

// ---- coins and perks ----

// n coins scattered around the counter, flying at twice a coin's usual pace.
void ScatterCoins(int n);
// The coin that doubles the money, from the counter.
void DoubleMoneyCoin();
// Sends perk p flying to the row from the counter; false without a perk manager.
bool DeliverPerk(int perk);
// The kind of the perk that arrived last (stack copies included), 0 with none owned.
int NewestPerk();
// The perk's display name.
std::string PerkName(int perk);

// ---- items in the slots ----

// The item in the lowest, respectively highest, slot holding a live item; nullptr with none.
ItemParent* LeftmostItem(ItemMGMT& im);
ItemParent* RightmostItem(ItemMGMT& im);
// The live items of slots 1..7, leftmost first.
std::vector<ItemParent*> HeldItems(ItemMGMT& im);
bool IsEvil(const ItemMGMT& im, const ItemParent& item);
// The slot's entries become -1; the item itself is left for the caller to destroy.
void EmptySlot(ItemMGMT& im, const ItemParent& item);
// The item's merge cue: "UpgradeItem" raised, fireworks, the merge sound; then the item is
// replaced by its upgraded form. Returns the new item.
ItemParent* UpgradeHeldItem(ItemMGMT& im, ItemParent& item);

// ---- the open cafe ----

// The cafe's manager while it is open, else nullptr.
CafeMGMT* OpenCafe();
// The offers on the plates, plate 1 first.
std::vector<ItemOfferCellCafe*> CafeOffers();
// A new offer of food f on the plate of the food just eaten, shown two frames later. No
// plate to fill (no cafe, no plate recorded) makes none and logs. Returns whether it did.
bool RefillEatenPlate(int f);
// Rewrites the offer to kind k: its plate's field, its picture, price and description.
void ChangeOffer(ItemOfferCellCafe& cell, int k);
// Adds n rerolls to the cafe's budget for this shop visit.
void AddCafeRerolls(int n);

// The kinds of the pool and tier, in catalogue order.
std::vector<int> PoolKinds(const ItemMGMT& im, int pool, int tier);

// ---- the cases of the family files ----

using FoodCase = void (*)(const FoodRun&);
struct FoodCaseRow {
  int kind;
  FoodCase run;
};
// The rows of each family, base and upgraded foods together.
const std::vector<FoodCaseRow>& CoinFoodRows();
const std::vector<FoodCaseRow>& PerkFoodRows();
const std::vector<FoodCaseRow>& SlotFoodRows();
const std::vector<FoodCaseRow>& OfferFoodRows();

}  // namespace glorp
