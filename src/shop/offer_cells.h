// Offer cells of the shop and the black market: what the cursor reads to describe an
// offer (the offered kind, its description and whether the cell is fully shown).
#pragma once

#include <string>

#include "core/cursor.h"

namespace glorp {

class ItemOfferCell : public Interactable {
  GLORP_ENTITY(ItemOfferCell, Interactable)
 public:
  double OfferHeldItem = -1;  // the offered item kind, -1 while empty
  std::string MyDesc;

  void reflect(FieldVisitor& v) override;
  // The offered kind's catalogue row and the cell's text, once the cell is fully shown.
  bool describe(Tooltip& out) const override;
};

class ItemOfferCellBM : public ItemOfferCell {
  GLORP_ENTITY(ItemOfferCellBM, ItemOfferCell)
};

}  // namespace glorp
