// The run controller's handlers: its start, its timers (restocks, the run's start, the
// first board, the venues, the delayed autosave and restore...), the per-frame update, the
// room changes and the screen's fade. The class registers as "LvlMGMT", the record's name,
// so dumps, saves and lookups by name see one controller class.
#pragma once

#include "core/lvl_mgmt.h"

namespace glorp {

class LvlMGMTRun : public LvlMGMT {
 public:
  void onCreate() override;
  // Handles the timers the record names (LvlMGMT::Timer).
  void onTimer(int n) override;
  // The per-frame update (run/lvl_update.h).
  void onStep() override;
  void onRoomStart() override;
  void onRoomEnd() override;
  void onDraw() override;
  void onDrawGui() override;
  void onDestroy() override;

 private:
  void buildBoardTables();
};

// What the skipped restock sequence is given for `pending` restocks reached in a round.
struct SkipRestockValues {
  double TtlRestocks = 0, RestockPegID = 1, FrameSkipLimit = 0;
  double CelebAmt = 5, CelebSpd = 7, CelebAuPitch = 1;
};
SkipRestockValues skipRestockValues(double pending, double currentRound);

}  // namespace glorp
