// The shop's buttons: reroll, freeze (with the ice over a frozen offer), extra slots and done.
#pragma once

#include "core/cursor.h"

namespace glorp {

class ItemOfferCell;

class RerollBtn : public Interactable {
  GLORP_ENTITY(RerollBtn, Interactable)
 public:
  double RerollLimit = 0;
  void reflect(FieldVisitor& v) override;
};

class FreezeItemBtn : public Interactable {
  GLORP_ENTITY(FreezeItemBtn, Interactable)
 public:
  double AllowFreeze = 0;
  Id StoreFromIOC = kNone;
  double StoreFIOCX = 0, StoreFIOCY = 0;
  void reflect(FieldVisitor& v) override;
  // A dragged offer just released hands its cell over; it lapses after 2 frames.
  void handOver(Id cell, double homeX, double homeY);
};

// The ice over a frozen offer.
class FrozenItem : public Entity {
  GLORP_ENTITY(FrozenItem, Entity)
 public:
  double CreateSound = 0, KillSound = 0;
  void reflect(FieldVisitor& v) override;
};

// Freezes the cell under a new ice overlay; `byPlayer` plays the freeze sound and sets
// FreezeCharge (a returning frozen offer is frozen again silently).
void freezeOfferCell(ItemOfferCell& cell, bool byPlayer);
// A pick-up unfreezes: the overlay goes with its sound and FreezeCharge returns to 0.
void unfreezeOfferCell(ItemOfferCell& cell);

class ExpandInvBtn : public Interactable {
  GLORP_ENTITY(ExpandInvBtn, Interactable)
};

// Closes the shop and gives the board back (shop_close.cpp).
class DoneBtn : public Interactable {
  GLORP_ENTITY(DoneBtn, Interactable)
 public:
  enum Timer : int { kFadeOut = 0 };  // after the press: fade, then go
  void onCreate() override;
  void onStep() override;
  void onTimer(int n) override;
  void onDraw() override;
  // The ten closing steps.
  void closeShop();
};

}  // namespace glorp
