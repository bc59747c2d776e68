// The round's event and venue in the autosave: which event the round drew (by its shown
// name), whether the venue had been opened and the board's enchantment grid; and putting
// the player back into the round's venue when a run is continued.
#pragma once

#include <string>

#include "platform/data.h"
#include "platform/entity.h"

namespace glorp {

// A_EventType, A_ScreenInitiated and A_EnchantGrid of a record being built. `previous` is
// the record being replaced (or null): its event name is carried over a round's later
// records, once the event manager has gone. True when the record names the round's drawn
// event: Continue draws it again, so the run's seed must be kept as it is.
bool writeEventFields(Json& rec, const Json* previous);

// The last special and boss events; anything but an id of its table forgets it.
void restoreLastEvents(const Json& rec);

// Reopens the venue of the round the record was written in: the shop-kind venues, the
// round's event (with the saved cells once its banner had been clicked), the perk gift.
void reopenRound(const Json& rec);

// reopenRound now, or under the dwarf supervisor two frames later through a
// LoadAutosaveScreen: the supervisor writes its own timeline first, so the round's code is
// read once that is done.
void restoreRoundVenue(const Json& rec);

// The deferred reopening: copies of the record's members it needs, taken at once; it acts
// on its timer and goes.
class LoadAutosaveScreen : public Entity {
  GLORP_ENTITY(LoadAutosaveScreen, Entity)
 public:
  Json LAS_screen_initiated = 0, LAS_SkippedBMSeq = 0, LAS_RNGInternal = 0, LAS_CurrentSeed = 0;
  Json LAS_ShopItems = "", LAS_BoughtItems = "", LAS_CafeItems = "", LAS_BMItems = "", LAS_BMRerolls = 0;
  Json LAS_ClawMachinePlayBtnState = 0, LAS_ClawMachineCapsulePicked = 0;
  Json LAS_ClawMachineCapsuleID = "", LAS_ClawMachineCapsuleX = "", LAS_ClawMachineCapsuleY = "";
  Json LAS_EventType = "", LAS_EnchantGrid = "";

  enum Timer : int { kRestore = 0 };
  void onCreate() override { setTimer(kRestore, 2); }
  void onTimer(int n) override;
  void onDraw() override {}

  // Takes the copies from the record.
  void copyFrom(const Json& rec);
  // The record the copies make.
  Json record() const;
};

}  // namespace glorp
