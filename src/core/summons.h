// The bases of summons and projectiles, which the board counts and waits for, and the
// insulation summon the ball pops; the summons themselves are the item effects'.
#pragma once

#include "platform/entity.h"

namespace glorp {

// Base of every summoned board entity; each one counts toward the summon counters.
class ParSmn : public Entity {
  GLORP_ENTITY(ParSmn, Entity)
 public:
  void onCreate() override;
};

// Base of projectiles; a shot is not settled while one flies.
class ParProjectile : public Entity {
  GLORP_ENTITY(ParProjectile, Entity)
};

// The insulation summon: popped when the launched ball dies.
class Smn_Insulation : public ParSmn {
  GLORP_ENTITY(Smn_Insulation, ParSmn)
 public:
  bool InsulationPopped = false;
  void reflect(FieldVisitor& v) override;
};

}  // namespace glorp
