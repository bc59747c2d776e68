#include "shop/shop_buttons.h"

#include "platform/world.h"
#include "shop/offer_cells.h"

namespace glorp {

GLORP_REGISTER(RerollBtn)
GLORP_REGISTER(FreezeItemBtn)
GLORP_REGISTER(FrozenItem)
GLORP_REGISTER(ExpandInvBtn)
GLORP_REGISTER(DoneBtn)

void RerollBtn::reflect(FieldVisitor& v) { v.field("RerollLimit", RerollLimit); }

void FreezeItemBtn::reflect(FieldVisitor& v) {
  v.field("AllowFreeze", AllowFreeze);
  v.field("StoreFIOCX", StoreFIOCX);
  v.field("StoreFIOCY", StoreFIOCY);
}

void FrozenItem::reflect(FieldVisitor& v) {
  v.field("CreateSound", CreateSound);
  v.field("KillSound", KillSound);
}

// Replaced by the buttons' own build.
void FreezeItemBtn::handOver(Id cell, double homeX, double homeY) {
  StoreFromIOC = cell;
  StoreFIOCX = homeX;
  StoreFIOCY = homeY;
  AllowFreeze = 1;
}
void freezeOfferCell(ItemOfferCell& cell, bool) { cell.OfferFrozen = 1; }
void unfreezeOfferCell(ItemOfferCell& cell) { cell.OfferFrozen = 0; }

}  // namespace glorp
