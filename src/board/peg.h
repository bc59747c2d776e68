// Pegs and walls: everything a ball can strike. A hit scores at once; three frames later
// the peg makes way for a temporary peg one rung lower, and a peg of value 1 dies and stays
// dead (hidden, not solid) until the shot is settled. Nothing here changes the board model.
#pragma once

#include <string>
#include <vector>

#include "board/restock.h"
#include "platform/entity.h"

namespace glorp {

// What hit a peg: "Glorp", "Eggsac", "Summon", "Explosion", "Shock", "Confetti", or the
// empty text for an effect without a kind.
using HitSource = std::string;

class AnyPeg : public Entity {
  GLORP_ENTITY(AnyPeg, Entity)
 public:
  double MyPegID = 0;  // rung 1..111; 0 is a wall
  bool PegDead = false;

  void onCreate() override;
  void reflect(FieldVisitor& v) override;
};

class ParPeg : public AnyPeg {
  GLORP_ENTITY(ParPeg, AnyPeg)
 public:
  double PegNum = 0;
  double PegCoordX = 0, PegCoordY = 0;
  bool Fired = false;
  bool FiredAnim = false;
  double ImTemporary = 0;
  bool FallingAnim = false;
  Id MyFakPg = kNone;
  Id MyEnchInst = kNone;
  std::vector<HitSource> PopQueue;
  Id MyNumberObj = kNone;

  // 0 ends the hit look, 2 steps the peg down a rung, 3 gives back the plain sprite after a
  // flash, 5 starts the fall-in, 6 pops the next waiting hit, 7 checks for a cleared board.
  enum Timer : int {
    kHitAnimEnd = 0,
    kStepDown = 2,
    kFlashEnd = 3,
    kFallIn = 5,
    kPopQueued = 6,
    kClearCheck = 7
  };

  void onCreate() override;
  void onTimer(int n) override;
  void reflect(FieldVisitor& v) override;

  // The grid cell this peg stands on (active cells only), or nullptr.
  class GridCell* cell() const;

 private:
  void stepDown();
  void fallIn();
};

class Peg : public ParPeg {
  GLORP_ENTITY(Peg, ParPeg)
 public:
  void onStep() override;
};

class ParWall : public AnyPeg {
  GLORP_ENTITY(ParWall, AnyPeg)
 public:
  void onCreate() override;
};

// The strip below the board; a ball that touches it dies.
class KillZone : public Entity {
  GLORP_ENTITY(KillZone, Entity)
 public:
  void onCreate() override;
};

// Board-clear check: run 4 frames after a peg dies, by that peg and by the run controller.
// Counts a cleared board once per shot however many checks find it.
void BoardClearCheck();

// Removes the peg's number overlay, if it still exists.
void removePegNumber(ParPeg& p);

}  // namespace glorp
