// The item manager: the seven slots, the shop-sequence flags and the tooltip fields the
// cursor writes. The catalogue rows are indexed by item kind 0..183.
#pragma once

#include <string>
#include <vector>

#include "platform/entity.h"

namespace glorp {

inline constexpr int kItemSlots = 7;

struct Tooltip;

class ItemMGMT : public Entity {
  GLORP_ENTITY(ItemMGMT, Entity)
 public:
  // Slots 1..7 (entry 0 unused).
  std::vector<double> Item;    // kind, -1 empty
  std::vector<Id> ItemInst;    // item entity, -1 empty
  std::vector<Id> RemItem;     // the items held at launch
  std::vector<Id> TempMutate;  // item hidden behind a temporary stand-in, -1 none
  std::vector<double> ItemX, ItemY;

  // Shop sequences.
  double InItemSeq = 0;
  double InBMSeq = 0;
  double InCafeSeq = 0;
  double CafeDoorSliderDep = 0;
  double ShopFadeVal = 0;

  // Tooltip of the hovered item, written by the cursor.
  Id DescTar = kNone;
  std::string DrawItemName, DrawTrigger, DrawDesc;
  double DrawDescX = -1, DrawDescY = -1, DrawType = 0, DrawTier = 0, DescAlp = 0;

  Id SelectItem = kNone;
  double SelectSlot = -1;
  double PostSellDel = 0;
  double TrigTickUp = 0;

  // Catalogue rows by kind.
  std::vector<std::string> ItemID, ItemTrigText, ItemAugment;
  std::vector<double> ItemType, ItemTier;

  void onCreate() override;
  void onDraw() override {}
  void reflect(FieldVisitor& v) override;
};

// The catalogue's name, trigger text, type and tier (none read as common) of an item kind;
// empty texts for a kind the catalogue lacks. Held items and offer cells describe with it.
void describeItemKind(const ItemMGMT& im, double kind, Tooltip& out);

}  // namespace glorp
