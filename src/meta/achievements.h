// Achievements, reported by name to the platform services.
#pragma once

#include <string_view>

namespace glorp {

// The games service's identifier of an achievement name, or empty for a name we never
// declared. The identifiers are the service's configuration, held by the games-service
// holder; before the game boots, every name reads as empty.
std::string_view AchievementServiceId(std::string_view name);

// Passes a known name to the store extension and unlocks its identifier on the games
// service. A name with no identifier is logged and reported to nobody: false.
bool UnlockAchievement(std::string_view name);

}  // namespace glorp
