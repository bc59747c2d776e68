// The round event's part of the autosave: which event the round has (by table and id,
// with its shown name for older records), whether its banner was already dismissed and,
// if so, the cells it enchanted; and the restore that makes the round's manager again.
#pragma once

#include <cstdint>
#include <string>

#include "platform/data.h"
#include "platform/entity.h"

namespace glorp {

// Adds the event members to a record being built.
void writeEventFields(Json& rec);

// The restore's second pass: the last event of each table and, on an event round, the
// manager of the saved event (`withGrid`: with the saved cells). Under the dwarf supervisor
// the manager comes two frames later, without the cells, through a LoadAutosaveScreen.
void restoreEventRound(const Json& rec, bool withGrid);

// The deferred restore of the screen the saved round showed, under the dwarf supervisor: the
// supervisor writes its own timeline first, so the round's code is read once that is done.
// It keeps copies of the record's members it needs and goes once it has acted.
class LoadAutosaveScreen : public Entity {
  GLORP_ENTITY(LoadAutosaveScreen, Entity)
 public:
  std::string LAS_EventType;
  double LAS_EventTable = -1, LAS_EventId = -1;  // -1: not in the record
  bool LAS_HasRNG = false;
  std::uint64_t LAS_RNGInternal = 0;
  // The venue of the round, when it is to be reopened: the record's venue members and the
  // generator as the record left it, which the supervisor's own draws must not move.
  bool LAS_HasVenue = false;
  double LAS_screen_initiated = 0, LAS_SkippedBMSeq = 0, LAS_BMRerolls = 0;
  double LAS_ClawMachinePlayBtnState = 0, LAS_ClawMachineCapsulePicked = 0, LAS_CurrentSeed = 0;
  std::string LAS_ShopItems, LAS_BoughtItems, LAS_CafeItems, LAS_BMItems;
  std::string LAS_ClawMachineCapsuleID, LAS_ClawMachineCapsuleX, LAS_ClawMachineCapsuleY, LAS_Rng;

  void onCreate() override { setTimer(kRestore, 2); }
  enum Timer : int { kRestore = 0 };
  void onTimer(int n) override;
  void onDraw() override {}
};

}  // namespace glorp
