// The item manager's record: the catalogue of item kinds (parallel arrays indexed by kind
// id, built afresh at every creation and edited in place by run modifiers, foods and the
// autosave), the seven slots, the shop-visit flags, the records some descriptions show and
// the fields of the hover panel the cursor writes. The board reads it; the manager itself
// (items/item_mgmt.h) fills it and runs its frame.
#pragma once

#include <string>
#include <vector>

#include "platform/entity.h"

namespace glorp {

inline constexpr int kItemSlots = 7;
inline constexpr int kItemKinds = 184;

class ItemMGMTRecord : public Entity {
  GLORP_ENTITY(ItemMGMTRecord, Entity)
 public:
  // ---- catalogue, by kind ----
  std::vector<std::string> ItemID;         // display name
  std::vector<std::string> ItemObj;        // entity class of the kind
  std::vector<double> ItemLevel;           // 1 base, 2 upgraded
  std::vector<double> ItemType;            // 0 item, 1 food
  std::vector<double> ItemTier;            // 0 common, 1 rare, 2 ultra rare
  std::vector<std::string> ItemAugment;    // "none", "corrupted", "evil"
  std::vector<std::string> GeneralEffect;  // "popper", "summoner", ...
  std::vector<double> InItemPool;          // 0 none, 1 shop, 2 black market, 3 cafe, 4 shop and market
  std::vector<double> OffsetPrice, ItemPrice, ItemPair;
  std::vector<std::string> ItemTrig, MutantTrig, ItemTrigText, MutantTrigText;
  std::vector<std::string> ItemDescBase, ItemDesc;
  std::vector<double> OddsWeightEarly, OddsWeightMid, OddsWeightEnd, PermaUpgrade;
  double PriceCOMN = 5;
  double PriceRARE = 10;

  // ---- slots 1..7 (entry 0 unused) ----
  std::vector<double> Item;  // kind, -1 empty
  std::vector<Id> ItemInst;  // item entity, -1 empty
  std::vector<double> ItemX, ItemY;
  std::vector<double> SlotState;  // 1 open, 0 not bought yet
  std::vector<Id> RemItem;        // the items held at launch
  std::vector<Id> TempMutate;     // item hidden behind a temporary stand-in, -1 none

  // ---- shop, black market and cafe ----
  double InItemSeq = 0, InBMSeq = 0, SkippedBMSeq = -1, InCafeSeq = 0, CafeDoorSliderDep = 0;
  double ShopFadeMode = 0, ShopFadeVal = 0;
  double BaseRerolls = 1, RerollInfoGlorpMart = -1, RerollInfoCafe = -1;
  double ItemOfferId1 = -1, ItemOfferId2 = -1, ItemOfferId3 = -1, ItemOfferId5 = -1;
  std::vector<double> IOCXCoord, IOCYCoord;         // offer cells 1, 2, 3, 5 at entries 1..4
  std::vector<double> FrozenItem, FrozenItemImgID;  // by offer cell number 1..5
  double ChosenItem = -1, ChosenSlot = -1;
  double AllowChoose = 0;
  Id SelectItem = kNone;
  double SelectSlot = -1;
  double PostSellDel = 0;
  Id LastSold = kNone;

  // ---- what some descriptions show ----
  double RecentBoughtItem = -1;
  std::string RecentBoughtItemName;
  double RecentEatenFood = -1;         // last food whose effect ran, never a noodle
  std::string RecentEatenFoodDisp;     // name of the last food eaten, noodles included
  double RecentEatenFoodDispID = -1;   // its kind
  std::string RecentObtainedPerk;

  // ---- hover panel, written by the cursor ----
  Id DescTar = kNone;
  std::string DrawItemName, DrawTrigger, DrawDesc;
  double DrawDescX = -1, DrawDescY = -1, DrawType = -1, DrawTier = -1, DescAlp = 0;

  // Stagger counter of one event's listeners; 0 between events.
  double TrigTickUp = 0;

  // A kind id the catalogue holds (never -1).
  bool validKind(double kind) const;
  bool isCorrupted(double kind) const;
  bool isEvil(double kind) const;
  bool isPlaceholder(double kind) const;  // rows of the base class itself
  bool isMysteryBox(double kind) const;
  bool isFood(double kind) const;
  // Price of a row by the tier rule, -1 for a tier outside 0..2.
  double priceFor(double tier, double offset) const;

  // A launch and the jumble button wait for the shop's fade to rest at or below 0.
  bool shopFadeClear() const { return ShopFadeVal <= 0.00001; }

  void reflect(FieldVisitor& v) override;
};

}  // namespace glorp
