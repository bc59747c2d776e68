// Buying an offer by dragging it: the dragged offer, the free slots and merge boxes it may
// land on, and the drag sounds every drag shares.
#pragma once

#include <string>

#include "platform/entity.h"

namespace glorp {

class ItemOfferCell;

// An offer carried out of a shop, black-market or cafe cell.
class IOCDnd : public Entity {
  GLORP_ENTITY(IOCDnd, Entity)
 public:
  double IOCId = -1;       // the dragged kind
  double HeldPrice = 0;    // catalogue price, taken when the drag starts
  Id FromIOC = kNone;      // the cell it came from
  double FIOCX = 0, FIOCY = 0;  // that cell's home position
  Id MyIOCDndBacker = kNone;
  bool HitMerge = false;
  Id HitMergeBoxId = kNone;
  Id MyUpgrDescPrev = kNone;
  double IOCDndTime = 0;
  double BackerSineWave = 0;

  void onCreate() override;
  void onStep() override;
  void reflect(FieldVisitor& v) override;
};

// An empty open slot that accepts the dragged offer.
class ItemSlotOption : public Entity {
  GLORP_ENTITY(ItemSlotOption, Entity)
 public:
  double ITSLOPNum = -1;
  void reflect(FieldVisitor& v) override;
};

class SlotArrow : public Entity {
  GLORP_ENTITY(SlotArrow, Entity)
};

// A merge target over an owned item of the dragged kind.
class MergeBox : public Entity {
  GLORP_ENTITY(MergeBox, Entity)
};

class MergeArrow : public Entity {
  GLORP_ENTITY(MergeArrow, Entity)
};

// The pick-up of a held offer, run by the cell from the third held frame on while it is
// revealed and choosing is allowed: unfreezes it, records the choice, starts the drag and
// puts up the slot options and the one merge box. A second call changes nothing.
void pickUpOfferCell(ItemOfferCell& cell);

// The drag sound of a kind: item type (0 item, 1 food), mode (1 picking up, 0 putting
// down) and augment text.
void PlayDndSfx(double itemType, double mode, const std::string& augment);

}  // namespace glorp
