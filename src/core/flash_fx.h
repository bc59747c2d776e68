// One-shot effects the board, the items, the perks, the cafe and the run ask for. Each
// routine runs as its caller (the entity it is given first) and makes short-lived entities
// that remove themselves; none holds game state.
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
// sounds are off, pitched by the item's form (lower for an upgraded one).
void FX_ItemFire(Entity& item, int slot, int headToken, SoundId sound);
// The cue of a perk firing: a flash when its queue holds a token, and the item-fire sound
// (low) whenever item sounds are on.
void FX_PerkFire(Entity& perk, bool queueHasToken);

// A blast at the caller, one depth above `owner`.
void FX_Explosion(const Entity& caller, const Entity& owner);
// A blast with sun flares 8 px above the caller; with the peg-delete sound when withSound.
void FX_ItemExplosion(const Entity& caller, int withSound);
// A blast with hearts 4 px above the caller; with a softer peg-delete sound when withSound.
void FX_PerkExplosion(const Entity& caller, int withSound);
// The jelly marks on a cafe offer, at (x, y) one depth above the caller; a third argument
// some callers pass is ignored.
void FX_JellyNonUpgr(const Entity& caller, double x, double y);
void FX_JellyUpgr(const Entity& caller, double x, double y, double ignored = 0);
// The growth cue of an item (or a perk) whose value rose, at (x, y) one depth above the
// owner; with jitter the point moves up to 4 px (2 for a perk) on each axis.
void ItemEffectUpFX(double x, double y, const Entity& owner, bool jitter);
void PerkEffectUpFX(double x, double y, const Entity& owner, bool jitter);
// The burst over the trials panel's letter of a tier just passed (1..5; others nothing).
void GlorpTrialTierPassFx(int tier);

// The colour of hue (ms since the game started / period) mod 255, full saturation and value.
int RainbowFade(double period);

// Zone-door sparks at the entity.
void Part_FactoryDoor(const Entity& at, int count);

// A rarity border laid over an offer or a perk choice; its creator gives it its sprite and
// keeps it in place.
class RareBord : public Entity {
  GLORP_ENTITY(RareBord, Entity)
};

}  // namespace glorp
