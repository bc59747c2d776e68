#include "cafe/cafe.h"

#include "core/lvl_mgmt.h"
#include "items/item_descriptions.h"
#include "items/item_mgmt.h"
#include "platform/world.h"

namespace glorp {

GLORP_REGISTER(CafeMGMT)
GLORP_REGISTER(ItemOfferCellCafe)

double* CafeMGMT::offerOfSlot(int slot) {
  switch (slot) {
    case 1:
      return &CafeItemOfferId1;
    case 2:
      return &CafeItemOfferId2;
    case 3:
      return &CafeItemOfferId3;
    default:
      return nullptr;
  }
}

void CafeMGMT::reflect(FieldVisitor& v) {
  Entity::reflect(v);
  v.field("CafeItemOfferId1", CafeItemOfferId1);
  v.field("CafeItemOfferId2", CafeItemOfferId2);
  v.field("CafeItemOfferId3", CafeItemOfferId3);
  v.field("IOCXCoordCafe", IOCXCoordCafe);
  v.field("IOCYCoordCafe", IOCYCoordCafe);
  v.field("RecentlyBoughtSlot", RecentlyBoughtSlot);
}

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
