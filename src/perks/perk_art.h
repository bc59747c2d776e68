// Perk pictures: an icon per perk class (drawn at half size in the row), the labels of
// the perk tooltip, its two boxes and the stack count box.
#pragma once

#include "platform/sprite.h"

namespace glorp::perk_spr {

SpriteId badgePerk();
SpriteId badgeRarePerk();
SpriteId badgeUltraRarePerk();
SpriteId backerPerk();        // the description box
SpriteId backerAltDisable();  // the box of the alternative text
SpriteId stackBox();          // frame 0 plain, frame 1 hovered

}  // namespace glorp::perk_spr
