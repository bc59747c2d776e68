// The waiter that holds a shot's settlement back until nothing is pending. Whoever ends a
// shot creates it, on layer "GAME" with its timer 1 armed for 12 frames, when none exists.
#pragma once

#include "core/round_flow.h"
#include "platform/entity.h"

namespace glorp {

class LvlMGMT;

class LvlPrep : public Entity {
  GLORP_ENTITY(LvlPrep, Entity)
 public:
  bool AbortDelay = false;
  double VerTime = 12;

  void onTimer(int n) override;
  void onDraw() override {}
  void reflect(FieldVisitor& v) override;

 private:
  void check();
  void settle();
};

// Anything of the shot still to come: a queued item, perk or enchantment firing, or a
// summon, projectile or ball on the board.
bool ShotPending();

// A shot whose board room ends before it settles: the room takes its balls, waiter and
// abort button without their destruction handlers, so its flags, clock and timed events
// are dropped here. It scores nothing.
void AbandonShot(LvlMGMT& l);

}  // namespace glorp
