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

  void onDraw() override {}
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
