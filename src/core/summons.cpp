/*
 * Counts each created summon on the run controller and raises an event when a counter reaches 5,
 * 12 or 20; without a controller nothing is counted.
 */
#include "core/summons.h"

#include <tuple>

#include "core/lvl_mgmt.h"
#include "core/seams.h"

namespace glorp {

GLORP_REGISTER_ABSTRACT(ParSmn)
GLORP_REGISTER_ABSTRACT(ParProjectile)
GLORP_REGISTER(Smn_Insulation)

void ParSmn::onCreate() {
  LvlMGMT* l = lvl();
  if (!l) return;
  // All four count first; then the events, in the order 5, 12, 20.
  l->Summon5 += 1;
  l->Summon12 += 1;
  l->Summon20 += 1;
  l->CounterSummons += 1;
  for (auto [counter, n, event] :
       {std::tuple{&l->Summon5, 5, ev::Summoned5}, std::tuple{&l->Summon12, 12, ev::Summoned12},
        std::tuple{&l->Summon20, 20, ev::Summoned20}}) {
    // Code run inside the event call still reads the full count, because the reset follows it.
    if (*counter == n) {
      seams::GameEv(event);
      *counter = 0;
    }
  }
}

void Smn_Insulation::reflect(FieldVisitor& v) { v.field("InsulationPopped", InsulationPopped); }

}  // namespace glorp
