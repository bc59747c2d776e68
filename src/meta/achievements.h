// Achievements, reported by name to the platform services.
#pragma once

#include <string_view>

namespace glorp {

bool UnlockAchievement(std::string_view name);

}  // namespace glorp
