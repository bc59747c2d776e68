// The shop's screen around its offers, and the one offer roll the opening and the reroll use.
#pragma once

#include <array>

#include "platform/entity.h"

namespace glorp {

class ItemOfferCell;

class ShopSeqBG : public Entity {
  GLORP_ENTITY(ShopSeqBG, Entity)
};
class GlorpMartTxt : public Entity {
  GLORP_ENTITY(GlorpMartTxt, Entity)
};
class LabelExpand : public Entity {
  GLORP_ENTITY(LabelExpand, Entity)
};
class LabelItem : public Entity {
  GLORP_ENTITY(LabelItem, Entity)
};
class RarityOddsBox : public Entity {
  GLORP_ENTITY(RarityOddsBox, Entity)
};

// Offer cell numbers in roll order, and the index of each in IOCXCoord/IOCYCoord.
inline constexpr std::array<int, 4> kOfferCells = {1, 2, 3, 5};

// R1 to R6 for the four cells in order 1, 2, 3, 5 (the caller advances the seed first).
std::array<double, 4> drawShopOffers();
// Creates the offer cell `cell` (1, 2, 3 or 5) at its home position holding `kind`;
// `staggered` reveals it in turn, otherwise at once.
ItemOfferCell& createOfferCell(int cell, double kind, bool staggered);

}  // namespace glorp
