// The merge pass after every restock: pegs below the round's floor are raised to it,
// equal pegs pair up from the outside in and fly together into one peg of the next rung,
// and pegs left without a mate hop into the cells the merges emptied. The model entry of
// a target cell is written when its flight lands.
#pragma once

#include <vector>

#include "board/restock.h"
#include "platform/entity.h"

namespace glorp {

class MergeMGMT : public Entity {
  GLORP_ENTITY(MergeMGMT, Entity)
 public:
  double MergeMethod = 0;  // 0 ascending, 1 descending; toggles after every pass
  double HoldMate1 = -1;   // the cell that stays in the pair being handled
  double HoldMate2 = -1;   // the cell whose peg flies to it
  double FoundMerge = -1;  // merged id of the pair being handled
  std::vector<double> NoMateList;
  // Set by a pass; the last flight of the pass to land carries the round on.
  bool ContinuePending = false;

  enum Timer : int { kMergePass = 1 };

  void onCreate() override;
  void onTimer(int n) override;
  void onDraw() override {}
  void onDestroy() override;
  void reflect(FieldVisitor& v) override;

  // One merge pass over the board model.
  void mergePass();
};

// The merged id of two rungs, or -1 when they do not merge.
double ReturnMergeVal(double a, double b);

// Shared by the two flights: straight toward the target, landing on it exactly.
class FakePegFlight : public FakePegPar {
  GLORP_ENTITY(FakePegFlight, FakePegPar)
 public:
  double TarX = 0, TarY = 0;
  double FakeNum = 0;
  double FlightSpd = 0;
  double ShownId = 0;  // the rung whose number it shows

  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;
};

// The moving peg of a pair; it lands on the staying cell and puts down the merged peg.
class FakePeg_Merge : public FakePegFlight {
  GLORP_ENTITY(FakePeg_Merge, FakePegFlight)
 public:
  Id HoldMate1Id = 0;
  double HM1GVal = 0;
  double TrnsFoundMrg = 0;

  void onDestroy() override;
  void reflect(FieldVisitor& v) override;
};

// An unpaired peg hopping to an empty cell.
class FakePeg_NoMate : public FakePegFlight {
  GLORP_ENTITY(FakePeg_NoMate, FakePegFlight)
 public:
  double HoldNoMate = 0;
  double TarCell = -1;

  void onDestroy() override;
  void reflect(FieldVisitor& v) override;
};

}  // namespace glorp
