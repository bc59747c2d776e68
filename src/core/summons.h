// Summons and projectiles.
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

// Creates the summons of the kind (1..19) at their spawn places, each counted as it is
// made; a kind whose condition fails, or any other number, makes nothing. The caller is the
// firing item or enchantment.
void SummonEntity(int kind, Entity* caller);

}  // namespace glorp
