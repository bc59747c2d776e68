/*
 * Plugs the save, file and achievement-id functions into the seams declared in core, so that
 * callers there need not include the persistence headers.
 */
#include "persistence/install_seams.h"

#include "core/seams.h"
#include "persistence/autosave.h"
#include "persistence/google_play_services.h"
#include "persistence/records.h"

namespace glorp {

void InstallPersistenceSeams() {
  seams::Save_AutoSave.install(Save_AutoSave);
  seams::SaveData.install(SaveData);
  seams::FileExists.install(FileExists);
  seams::FileDelete.install(FileDelete);
  seams::AchievementServiceId.install(fetchGooglePlayAchievmentId);
}

}  // namespace glorp
