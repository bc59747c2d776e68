// The version caption at the lower left, placed in the rooms that show it.
#pragma once

#include "platform/entity.h"

namespace glorp {

class BuildInfo : public Entity {
  GLORP_ENTITY(BuildInfo, Entity)
 public:
  static constexpr double kLeftMargin = 16;  // from the left edge of a widened screen
  static constexpr double kMiddleY = 1054;

  void onCreate() override;
  void onDraw() override;
};

}  // namespace glorp
