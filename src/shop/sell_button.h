// Selling an owned item on the board's sell button, and what an item kind sells for.
#pragma once

#include "core/cursor.h"

namespace glorp {

class ItemMGMTRecord;

class SellItemBtn : public Interactable {
  GLORP_ENTITY(SellItemBtn, Interactable)
 public:
  double SellVal = -1;
  Id lastSelectI = kNone;
  double fadingSpeed = 0.1;
  void reflect(FieldVisitor& v) override;
};

// Coins an item of `kind` sells for: half of base price plus offset, halves to even,
// doubled when upgraded, at least 3; nothing under supervisor 9.
int SellValue(const ItemMGMTRecord& im, double kind);

}  // namespace glorp
