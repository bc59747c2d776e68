#include "shop/offer_cells.h"

#include "items/item_mgmt.h"
#include "platform/world.h"

namespace glorp {

GLORP_REGISTER(ItemOfferCell)
GLORP_REGISTER(ItemOfferCellBM)

void ItemOfferCell::reflect(FieldVisitor& v) {
  v.field("OfferHeldItem", OfferHeldItem);
  v.field("MyDesc", MyDesc);
}

bool ItemOfferCell::describe(Tooltip& out) const {
  const ItemMGMT* im = rt().first<ItemMGMT>();
  if (!im || alpha < 1) return false;
  describeItemKind(*im, OfferHeldItem, out);
  out.text = MyDesc;
  return true;
}

}  // namespace glorp
