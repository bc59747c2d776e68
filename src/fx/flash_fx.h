// One-shot effects the board, the items, the perks, the cafe and the run ask for. Each
// routine runs as its caller (the entity it is given first) and makes short-lived entities
// that remove themselves; none holds game state. The cues of an item or a perk firing are
// the items' own (items/fire_cues.h).
#pragma once

#include "platform/entity.h"

namespace glorp {

// A white flash that shrinks from full size to nothing over 5 frames and goes after 6.
class ItemFireFX : public Entity {
  GLORP_ENTITY(ItemFireFX, Entity)
 public:
  enum Timer : int { kGone = 0 };

  void onCreate() override;
  void onStep() override;
  void onTimer(int n) override;
};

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
// The growth cue of a perk whose value rose, at (x, y) one depth above the owner; with
// jitter the point moves up to 2 px on each axis.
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
