/*
 * Hands three meta functions to the core seams, so callers there reach them without including
 * meta.
 */
#include "meta/install_seams.h"

#include "core/seams.h"
#include "meta/achievements.h"
#include "meta/skins.h"

namespace glorp {

void InstallMetaSeams() {
  seams::UnlockAchievement.install(UnlockAchievement);
  seams::CheckForSkinsAchievement.install(CheckForSkinsAchievement);
  seams::WornGlorpSprite.install(WornGlorpSprite);
}

}  // namespace glorp
