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

// Perk 14 leaves the chest pool.
class CH2Manager : public ChManagerPar {
  GLORP_ENTITY(CH2Manager, ChManagerPar)
 public:
  void onCreate() override;
};

// Perk odds 1000, 0, 0 and every rare and ultra-rare perk out of the chest pool; tested for
// where chest draws are made.
class CH3Manager : public ChManagerPar {
  GLORP_ENTITY(CH3Manager, ChManagerPar)
 public:
  void onCreate() override;
};

// Perks 6 and 26 leave the chest pool; tested for by the mystery-box perk; the launch arms
// its timers 0 and 1.
class CH7Manager : public ChManagerPar {
  GLORP_ENTITY(CH7Manager, ChManagerPar)
 public:
  void onCreate() override;
};

// Tested for: perk choices are refused.
class CH8Manager : public ChManagerPar {
  GLORP_ENTITY(CH8Manager, ChManagerPar)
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
