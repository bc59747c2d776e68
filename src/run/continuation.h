// The hinge from a won round to the next, run as the run controller once the restocks of
// the winning shot have played out: it closes the restock sequence, has the new goal
// computed, arms the venue, warns of the last shot and starts the round's events.
#pragma once

#include "platform/entity.h"

namespace glorp {

// Entry after a merge pass: the last merge flight calls it (through its seam) as it goes,
// before it clears the cells' restock mode. Plays the next restock while any remain.
void ContinueAfterMerges();

// Entry after the skipped restock sequence: its destruction calls it.
void ContinueAfterSkippedRestocks();

// Holds a continuation back while an animation peg is still on its way to its cell.
class ContinuationWait : public Entity {
  GLORP_ENTITY(ContinuationWait, Entity)
 public:
  bool AfterMerges = true;
  void onStep() override;
  void onDraw() override {}
};

// The run controller's closing steps, in the orders the two entries use.
namespace continuation_detail {
void boardRebuild();
void sequenceFlags();
void goal();
void lastShotWarning();
// A trials run's tier strikes on entering its round, and the next one is announced.
void trials();
void win();
void roundEvents();
}  // namespace continuation_detail

}  // namespace glorp
