#include "meta/achievements.h"

#include <string>

#include "core/seams.h"
#include "core/shared.h"
#include "platform/services.h"
#include "platform/world.h"

namespace glorp {

std::string_view AchievementServiceId(std::string_view name) {
  // The table belongs to the games-service holder; before the game has booted there is none.
  if (!seams::AchievementServiceId.installed()) return {};
  return seams::AchievementServiceId(name);
}

bool UnlockAchievement(std::string_view name) {
  const std::string_view id = AchievementServiceId(name);
  if (id.empty()) {
    log("Unknown Achievement Id. Did not match with an achievement", std::string(name));
    return false;
  }
  rt().services().store().achievement(std::string(name));
  rt().services().games().unlockAchievement(std::string(id));
  return true;
}

}  // namespace glorp
