// Small one-shot looks the board and the timeline ask for: the flash of a peg put down by
// a merge, the rainbow tint of a timeline icon and the sparks of the zone door.
#pragma once

#include "platform/entity.h"

namespace glorp {

// A white flash that shrinks by a fifth of its scale each frame and goes after 6 frames.
class ItemFireFX : public Entity {
  GLORP_ENTITY(ItemFireFX, Entity)
 public:
  void onCreate() override;
  void onStep() override;
  void onTimer(int n) override;
};

// The colour of hue (ms since the game started / period) mod 255, full saturation and value.
int RainbowFade(double period);

// Zone-door sparks at the entity, on the particle system above the board.
void Part_FactoryDoor(const Entity& at, int count);

}  // namespace glorp
