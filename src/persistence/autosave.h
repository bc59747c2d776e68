// The autosave of a run in progress: one record under its own store key, written at fixed
// points of a run and read back in two passes when the player continues.
#pragma once

#include <string>
#include <vector>

#include "platform/data.h"
#include "platform/entity.h"

namespace glorp {

inline constexpr const char* kAutoSaveKey = "GLORP_AutoSave_F.save";

// Writes the run unless in the tutorial, out of lives, or in a challenge past round 80.
// With exactSeed the seed is stored as it is, else one back.
void Save_AutoSave(bool exactSeed);
// The same, saying whether a record was written.
bool WriteAutoSave(bool exactSeed);

// Restores the run, one pass per call. With the controller's GameLoaded false (before the
// board room's start): the run values, the generator, the controller's members and the
// board model; with it set, also the item manager, lives, zone music and backdrop, items,
// keys, perks and the round's venue. Does nothing when the record is missing, unreadable
// or refused by autosaveUsable.
void Load_AutoSave();

// Money and the counters are kept up to this; a larger value refuses the record.
inline constexpr double kMostSavedCount = 1e15;

// The most rounds a run can reach before its goals overflow; no restored round count or
// round list may exceed it.
inline constexpr double kMaxRestoredRounds = 10000;

// Whether a stored autosave (the decoded value of its key) can be restored: an array whose
// first object holds every member of the table, each of its kind and in its range (lists
// of the right length, entries in range, finite numbers). A record that fails is refused
// whole; `why` (when given) names the first member at fault.
bool autosaveUsable(const Json& stored, std::string* why = nullptr);

// The record's members, by kind.
enum class MemberKind { Number, Text, Flag, List, TextOrNumber };
struct AutosaveMemberInfo {
  std::string name;
  MemberKind kind;
  std::string writer;  // where the written value comes from
  std::string reader;  // who reads it back
};
// Every member of the record, in table order.
std::vector<AutosaveMemberInfo> autosaveMembers();

// The record as Save_AutoSave would write it now (one object in an array).
Json buildAutoSave(bool exactSeed);

// Saves one frame after its creation, then goes.
class AutoSaver : public Entity {
  GLORP_ENTITY(AutoSaver, Entity)
 public:
  enum Timer : int { kSave = 0 };

  void onCreate() override;
  void onTimer(int n) override;
  void onDraw() override {}
};

}  // namespace glorp
