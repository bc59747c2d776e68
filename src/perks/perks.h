// What the rest of the game asks of the owned perks; the board and the items reach the
// ones they need through their seams.
#pragma once

#include <vector>

#include "core/desc_keys.h"
#include "platform/entity.h"

namespace glorp {

// Gives the newest owned perk `times` extra firings, as if its event had come (no
// stagger); nothing without perks.
void QueueNewestPerk(int times);
// One extra firing for every owned perk; false when none is owned.
bool QueueEveryPerk();
// Every owned perk entity, stack copies included, in order of arrival.
std::vector<Entity*> OwnedPerkEntities();
// Rebuilds the perk texts that show the counter of the key (foods eaten, the round), with
// the growth cue on perks whose effect just grew when showEffect is set.
void UpdatePerkDesc(DescKey key, bool showEffect);
// The perk gift screen is open.
bool GiftScreenOpen();

}  // namespace glorp
