// Challenge and trial-level modifiers. One stands in a run, kept in the run controller's
// ChManager; some edit the perk table when they are made, the rest are tested for where
// their rules apply.
#pragma once

#include "platform/entity.h"

namespace glorp {

// The base every challenge and trial-level modifier shares.
class ChManagerPar : public Entity {
  GLORP_ENTITY(ChManagerPar, Entity)
 public:
  void onDraw() override {}
};

// Shop offers become mystery boxes; the jelly (129) leaves the cafe's pool.
class CH0Manager : public ChManagerPar {
  GLORP_ENTITY(CH0Manager, ChManagerPar)
 public:
  void onCreate() override;
};

// No rerolls; the pickle rat, the chip and the starfruit leave the pools. FreeJumble is set
// once the aiming phase's jumbles are spent.
class CH1Manager : public ChManagerPar {
  GLORP_ENTITY(CH1Manager, ChManagerPar)
 public:
  double FreeJumble = 0;
  void onCreate() override;
  void reflect(FieldVisitor& v) override;
};

// Money capped at 10 and every price above 10 lowered to 10; perk 14 leaves the chest pool.
class CH2Manager : public ChManagerPar {
  GLORP_ENTITY(CH2Manager, ChManagerPar)
 public:
  void onCreate() override;
};

// Item and perk odds 1000, 0, 0; every rare and ultra-rare item and perk out of the pools,
// four foods out of the cafe's; tested for where chest draws are made.
class CH3Manager : public ChManagerPar {
  GLORP_ENTITY(CH3Manager, ChManagerPar)
 public:
  void onCreate() override;
};

// The chip leaves the cafe's pool and the broken chip comes in. UpOneLife is 1 once the
// round's one extra life has been given.
class CH5Manager : public ChManagerPar {
  GLORP_ENTITY(CH5Manager, ChManagerPar)
 public:
  double UpOneLife = 0;
  void onCreate() override;
  void reflect(FieldVisitor& v) override;
};

// Challenges 4, 6 and 7 are in modes/ch_hazards.h.

// Kind 54 leaves the item pools. Tested for: perk choices are refused.
class CH8Manager : public ChManagerPar {
  GLORP_ENTITY(CH8Manager, ChManagerPar)
 public:
  void onCreate() override;
};

// The trial levels' modifiers, one per level (trial ids 0..4). Only level 2 edits a table:
// perk 12 leaves the chest pool.
class CH10_1Manager : public ChManagerPar {
  GLORP_ENTITY(CH10_1Manager, ChManagerPar)
};
class CH10_2Manager : public ChManagerPar {
  GLORP_ENTITY(CH10_2Manager, ChManagerPar)
 public:
  void onCreate() override;
};
class CH10_3Manager : public ChManagerPar {
  GLORP_ENTITY(CH10_3Manager, ChManagerPar)
};
class CH10_4Manager : public ChManagerPar {
  GLORP_ENTITY(CH10_4Manager, ChManagerPar)
};
class CH10_5Manager : public ChManagerPar {
  GLORP_ENTITY(CH10_5Manager, ChManagerPar)
};

}  // namespace glorp
