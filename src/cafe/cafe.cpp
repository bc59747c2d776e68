#include "cafe/cafe.h"

#include "core/lvl_mgmt.h"
#include "items/item_descriptions.h"
#include "items/item_mgmt.h"
#include "platform/world.h"

namespace glorp {

GLORP_REGISTER(CafeMGMT)
GLORP_REGISTER(ItemOfferCellCafe)

bool cafeOpen() {
  const ItemMGMT* im = rt().first<ItemMGMT>();
  return rt().exists<CafeMGMT>() && im && im->InCafeSeq != 0;
}

void CountFoodEaten() {
  LvlMGMT* l = lvl();
  if (!l) return;
  l->CounterFoodsEaten += 1;
  UpdateDesc(DescKeyFoodsEaten, true);
}

}  // namespace glorp
