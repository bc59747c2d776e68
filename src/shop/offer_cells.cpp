#include "shop/offer_cells.h"

namespace glorp {

GLORP_REGISTER(ItemOfferCell)
GLORP_REGISTER(ItemOfferCellBM)

void ItemOfferCell::reflect(FieldVisitor& v) {
  v.field("OfferHeldItem", OfferHeldItem);
  v.field("MyDesc", MyDesc);
}

}  // namespace glorp
