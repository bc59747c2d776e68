// The small entities shown over held items: lock markers over slots not yet bought, the
// plates under corrupted and evil items, the refusal mark, the slot light of a firing, the
// growth cue, the disabled mark, the countdown bar and the forced-firing beam.
#pragma once

#include "platform/entity.h"

namespace glorp {

// A lock over a slot not yet bought; the slot purchase removes it.
class LockedSlot : public Entity {
  GLORP_ENTITY(LockedSlot, Entity)
 public:
  void onCreate() override;
};

// The plate under a corrupted (frame 1) or evil item.
class ItemBacker : public Entity {
  GLORP_ENTITY(ItemBacker, Entity)
 public:
  enum Plate { Corrupted = 0, Evil = 1 };
  void onCreate() override;
  void showPlate(Plate p);
};

// The mark over a corrupted item that refused a forced token: only the newest shows; it
// fades after 20 frames and goes when a drag starts.
class ItemErr : public Entity {
  GLORP_ENTITY(ItemErr, Entity)
 public:
  void onCreate() override;
  // It fades once kHold has run out.
  enum Timer : int { kHold = 0 };
  void onStep() override;
};

// The light above a firing item's slot, for 4 frames.
class ItemLight : public Entity {
  GLORP_ENTITY(ItemLight, Entity)
 public:
  void onCreate() override;
  enum Timer : int { kGone = 0 };
  void onTimer(int n) override;
};

// The cue over an item whose description value rose, for 34 frames.
class ItemEffectUp : public Entity {
  GLORP_ENTITY(ItemEffectUp, Entity)
 public:
  void onCreate() override;
  void onStep() override;
  enum Timer : int { kGone = 0 };
  void onTimer(int n) override;
};

// The overlay over a disabled item, until the shot is settled.
class DisableItemMark : public Entity {
  GLORP_ENTITY(DisableItemMark, Entity)
 public:
  void onCreate() override;
};

// The countdown over a slot item until its timer event comes again.
class ItemChargeBar : public Entity {
  GLORP_ENTITY(ItemChargeBar, Entity)
 public:
  double ChargeTime = 30;
  Id ParentItem = kNone;
  // A full bar over (x, y), one depth above the item, running down over `frames`.
  static ItemChargeBar* make(const Entity& item, double x, double y, int frames);
  void onCreate() override;
  void onStep() override;
  // The bar shows what is left of kRunDown, and goes when it ends.
  enum Timer : int { kRunDown = 0 };
  void onTimer(int n) override;
  void reflect(FieldVisitor& v) override;
};

// The fading line from a forcing entity to the item it forced (yellow to green), or to an
// item that refused (yellow to red).
class ForceTrigBeamFX : public Entity {
  GLORP_ENTITY(ForceTrigBeamFX, Entity)
 public:
  double StartX = 0, StartY = 0, TarX = 0, TarY = 0;
  bool InvalidBeam = false;
  double BeamAlp = 1;
  void onStep() override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;
};

}  // namespace glorp
