#include "shop/shop_screen.h"

#include "platform/world.h"
#include "shop/offer_cells.h"

namespace glorp {

GLORP_REGISTER(ShopSeqBG)
GLORP_REGISTER(GlorpMartTxt)
GLORP_REGISTER(LabelExpand)
GLORP_REGISTER(LabelItem)
GLORP_REGISTER(RarityOddsBox)

// Replaced by the shop's opening.
std::array<double, 4> drawShopOffers() { return {-1, -1, -1, -1}; }

ItemOfferCell& createOfferCell(int cell, double kind, bool staggered) {
  auto* c = rt().create<ItemOfferCell>(0, 0, "Prompts");
  c->ItemSlotNum = cell;
  c->OfferHeldItem = kind;
  c->IOCReveal = staggered ? 1 : 0;
  return *c;
}

}  // namespace glorp
