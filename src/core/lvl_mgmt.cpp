/*
 * Finds the run controller's class and its live entity, replaces that entity, and fills its
 * defaults, restock pools and reflection. The class is looked up by name because it is registered
 * elsewhere, and the pointer found is then kept for later lookups. Before the registration lvl()
 * gives nullptr, whereas classInfo() throws. Defaults and reflection both expand the
 * GLORP_RUN_FIELDS rows, so they stay in step with the declared members.
 */
#include "core/lvl_mgmt.h"

#include <stdexcept>

#include "platform/world.h"

namespace glorp {

namespace {

// Found once the run has registered it; a miss is not kept, so a lookup made before the
// registration does not stick.
ClassInfo* controllerClass() {
  static ClassInfo* found = nullptr;
  if (!found)
    for (ClassInfo* c : ClassInfo::all())
      if (c->name == LvlMGMT::kClassName) found = c;
  return found;
}

}  // namespace

ClassInfo& LvlMGMT::classInfo() {
  ClassInfo* c = controllerClass();
  if (!c) throw std::logic_error("the run controller's class is not registered");
  return *c;
}

bool LvlMGMT::registered() { return controllerClass() != nullptr; }

LvlMGMT* lvl() {
  ClassInfo* c = controllerClass();
  // The cast relies on the class registered under this name deriving from LvlMGMT.
  return c ? static_cast<LvlMGMT*>(rt().first(*c)) : nullptr;
}

// The fade is read before the old controller is destroyed and written back after the new one is
// created, so the new one's defaults cannot overwrite it. With no old controller the defaults
// stand, and GameFader starts at 1, a black screen.
LvlMGMT& ReplaceRunController() {
  LvlMGMT* old = lvl();
  const double fader = old ? old->GameFader : 0, mode = old ? old->GameFadeMode : 0,
               speed = old ? old->GameFadeSpd : 0;
  if (old) old->destroy();
  auto* l = rt().create<LvlMGMT>(96, 96, "GAME");
  if (old) {
    l->GameFader = fader;
    l->GameFadeMode = mode;
    l->GameFadeSpd = speed;
  }
  return *l;
}

// Each row becomes an assignment, in row order. That order counts: the default of RoundLimit is
// WinRound, which must already be back at 81 by then.
void LvlMGMT::setDefaults() {
// The trailing dots take in whatever follows the default, so one macro serves both the X rows and
// the shorter H rows.
#define GLORP_RUN_DEFAULT(type, name, def, ...) name = def;
#define GLORP_RUN_FLAG_DEFAULT(name, def, save, meaning) name = def;
  GLORP_RUN_FIELDS(GLORP_RUN_DEFAULT, GLORP_RUN_DEFAULT, GLORP_RUN_FLAG_DEFAULT)
#undef GLORP_RUN_DEFAULT
#undef GLORP_RUN_FLAG_DEFAULT
}

// Pools count from 1; entry 0 of each table stays a filler, -1 or empty. Pool 1 covers rounds 1 to
// 4, one fewer than the five-round pools after it.
void LvlMGMT::buildRestockPools() {
  RDS1.assign(kRestockPools + 1, -1);
  RDS2.assign(kRestockPools + 1, -1);
  RestockDS.assign(kRestockPools + 1, {});
  RDS1[1] = 1;
  RDS2[1] = 4;
  RestockDS[1] = {1};
  // Pool 2 covers rounds 5 to 9 with ladder id 2, and pool 3 rounds 10 to 14 with id 3. From pool
  // 31 on the id stays at 31, so pool 35 covers rounds 170 to 174 with id 31.
  for (int i = 2; i <= 35; ++i) {
    RDS1[i] = 5 * (i - 1);
    RDS2[i] = 5 * i - 1;
    RestockDS[i] = {static_cast<double>(i <= 31 ? i : 31)};
  }
  // Takes up right after pool 35 ends at 174 and serves as the long last bracket.
  RDS1[36] = 175;
  RDS2[36] = 999999;
  RestockDS[36] = {31};
}

void LvlMGMT::reflect(FieldVisitor& v) {
#define GLORP_RUN_REFLECT(type, name, def, save, meaning) v.field(#name, name);
// Expands to nothing, which is what keeps the H rows out of the reflection.
#define GLORP_RUN_HIDDEN(type, name, def, meaning)
#define GLORP_RUN_REFLECT_FLAG(name, def, save, meaning) reflectAsNumber(v, #name, name);
  GLORP_RUN_FIELDS(GLORP_RUN_REFLECT, GLORP_RUN_HIDDEN, GLORP_RUN_REFLECT_FLAG)
#undef GLORP_RUN_REFLECT
#undef GLORP_RUN_HIDDEN
#undef GLORP_RUN_REFLECT_FLAG
}

}  // namespace glorp
