// The shop's buttons: reroll, freeze (with the ice over a frozen offer), extra slots and done.
#pragma once

#include "core/cursor.h"

namespace glorp {

class ItemOfferCell;

class RerollBtn : public Interactable {
  GLORP_ENTITY(RerollBtn, Interactable)
 public:
  enum Timer : int { kCooldown = 0 };
  // Picture frames: the budget (one, two, three or more), hover, pressed, refused.
  enum Frame : int { kOne = 0, kTwo = 1, kMany = 2, kHover = 3, kPressed = 4, kRefused = 5 };
  double RerollLimit = 0;
  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;
  // Replaces every offer that is not frozen by a new roll.
  void reroll();
};

class FreezeItemBtn : public Interactable {
  GLORP_ENTITY(FreezeItemBtn, Interactable)
 public:
  enum Timer : int { kHandOver = 0 };
  double AllowFreeze = 0;
  Id StoreFromIOC = kNone;
  double StoreFIOCX = 0, StoreFIOCY = 0;
  void onCreate() override;
  void onDestroy() override;
  void onBeginStep() override;
  void onStep() override;
  void onEndStep() override;
  void onTimer(int n) override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;
  // A dragged offer just released hands its cell over; it lapses after 2 frames.
  void handOver(Id cell, double homeX, double homeY);

 private:
  bool dragAtStart_ = false;   // an offer was being dragged when this frame began
  bool awaitHandOver_ = false;  // a drag ended over the button; its hand-over may come late
  bool pointerOver() const;
  void tryFreeze();
};

// The ice over a frozen offer.
class FrozenItem : public Entity {
  GLORP_ENTITY(FrozenItem, Entity)
 public:
  enum Timer : int { kFrost = 0, kSettle = 1 };
  double CreateSound = 0, KillSound = 0;
  void onCreate() override;
  void onDestroy() override;
  void onTimer(int n) override;
  void reflect(FieldVisitor& v) override;
};

// Freezes the cell under a new ice overlay at its home position; `byPlayer` plays the
// freeze sound, sets FreezeCharge and autosaves (a returning frozen offer is frozen again
// silently).
void freezeOfferCell(ItemOfferCell& cell, bool byPlayer);
// A pick-up unfreezes: the animation runs again and the overlay goes with its sound, so
// FreezeCharge returns to 0 (the pick-up bursts the frost and autosaves).
void unfreezeOfferCell(ItemOfferCell& cell);

// Ice forming or breaking over an offer.
SoundId freezeSound();

class ExpandInvBtn : public Interactable {
  GLORP_ENTITY(ExpandInvBtn, Interactable)
 public:
  enum Frame : int { kIdle = 0, kHover = 1, kSoldOut = 2 };
  void onCreate() override;
  void onStep() override;
  void onDraw() override;

 private:
  void buySlot();
  void refuse();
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

// A done button's face with its label, the shop's and the black market's alike.
void DrawDoneButton(const Entity& btn);

}  // namespace glorp
