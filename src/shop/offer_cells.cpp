#include "shop/offer_cells.h"

#include "items/item_mgmt.h"
#include "platform/world.h"

namespace glorp {

GLORP_REGISTER(ItemOfferCell)
GLORP_REGISTER(ItemOfferCellBM)

void ItemOfferCell::reflect(FieldVisitor& v) {
  v.field("ItemSlotNum", ItemSlotNum);
  v.field("OfferHeldItem", OfferHeldItem);
  v.field("IOCReveal", IOCReveal);
  v.field("IOCPrice", IOCPrice);
  v.field("OfferFrozen", OfferFrozen);
  v.field("HovItem", HovItem);
  v.field("MyDesc", MyDesc);
  v.field("IOCX", IOCX);
  v.field("IOCY", IOCY);
  v.field("framesPressed", framesPressed);
}

double ItemCellBought(double slot) {
  for (Entity* e : rt().all(ItemOfferCell::classInfo()))
    if (e->cls().is(ItemOfferCell::classInfo()) && e->as<ItemOfferCell>()->ItemSlotNum == slot)
      return -1;
  return 1;
}

bool ItemOfferCell::describe(Tooltip& out) const {
  const ItemMGMT* im = rt().first<ItemMGMT>();
  if (!im || alpha < 1) return false;
  describeItemKind(*im, OfferHeldItem, out);
  out.text = MyDesc;
  return true;
}

}  // namespace glorp
