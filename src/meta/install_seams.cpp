/*
 * Puts the achievement functions into core's seams, where other layers can call them.
 */
#include "meta/install_seams.h"

#include "core/seams.h"
#include "meta/achievements.h"

namespace glorp {

void InstallMetaSeams() {
  seams::UnlockAchievement.install(UnlockAchievement);
  seams::CheckForSkinsAchievement.install(CheckForSkinsAchievement);
}

}  // namespace glorp
