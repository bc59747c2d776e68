// The waiter that holds a shot's settlement back until nothing is pending. Whoever ends a
// shot creates it, on layer "GAME" with its kCheck armed for 12 frames, when none exists.
#pragma once

#include "platform/entity.h"

namespace glorp {

class LvlMGMT;

class LvlPrep : public Entity {
  GLORP_ENTITY(LvlPrep, Entity)
 public:
  bool AbortDelay = false;
  double VerTime = 12;

  // 1 looks whether the shot has settled, 3 follows a forced end, 2 settles the round.
  enum Timer : int { kCheck = 1, kSettle = 2, kAbort = 3 };
  void onTimer(int n) override;
  void onDraw() override {}
  void reflect(FieldVisitor& v) override;

 private:
  void check();
  void settle();
};

// Ends the shot: unless a settlement is already waiting, marks PrepDelay and starts the
// waiter that settles the shot once nothing of it is pending. The board calls it through
// its seam.
void AwaitShotSettlement();

// Anything of the shot still to come: a queued item, perk or enchantment firing, or a
// summon, projectile or ball on the board.
bool ShotPending();

// A shot whose board room ends before it settles: the room takes its balls, waiter and
// abort button without their destruction handlers, so its flags, clock and timed events
// are dropped here. It scores nothing.
void AbandonShot(LvlMGMT& l);

}  // namespace glorp
