// The cues of an item or a perk firing and of an item whose value rose: the flashes of the
// effects layer with the items' own slot light, growth mark and firing sound.
#pragma once

#include "platform/audio.h"

namespace glorp {

class Entity;

// The cue of an item firing, run as the item with the token it fires still at the head of
// its queue (headToken 0: the queue is empty): two white flashes, or one green flash with
// sparks for a forced token; the item half-faded in yellow for 5 frames (its kUnfade puts
// it back); the light above its slot (1..7); the sound, unless it is kNoSound or item
// sounds are off, pitched by the item's form (lower for an upgraded one).
void FX_ItemFire(Entity& item, int slot, int headToken, SoundId sound);
// The cue of a perk firing: a flash when its queue holds a token, and the item-fire sound
// (low) whenever item sounds are on.
void FX_PerkFire(Entity& perk, bool queueHasToken);
// The growth cue of an item whose value rose, at (x, y) one depth above the owner; with
// jitter the point moves up to 4 px on each axis.
void ItemEffectUpFX(double x, double y, const Entity& owner, bool jitter);

}  // namespace glorp
