/*
 * Plugs the run layer's functions into the seams of core/seams.h, so that lower layers can call up
 * into it; InstallRunSeams must run before such a call can get here.
 */
#include "run/install_seams.h"

#include "core/seams.h"
#include "run/continuation.h"
#include "run/hearts.h"
#include "run/lvl_prep.h"
#include "run/prepare_round.h"
#include "run/scoring.h"
#include "run/zone_door.h"

namespace glorp {

void InstallRunSeams() {
  seams::AddNumber.install(AddNumber);
  seams::ShowLives.install(ShowLives);
  seams::AwaitShotSettlement.install(AwaitShotSettlement);
  seams::ContinueAfterMerges.install(ContinueAfterMerges);
  seams::PrepareRound.install(PrepareRound);
  seams::OpenZoneDoorBetweenZones.install(OpenZoneDoorBetweenZones);
  seams::OpenEndlessDoor.install(OpenEndlessDoor);
}

}  // namespace glorp
