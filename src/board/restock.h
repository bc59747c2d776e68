// Refilling the board after a won shot: the empty cells of the model take the round's
// pool peg, and the new pegs fall in from above the room. The last faller to land hands
// the board to the merge manager.
#pragma once

#include "platform/entity.h"

namespace glorp {

// Base of every board animation peg (restock fallers, merge flights). While any exists
// the merge pass waits and the launcher, pausing, jumbling and item pick-up refuse.
class FakePegPar : public Entity {
  GLORP_ENTITY(FakePegPar, Entity)
};

// The falling copy of one restocked peg; it reveals the real peg when it lands.
class FakePeg_Restock : public FakePegPar {
  GLORP_ENTITY(FakePeg_Restock, FakePegPar)
 public:
  double FakeNum = 0;
  Id FakePegPar = kNone;  // the real peg revealed on landing
  double TarY = 0;
  double FallSpd = 0;  // pixels per frame, straight down

  void onCreate() override;
  void onStep() override;
  void onDestroy() override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;
};

// A falling picture with no behaviour of its own.
class FakeSPeg_Restock : public FakePegPar {
  GLORP_ENTITY(FakeSPeg_Restock, FakePegPar)
 public:
  double TarY = 0;
  Id FakePegPar = kNone;
  void reflect(FieldVisitor& v) override;
};

// One restock, run as the run controller: every empty cell of the model takes a peg of
// the pool in `RestockPool`; with animate the refilled cells are marked to fall in. The
// last restock before a shop evens out the count of the pool's peg. When nothing is
// marked to fall, the merge pass is armed at once so the round goes on.
void RestockPegs(bool animate);

// A continued run's board falls in as it was saved and is merged no further: its last
// faller carries the round on instead of arming the merge pass. Marks the board settling;
// with nothing of it left to fall the round goes on at once.
void SettleRestoredBoard();

// idx when lo <= round <= hi, else -1.
int RestockPool(double lo, double hi, double round, int idx);

class GridCell;
// True when the cell was just emptied or nothing stands on its point.
bool cellIsEmpty(const GridCell& c);

// Arms the merge manager's pass for the next frame (outside the early tutorial steps).
void armMergePass();

}  // namespace glorp
