// Dragging an owned item between the slots, and an offer out of its cell.
#pragma once

#include "platform/entity.h"

namespace glorp {

// The drag of an owned item. The cursor creates it with the item and its slot and
// advances DndTime; it ends in the first update after SelectI falls back to -1, and the
// item then lands in the slot it was dropped on, or goes back to its own.
class DndMGMT : public Entity {
  GLORP_ENTITY(DndMGMT, Entity)
 public:
  Id StoreSelI = kNone;
  double OldSlot = -1;
  double DndTime = 0;

  void onCreate() override;
  void onStep() override;
  void onDestroy() override;
  void onDraw() override {}
  void reflect(FieldVisitor& v) override;

  // The slot 1..ValidSlots whose place is within reach of (x, y), or -1.
  static int slotAt(double x, double y);
};

// An offer carried out of a shop, black-market or cafe cell. It rides on the cursor until
// the press is let go.
class IOCDnd : public Entity {
  GLORP_ENTITY(IOCDnd, Entity)
 public:
  Id FromCell = kNone;
  double OfferHeldItem = -1;

  void onCreate() override;
  void onStep() override;
  void reflect(FieldVisitor& v) override;
};

}  // namespace glorp
