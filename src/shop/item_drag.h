// Dragging an owned item between the slots: moved, swapped, merged, or sold.
#pragma once

#include <utility>
#include <vector>

#include "platform/entity.h"
#include "platform/sprite.h"

namespace glorp {

// The drag of an owned item. The cursor creates it with the item and its slot and
// advances DndTime; it ends in the first update after SelectI falls back to -1, and its
// removal (also by a closing venue) is the drop.
class DndMGMT : public Entity {
  GLORP_ENTITY(DndMGMT, Entity)
 public:
  enum Timer : int { kMergeBoxes = 0, kPickUpSound = 1 };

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
  void onTimer(int n) override;
  void onStep() override;
  void onDestroy() override;
  void onDraw() override {}
  void reflect(FieldVisitor& v) override;

  // The right edge of the band of open slots for a number of extra slots bought.
  static double bandRight(double factoryLevel);
  // Whether (x, y) lies in the band of open slots now.
  static bool inBand(double x, double y);
  // The merge boxes this drag made, each with the slot of the item under it.
  const std::vector<std::pair<Id, int>>& mergeBoxes() const { return boxes_; }

 private:
  void makeMergeBoxes();
  void hoverMerge(double x, double y);
  void removePreviews();
  void showHighlight();
  bool merge();
  bool move();
  // The slot of the drop target nearest (x, y); of two equally near the lower one.
  int nearestTarget(double x, double y) const;

  std::vector<std::pair<Id, int>> boxes_;
};

// An owned item rides on the pointer: picked up, or its drag not yet dropped. A press
// carrying one works nothing else it passes over.
bool ownedItemCarried();

// A slot that accepts the dragged owned item; it only marks the slot.
class TempSlot : public Entity {
  GLORP_ENTITY(TempSlot, Entity)
 public:
  double TS_Slot = -1;
  void onCreate() override;
  void onDraw() override {}
  void reflect(FieldVisitor& v) override;
};

// The highlight on the slot the dragged item would go to: white, just under the cursor,
// hidden while that slot is the item's own.
class SlotSel : public Entity {
  GLORP_ENTITY(SlotSel, Entity)
 public:
  double SelSlot = -1;
  void onCreate() override;
  void reflect(FieldVisitor& v) override;
};

namespace shop_spr {
SpriteId slotHighlight();
}  // namespace shop_spr

}  // namespace glorp
