// The goal of each new round, computed from the board after the winning shot's restocks
// and merges: the board's value times a factor that grows with the shop screens passed.
#pragma once

#include "platform/entity.h"

namespace glorp {

// Computes the goal of the current round one frame after its creation, marks the goal as
// known, autosaves the run and goes.
class RGCalc : public Entity {
  GLORP_ENTITY(RGCalc, Entity)
 public:
  enum Timer : int { kCalc = 0 };
  void onCreate() override;
  void onTimer(int n) override;
  void onDraw() override {}
};

// The goal of round r for a board worth `boardValue` with `shopsHit` shop screens passed,
// before any supervisor factor; `stepMult` is the steep factor of that round.
double goalFactorGoal(double boardValue, double shopsHit, double round, double stepMult);

}  // namespace glorp
