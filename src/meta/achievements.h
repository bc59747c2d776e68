// Achievements, reported by name to the platform services.
#pragma once

#include <string_view>

namespace glorp {

// The games service's identifier of an achievement name, or kUnknownAchievement (logged)
// for a name we never declared. The identifiers are the service's configuration, held by
// the games-service holder; before the game boots, every name reads as unknown.
std::string_view AchievementServiceId(std::string_view name);

// Passes a known name to the store extension, unlocks its identifier on the games service
// and logs the report: true. A name with no identifier is logged and reported to nobody:
// false, so a mistyped name never passes for a success.
bool UnlockAchievement(std::string_view name);

// Kind 0 ball skins, 1 item skins: once every skin of the kind is owned, its achievement is
// reported. Other kinds do nothing.
void CheckForSkinsAchievement(int kind);

}  // namespace glorp
