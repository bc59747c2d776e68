// Dragging an owned item between the slots: moved, swapped, merged, or sold.
#pragma once

#include "platform/entity.h"

namespace glorp {

// The drag of an owned item. The cursor creates it with the item and its slot and
// advances DndTime; it ends in the first update after SelectI falls back to -1.
class DndMGMT : public Entity {
  GLORP_ENTITY(DndMGMT, Entity)
 public:
  Id StoreSelI = kNone;
  double OldSlot = -1;
  double DndTime = 0;
  bool InRange = false;
  double ProxSlot = -1;
  bool HitMerge = false;
  Id HitMergeBoxId = kNone;
  Id MyUpgrDescPrev = kNone;
  bool MadeChange = false;

  void onCreate() override;
  void onStep() override;
  void onDestroy() override;
  void onDraw() override {}
  void reflect(FieldVisitor& v) override;

  // The slot 1..ValidSlots whose place is within reach of (x, y), or -1.
  static int slotAt(double x, double y);
};

// A slot that accepts the dragged owned item.
class TempSlot : public Entity {
  GLORP_ENTITY(TempSlot, Entity)
 public:
  double TS_Slot = -1;
  void reflect(FieldVisitor& v) override;
};

// The highlight on the slot the dragged item would go to.
class SlotSel : public Entity {
  GLORP_ENTITY(SlotSel, Entity)
};

}  // namespace glorp
