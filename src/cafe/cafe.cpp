#include "cafe/cafe.h"

#include "core/item_mgmt.h"
#include "platform/world.h"

namespace glorp {

GLORP_REGISTER(CafeMGMT)
GLORP_REGISTER(ItemOfferCellCafe)

bool cafeOpen() {
  const ItemMGMT* im = rt().first<ItemMGMT>();
  return rt().exists<CafeMGMT>() && im && im->InCafeSeq != 0;
}

}  // namespace glorp
