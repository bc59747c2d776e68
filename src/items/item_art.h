// Pictures of held items and their cues. An item class shows the sprite named "spr_" and
// its class name when one is drawn; until then a plate of its kind's rarity (common, rare,
// ultra rare) or augment (corrupted, evil), so a held item never looks blank.
#pragma once

#include <string_view>

#include "platform/audio.h"
#include "platform/sprite.h"

namespace glorp {

class ItemMGMT;

// The picture of an item class whose kind has this tier and augment.
SpriteId ItemSprite(std::string_view className, double tier, std::string_view augment);
// Sets every item class's default sprite from the catalogue, then dresses the skinned
// kinds whose skin is switched on in GAME (the others show their own picture again).
void ApplyItemSkins(const ItemMGMT& im);

namespace item_spr {
SpriteId lock();
SpriteId plateCorrupted();  // three frames: dim, placed, lifted by a drag
SpriteId plateEvil();
SpriteId error();
SpriteId light();  // two frames; the light shows the second
SpriteId disabled();
SpriteId chargeBar();  // 33 frames: index 32 full, 0 empty
SpriteId effectUp();
}  // namespace item_spr

namespace item_snd {
SoundId fire();
SoundId effectUp();
SoundId spawn();
SoundId money();  // the till: an offer paid for, a lone duplicate box opened
}  // namespace item_snd

}  // namespace glorp
