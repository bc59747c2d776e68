// The root entity GAME and the cross-room globals every subsystem reads by name.
// GAME is made once in the boot room, after the preference store is loaded, and is
// never destroyed; its creation handler gives every global its default.
#pragma once

#include <string>
#include <vector>

#include "core/game_fields.h"
#include "platform/entity.h"

namespace glorp {

// Release this build belongs to. The version text takes its date from here rather than
// from the compiler, so a rebuild of the same release keeps every player's autosave.
inline constexpr const char* kReleaseNumber = "1.4.2";
inline constexpr int kReleaseYear = 2025, kReleaseMonth = 3, kReleaseDay = 14;

// "1.4.2 (YYYYMMDD)": month and day padded to two digits, the year as it is.
std::string makeGameVersion(int year, int month, int day);

class GAME : public Entity {
  GLORP_ENTITY(GAME, Entity)
 public:
  // Every member, with the default a new GAME holds (core/game_fields.h).
#define GLORP_DECLARE_MEMBER(type, name, def, step, meaning) type name = def;
#define GLORP_DECLARE_FLAG(name, def, step, meaning) bool name = def;
  GLORP_GAME_MEMBERS(GLORP_DECLARE_MEMBER, GLORP_DECLARE_FLAG)
#undef GLORP_DECLARE_MEMBER
#undef GLORP_DECLARE_FLAG

  void onCreate() override;
  void onBeginStep() override;
  void onRoomStart() override;
  void onGameEnd() override;
  void reflect(FieldVisitor& v) override;

  // The wobble clock; the last thing the begin update does.
  static void stepJitterFrame();

 private:
  // The defaults of one creation step, members and globals.
  void setDefaults(int step);
};

// The globals, each defined in core/game.cpp with the value it holds before GAME first
// sets it (core/game_fields.h).
#define GLORP_DECLARE_GLOBAL(type, name, def, step, save, meaning) extern type name;
#define GLORP_DECLARE_GLOBAL_FLAG(name, def, step, save, meaning) extern bool name;
GLORP_GAME_GLOBALS(GLORP_DECLARE_GLOBAL, GLORP_DECLARE_GLOBAL_FLAG)
#undef GLORP_DECLARE_GLOBAL
#undef GLORP_DECLARE_GLOBAL_FLAG

// Every global with its name, in the order GAME sets them (dumps and tests).
void reflectGlobals(FieldVisitor& v);

// The one GAME, or nullptr before the boot room made it.
GAME* game();

}  // namespace glorp
