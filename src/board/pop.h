// Popping and the peg operations every effect uses. All of them are for the rest of the
// shot: settling the shot brings the board back from its model.
#pragma once

#include "board/peg.h"
#include "platform/entity.h"

namespace glorp {

// The one way a hit takes effect. fromQueue is 1 when a peg replays a hit it queued while
// it waited for its step down. Nothing happens while no ball is in play.
void PopPeg(ParPeg* peg, const HitSource& source, int fromQueue = 0);
void PopPeg(Id peg, const HitSource& source, int fromQueue = 0);

// Replaces the peg by one of another rung: mode 1 for the rest of the shot, mode 0 for good.
void SpawnPeg(int mode, ParPeg* peg, int newRung);

// One rung up, two rungs up, one rung down; each on a live peg only.
void DoublePeg(ParPeg* peg);
void DoubleDoublePeg(ParPeg* peg);
void HalvePeg(ParPeg* peg);

class LvlMGMT;
// One more pop on the ten cycle counters ("PegPop" .. "30Popped"), and one more halving on
// the six halving counters ("PegHalved" .. "PegHalve10"); nothing else of a pop or halving.
void StepPopCounters(LvlMGMT& l);
void StepHalveCounters(LvlMGMT& l);
// One more doubling on the five doubling counters ("PegDoubled" .. "PegDouble5").
void StepDoubleCounters(LvlMGMT& l);

// The pitch of the pop sound for the n-th pop of a shot.
double hitPitch(double pegsHit);

// The celebration of a cleared board; adds the shot's score once more.
class BoardClearTxt : public Entity {
  GLORP_ENTITY(BoardClearTxt, Entity)
 public:
  double BCFireworkAmt = 3;

  enum Timer : int { kGone = 0, kFireworks = 1 };

  void onCreate() override;
  void onStep() override;
  void onTimer(int n) override;
  void onDestroy() override;
  void reflect(FieldVisitor& v) override;
};

}  // namespace glorp
