#include "meta/achievements.h"

#include <array>
#include <string>
#include <utility>

#include "core/shared.h"
#include "platform/services.h"
#include "platform/world.h"

namespace glorp {

namespace {
constexpr std::array<std::pair<std::string_view, std::string_view>, 13> kAchievementIds{{
    {"TUTORIAL_SKIP", "ach_tutorial_skip"},
    {"MAX_RESTOCK", "ach_max_restock"},
    {"ROUND_300_ENDLESS", "ach_round_300_endless"},
    {"UNLOCKED_ALL_GLORPSKINS", "ach_all_ball_skins"},
    {"UNLOCKED_ALL_ITEMSKINS", "ach_all_item_skins"},
    {"UNLOCKED_ALL_SV", "ach_all_supervisors"},
    {"GLORP_TRIALS_LVL1", "ach_trials_1"},
    {"GLORP_TRIALS_LVL2", "ach_trials_2"},
    {"GLORP_TRIALS_LVL3", "ach_trials_3"},
    {"GLORP_TRIALS_LVL4", "ach_trials_4"},
    {"GLORP_TRIALS_LVL5", "ach_trials_5"},
    {"ALL_CHALLENGES_BEAT", "ach_all_challenges"},
    {"ALL_SV_BEAT", "ach_all_supervisors_beaten"},
}};
}  // namespace

std::string_view AchievementServiceId(std::string_view name) {
  for (const auto& [n, id] : kAchievementIds)
    if (n == name) return id;
  return {};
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
