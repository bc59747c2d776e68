// The hazard challenges: items that expire, misses that cost an item, and the explosive
// ball. Each is a modifier standing at the challenge icon's place for the whole run.
#pragma once

#include "modes/challenges.h"

namespace glorp {

class ItemParent;

// Every item blows up ExpirationRounds round advances after it came, with an alarm on the
// round before. Its draw puts an expiry badge on every held item.
class CH4Manager : public ChManagerPar {
  GLORP_ENTITY(CH4Manager, ChManagerPar)
 public:
  double ExpirationRounds = 15;
  double EDFlashAlp = 0;  // the flash over the badges, fading badge by badge

  // The flash shows while kFlash runs.
  enum Timer : int { kFlash = 0 };

  void onDraw() override;
  void reflect(FieldVisitor& v) override;

  // One item's part of a round advance, once its RoundsAlive has risen.
  void itemAged(ItemParent& item);
  // Where the badge of the item in `slot` stands: the slot's top right, or the pointer's
  // while the item is dragged.
  void badgePlace(int slot, const ItemParent& item, double& x, double& y) const;
};

// A settled shot short of the goal arms kMiss; it blows up the item of the lowest
// occupied slot and saves the run.
class CH6Manager : public ChManagerPar {
  GLORP_ENTITY(CH6Manager, ChManagerPar)
 public:
  enum Timer : int { kMiss = 0 };
  void onTimer(int n) override;
};

// The explosive ball: every launch lights a fuse; kTick ticks while a ball exists, kBlast
// blows up every ball, popping the pegs round it. Kinds 49 and 5 leave the pools and 25
// comes into the shop's; perks 6 and 26 leave the chest pool.
class CH7Manager : public ChManagerPar {
  GLORP_ENTITY(CH7Manager, ChManagerPar)
 public:
  enum Timer : int { kBlast = 0, kTick = 1 };
  void onCreate() override;
  void onTimer(int n) override;

  // The launch: the tick a second after it, the blast half a second later.
  void lightFuse();
  // What the blast does to one ball.
  void blowUp(Entity& ball);
};

// Creates the modifier of challenge 4, 6 or 7 at (x, y) on "GAME" (challenge 4's one depth
// behind "UnderCursor", so its badges stand over a dragged item); nullptr for any other.
Entity* CreateHazardManager(int mode, double x, double y);

// The blast's reach round a ball.
inline constexpr double kBlastRadius = 200;

}  // namespace glorp
