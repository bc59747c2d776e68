// Challenge and trial-level modifiers. One stands in a run, kept in the run controller's
// ChManager; its creation edits this run's tables, the rest of its rules are tested for
// where they apply. It is also the challenge's icon on the board: hovering a challenge's
// icon shows its name and description.
#pragma once

#include <string>

#include "core/cursor.h"

namespace glorp {

// The base every challenge and trial-level modifier shares: the icon, and for the ten
// challenges the tooltip it feeds while hovered.
class ChManagerPar : public Interactable {
  GLORP_ENTITY(ChManagerPar, Interactable)
 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  // The icon's frame, read off the class: the challenge id 0..9, 10..14 for the trial
  // levels, -1 for anything else.
  int iconFrame() const;
};

// Every offer becomes a mystery box; the jelly (129) leaves every pool.
class CH0Manager : public ChManagerPar {
  GLORP_ENTITY(CH0Manager, ChManagerPar)
 public:
  void onCreate() override;
};

// No rerolls; the pickle rat, the chip and the starfruit leave the pools. FreeJumble is set
// once the jumble's charges are spent, and from then on every jumble button is switched off.
class CH1Manager : public ChManagerPar {
  GLORP_ENTITY(CH1Manager, ChManagerPar)
 public:
  double FreeJumble = 0;
  void onCreate() override;
  void onStep() override;
  void reflect(FieldVisitor& v) override;
};

// Money capped at 10 and every price above 10 lowered to 10; perk 14 leaves the chest pool.
class CH2Manager : public ChManagerPar {
  GLORP_ENTITY(CH2Manager, ChManagerPar)
 public:
  void onCreate() override;
};

// Item and perk odds 1000, 0, 0; every rare and ultra-rare item and perk out of the pools,
// and four foods; tested for where chest and capsule draws are made.
class CH3Manager : public ChManagerPar {
  GLORP_ENTITY(CH3Manager, ChManagerPar)
 public:
  void onCreate() override;
};

// The chip leaves the pools and the broken chip joins the cafe's. UpOneLife is true once a
// restock of the current shot has been judged for its one life.
class CH5Manager : public ChManagerPar {
  GLORP_ENTITY(CH5Manager, ChManagerPar)
 public:
  bool UpOneLife = false;
  void onCreate() override;
  void reflect(FieldVisitor& v) override;
};

// Challenges 4, 6 and 7 are in modes/ch_hazards.h.

// Seven kinds leave the pools. Tested for: perk choices are refused, capsules give items,
// the claw machine's capsule odds.
class CH8Manager : public ChManagerPar {
  GLORP_ENTITY(CH8Manager, ChManagerPar)
 public:
  void onCreate() override;
};

// Asbestos (43) leaves the pools. Tested for by the launcher: with two or more items held,
// every item is disabled at each launch.
class CH9Manager : public ChManagerPar {
  GLORP_ENTITY(CH9Manager, ChManagerPar)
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

// The tooltip of a hovered challenge icon: fades in while it has a target, out without
// one, and is removed once gone. Drawn in screen space, never over the pause menu.
class ChallengeDesc : public Entity {
  GLORP_ENTITY(ChallengeDesc, Entity)
 public:
  Id ChTarDesc = kNone;
  std::string DrawChName, DrawChDesc;
  double DrawDescX = -1, DrawDescY = -1;
  double ChDescAlp = 0;
  void onStep() override;
  void onDraw() override {}
  void onDrawGui() override;
  void reflect(FieldVisitor& v) override;
};

}  // namespace glorp
