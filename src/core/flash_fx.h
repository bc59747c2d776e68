// Small one-shot looks the board and the timeline ask for: the flash of a peg put down by
// a merge, the rainbow tint of a timeline icon and the sparks of the zone door.
#pragma once

#include "platform/audio.h"
#include "platform/entity.h"

namespace glorp {

// A white flash that shrinks from full size to nothing over 5 frames and goes after 6.
class ItemFireFX : public Entity {
  GLORP_ENTITY(ItemFireFX, Entity)
 public:
  void onCreate() override;
  void onStep() override;
  void onTimer(int n) override;
};

// The cue of an item firing, run as the item with the token it fires still at the head of
// its queue (headToken 0: the queue is empty): two white flashes, or one green flash with
// sparks for a forced token; the item half-faded in yellow for 5 frames (its timer 11 puts
// it back); the light above its slot (1..7); the sound, unless it is kNoSound or item
// sounds are off.
void FX_ItemFire(Entity& item, int slot, int headToken, SoundId sound);

// The colour of hue (ms since the game started / period) mod 255, full saturation and value.
int RainbowFade(double period);

// Zone-door sparks at the entity, on the particle system above the board.
void Part_FactoryDoor(const Entity& at, int count);

}  // namespace glorp
