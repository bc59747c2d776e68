// The buffer that opens the perk gift a little later.
#pragma once

#include "platform/entity.h"

namespace glorp {

// Opens the perk gift later, when its kGive fires, if the round reached is a gift round.
class FakePeg_Buffer : public Entity {
  GLORP_ENTITY(FakePeg_Buffer, Entity)
 public:
  enum Timer : int { kGive = 0 };
  void onTimer(int n) override;
  void onDraw() override {}
};

}  // namespace glorp
