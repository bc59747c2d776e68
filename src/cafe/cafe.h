// The cafe inside the shop: its manager, present exactly while the cafe is open, its food
// offers on their plates, its reroll and back buttons, its title, the holder of what is
// left on the plates between visits of one shop, and the cafe's offer roll.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "shop/offer_cells.h"
#include "shop/shop_screen.h"

namespace glorp {

class ItemMGMTRecord;

inline constexpr int kCafeSlots = 3;
// Where the cafe's buttons, mouth and plates stand.
inline constexpr double kCafeBackdropX = 947, kCafeBackdropY = 676;
inline constexpr double kCafeBackX = 672, kCafeBackY = 337;
inline constexpr double kCafeTitleX = 956, kCafeTitleY = 361;
inline constexpr double kCafeMouthX = 954, kCafeMouthY = 544;
inline constexpr double kCafeRerollX = 930, kCafeRerollY = 846;
inline constexpr double kCafeRerollScale = 0.6;
inline constexpr double kCafeOddsX = 942, kCafeOddsY = 1009;
inline constexpr std::array<double, 4> kCafeSlotX = {0, 929, 792, 1065};
inline constexpr std::array<double, 4> kCafeSlotY = {0, 719, 854, 854};
// The cafe boxes challenge 0 offers in place of foods.
inline constexpr double kCafeBoxCommon = 64, kCafeBoxRare = 141, kCafeBoxUltra = 145;

class CafeMGMT : public Entity {
  GLORP_ENTITY(CafeMGMT, Entity)
 public:
  enum Timer : int { kAutoSave = 0 };

  // The shop's offers while its cells are parked, by cell number 1..5 (entry 4 unused).
  std::vector<double> GZItemCellBought, GZItemCellItem, GZItemCellFrozen, GZItemCellItemImgNum;
  std::vector<Id> DeActvItemSeqList;  // shop entities parked while the cafe is open
  double CafeItemOfferId1 = -1, CafeItemOfferId2 = -1, CafeItemOfferId3 = -1;
  double CafeChosenItem = -1, CafeChosenSlot = -1;
  std::vector<double> IOCXCoordCafe, IOCYCoordCafe;  // slots 1..3
  double RecentlyBoughtSlot = -1;
  bool rolledFresh = false;

  void onCreate() override;
  void onDestroy() override;
  void onTimer(int n) override;
  void onStep() override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;

  // The kind field of cafe slot 1..3 (nullptr outside).
  double* offerField(int slot);
  // The shop's offer state, taken from its live cells before they are parked.
  void copyShopOffers();
  // Parks the shop's screen, class by class.
  void parkShop();
  // Tears the cafe down: its buttons and mouth go, what is left is stored, the shop comes back.
  void close();
};

// A food on offer; the cursor reads it like the shop's cells.
class ItemOfferCellCafe : public ItemOfferCell {
  GLORP_ENTITY(ItemOfferCellCafe, ItemOfferCell)
 public:
  Id MyPlate = kNone;
  // A food that gives a perk adds the perk's note under its description.
  bool describe(Tooltip& out) const override;
  void onCreate() override;
  void onTimer(int n) override;
  void onStep() override;
  void onDraw() override;
  void onDestroy() override;
  void reflect(FieldVisitor& v) override;

 private:
  void reveal();
  void pickUp();
};

// The plate under a cafe offer: lit while its food is pointed at and nothing is carried.
class CafePlate : public Entity {
  GLORP_ENTITY(CafePlate, Entity)
 public:
  Id Cell = kNone;
  void onCreate() override;
  void onStep() override;
};

class CafeTxt : public Entity {
  GLORP_ENTITY(CafeTxt, Entity)
 public:
  void onCreate() override;
};

class CafeBackBtn : public Interactable {
  GLORP_ENTITY(CafeBackBtn, Interactable)
 public:
  void onCreate() override;
  void onStep() override;
};

class RerollBtnCafe : public Interactable {
  GLORP_ENTITY(RerollBtnCafe, Interactable)
 public:
  enum Timer : int { kPressed = 0 };
  double RerollLimit = 0;
  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;
  // Whether a press would reroll now.
  bool possible() const;
  void reroll();
};

// What was left on the plates, kept while the shop stays open (entries 1..3).
class StoreCafeIOC : public Entity {
  GLORP_ENTITY(StoreCafeIOC, Entity)
 public:
  std::vector<double> Store = std::vector<double>(4, -1);
  void onDraw() override {}
  void reflect(FieldVisitor& v) override;
};

// The cafe is open: its manager exists and the item manager says so.
bool cafeOpen();

// Counts a food just eaten and rebuilds the texts that show the count, with the growth
// cue where an effect just grew.
void CountFoodEaten();

// A base food whose permanent upgrade is on is offered in its upgraded form.
double PermaUpgrCafe(double kind);

// The cafe's draw lists, common, rare and ultra rare: every kind of the cafe pool once.
std::array<std::vector<int>, 3> cafeDrawLists(const ItemMGMTRecord& im);
// Three offers for slots 1..3 (the caller advances the seed first). An empty rarer list
// draws from the common one; with that empty too the slot stays -1.
std::array<double, 3> drawCafeOffers(const ShopDraw& draw);
// A new cell on cafe slot 1..3 holding `kind`, staggered or shown at once.
ItemOfferCellCafe* createCafeCell(int slot, double kind, bool staggered);
// The noodle's text: what it would replay at the level of `kind` (1 or 153).
std::string noodleDesc(double kind);

}  // namespace glorp
