/*
 * Turns achievement names into service identifiers through a seam and reports the known ones to
 * the store and the games service.
 */
#include "meta/achievements.h"

#include <string>
#include <vector>

#include "core/game.h"
#include "core/seams.h"
#include "core/shared.h"
#include "platform/services.h"
#include "platform/world.h"

namespace glorp {

namespace {

// Ownership is a number per skin, with 0 for not owned; an empty list passes.
bool allOwned(const std::vector<double>& owned) {
  for (double o : owned)
    if (o == 0) return false;
  return true;
}

}  // namespace

std::string_view AchievementServiceId(std::string_view name) {
  // Until the seam is installed the name reads as unknown, which makes UnlockAchievement stop
  // before it reports.
  if (!seams::AchievementServiceId.installed()) {
    log("Unknown Achievement Id. Did not match with an achievement", std::string(name));
    return kUnknownAchievement;
  }
  return seams::AchievementServiceId(name);
}

bool UnlockAchievement(std::string_view name) {
  const std::string_view id = AchievementServiceId(name);
  if (id == kUnknownAchievement) return false;
  rt().services().store().achievement(std::string(name));
  // Asked whether or not anyone is signed in; its answer is never read.
  rt().services().games().unlockAchievement(std::string(id));
  log("Unlocking achievement", std::string(name));
  return true;
}

// Nothing here remembers an earlier report, so each call with a full collection reports again.
void CheckForSkinsAchievement(int kind) {
  const GAME* g = game();
  if (!g) return;
  if (kind == 0 && allOwned(g->U_Cosmo_GlorpSkin)) UnlockAchievement("UNLOCKED_ALL_GLORPSKINS");
  if (kind == 1 && allOwned(g->U_Cosmo_ItemSkin)) UnlockAchievement("UNLOCKED_ALL_ITEMSKINS");
}

}  // namespace glorp
