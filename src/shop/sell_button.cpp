#include "shop/sell_button.h"

#include "platform/world.h"

namespace glorp {

GLORP_REGISTER(SellItemBtn)

void SellItemBtn::reflect(FieldVisitor& v) {
  v.field("SellVal", SellVal);
  v.field("fadingSpeed", fadingSpeed);
}

// Replaced by the sale's own build.
int SellValue(const ItemMGMTRecord&, double) { return 3; }

}  // namespace glorp
