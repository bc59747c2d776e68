// A big pile of restocks played at once: every 3 frames a batch of fill-and-merge steps
// is applied to the board model alone, the pegs are rebuilt, the batch's coins and lives
// are handed out, and once all are done the celebration plays and the round goes on.
#pragma once

#include <array>
#include <vector>

#include "platform/entity.h"

namespace glorp {

class Rng;

class SkipMerge : public Entity {
  GLORP_ENTITY(SkipMerge, Entity)
 public:
  double TtlRestocks = 0;     // restocks still to apply
  double FrameSkipLimit = 0;  // restocks per batch
  double RestockPegID = -1;   // the rung that fills empty cells
  double FastRestocks = 0;    // applied in the batch under way
  double LvlUpAudPitch = 0.5;
  double CelebAmt = 0;  // celebration bursts still to play
  double CelebSpd = 0;  // frames between bursts
  double CelebAuPitch = 0;
  std::vector<double> CopyGridList;  // the working cells of one step

  void onCreate() override;
  enum Timer : int { kGone = 0, kBatch = 1, kCelebrate = 2 };
  void onTimer(int n) override;
  void onDestroy() override;
  void onDraw() override {}
  void reflect(FieldVisitor& v) override;

 private:
  void batch();
  void celebrate();
  void rewards(int steps);
};

// One restock on the model: empty cells take `fillId`, equal rungs pair up into the next
// rung (an odd one out is dropped), a board left full is thinned to 11 pegs, and the
// result is shuffled over the 21 cells. `work` is scratch space.
void SkipRestockStep(std::array<double, 21>& cells, double fillId, Rng& rng, std::vector<double>& work);

}  // namespace glorp
