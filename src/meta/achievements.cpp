#include "meta/achievements.h"

#include <string>

#include "platform/services.h"
#include "platform/world.h"

namespace glorp {

bool UnlockAchievement(std::string_view name) {
  rt().services().store().achievement(std::string(name));
  return true;
}

}  // namespace glorp
