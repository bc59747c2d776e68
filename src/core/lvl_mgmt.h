// The run controller: the one entity that holds the state of a run. Every subsystem reads
// and writes its fields directly. It lives through room changes; a fresh one replaces it
// when a run is restarted or left. This is its record: the fields, their defaults and the
// tables that need nothing above; the run registers the class, named "LvlMGMT", with a
// derived class that brings the handlers (run/lvl_mgmt.h).
#pragma once

#include <string>
#include <vector>

#include "core/lvl_mgmt_fields.h"
#include "platform/data.h"
#include "platform/entity.h"

namespace glorp {

class LvlMGMT : public Entity {
 public:
  using Super = Entity;
  // The registered class; throws while nothing registered it.
  static ClassInfo& classInfo();
  const ClassInfo& cls() const override { return classInfo(); }
  // Whether the class is registered (false in a build without the run).
  static bool registered();
  // The name the run registers the class under.
  static constexpr const char* kClassName = "LvlMGMT";

  // The controller's timers, here so every layer arms them by name; the run's class handles
  // them (run/lvl_mgmt.h). kHalfSecond ticks the shot's clock; kPauseCoolDown lets the pause
  // key be taken again. kBuildPools is not kRestockPools, the number of pools.
  enum Timer : int {
    kClearCheck = 0,
    kRestock = 1,
    kRunStart = 2,
    kFirstBoard = 3,
    kBuildPools = 4,
    kHalfSecond = 5,
    kGameOver = 6,
    kRollOverFires = 7,
    kVenue = 8,
    kPauseCoolDown = 9,
    kAutoSave = 10,
    kRestore = 11,
  };

  // Every field, with the default a new run starts with (core/lvl_mgmt_fields.h).
#define GLORP_DECLARE_RUN_FIELD(type, name, def, ...) type name = def;
#define GLORP_DECLARE_RUN_FLAG(name, def, save, meaning) bool name = def;
  GLORP_RUN_FIELDS(GLORP_DECLARE_RUN_FIELD, GLORP_DECLARE_RUN_FIELD, GLORP_DECLARE_RUN_FLAG)
#undef GLORP_DECLARE_RUN_FIELD
#undef GLORP_DECLARE_RUN_FLAG

  bool hasRestockPools() const { return !RestockDS.empty(); }

  // The end screens' pictures went to the painting helpers this run (run/screens_ahead.h).
  // Not one of the record's fields: nothing saves or lists it; a run's start and a load clear it.
  bool EndScreensPaintedAhead = false;

  void reflect(FieldVisitor& v) override;

 protected:
  // Every field back to the value a new run starts with.
  void setDefaults();
  void buildRestockPools();
};

inline constexpr int kRestockPools = 36;

// The run controller, or nullptr when none exists.
LvlMGMT* lvl();

// Puts a fresh run controller (every field at its default) in place of the current one, as
// leaving a run does; the screen's fade carries over so a fade under way goes on.
LvlMGMT& ReplaceRunController();

}  // namespace glorp
