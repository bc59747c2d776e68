#include "modes/sv_unlocks.h"

#include <cstddef>

#include "core/game.h"
#include "core/seams.h"

namespace glorp {

bool ReportIfAllSupervisorsUnlocked() {
  const GAME* g = game();
  if (!g) return false;
  // Entry 12 is kept in the record but belongs to no supervisor.
  for (std::size_t sv = 0; sv <= 11; ++sv)
    if (sv >= g->U_SV.size() || g->U_SV[sv] == 0) return false;
  return seams::UnlockAchievement("UNLOCKED_ALL_SV");
}

}  // namespace glorp
