// The cafe inside the shop: its manager, present exactly while the cafe is open, and its
// offer cell.
#pragma once

#include <vector>

#include "shop/offer_cells.h"

namespace glorp {

class CafeMGMT : public Entity {
  GLORP_ENTITY(CafeMGMT, Entity)
 public:
  std::vector<Id> DeActvItemSeqList;  // shop entities parked while the cafe is open
  // Kind offered on each of the three plates, -1 once eaten.
  double CafeItemOfferId1 = -1, CafeItemOfferId2 = -1, CafeItemOfferId3 = -1;
  // Where the plates stand, entries 1..3.
  std::vector<double> IOCXCoordCafe{0, 929, 792, 1065}, IOCYCoordCafe{0, 719, 854, 854};
  double RecentlyBoughtSlot = -1;  // plate of the food last paid for at the mouth

  // The offer field of plate 1..3, nullptr for any other number.
  double* offerOfSlot(int slot);

  void onDraw() override {}
  void reflect(FieldVisitor& v) override;
};

// A food on offer; the cursor reads it like the shop's cells.
class ItemOfferCellCafe : public ItemOfferCell {
  GLORP_ENTITY(ItemOfferCellCafe, ItemOfferCell)
};

// The cafe is open: its manager exists and the item manager says so.
bool cafeOpen();

// Counts a food just eaten and rebuilds the texts that show the count, with the growth
// cue where an effect just grew.
void CountFoodEaten();

}  // namespace glorp
