// The autosave of a run in progress: one record under its own store key, written at fixed
// points of a run and read back in two passes when the player continues.
#pragma once

#include "platform/data.h"
#include "platform/entity.h"

namespace glorp {

inline constexpr const char* kAutoSaveKey = "GLORP_AutoSave_F.save";

// Writes the run unless in the tutorial, out of lives, or in a challenge past round 80.
// With exactSeed the seed is stored as it is, else one back.
void Save_AutoSave(bool exactSeed);

// Restores the run. With the controller's GameLoaded false: the run values, the generator
// and the controller's record; with it set, also what needs the board room's entities
// (timeline, lives display). Does nothing when the record is missing or unreadable.
void Load_AutoSave();

// The record as Save_AutoSave would write it now (one object in an array).
Json buildAutoSave(bool exactSeed);

// Saves one frame after its creation, then goes.
class AutoSaver : public Entity {
  GLORP_ENTITY(AutoSaver, Entity)
 public:
  void onCreate() override;
  void onTimer(int n) override;
  void onDraw() override {}
};

}  // namespace glorp
