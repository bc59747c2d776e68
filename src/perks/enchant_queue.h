// The one enchantment queue and the trigger that feeds it: every pop of an enchanted peg
// offers its enchantment, which by its trigger type queues itself or a temporary copy.
// The queue releases one entry every 3 frames; the released enchantment fires a frame later.
#pragma once

#include <vector>

#include "platform/entity.h"

namespace glorp {

class EnchQueue : public Entity {
  GLORP_ENTITY(EnchQueue, Entity)
 public:
  std::vector<Id> EnchQueueList;  // first in, first out; entries may name gone entities

  void onCreate() override;
  void onTimer(int n) override;
  void onDraw() override {}
};

}  // namespace glorp
