// The warehouse's item skins: which kind each of the 19 skins dresses and its pictures.
#pragma once

#include "platform/sprite.h"

namespace glorp {

inline constexpr int kItemSkins = 19;

// The kind skin `skin` (0..18) dresses in its base (level 0) or upgraded (level 1) form,
// -1 outside the table.
int GetItemSkinAssociation(int skin, int level);
// The skin's own picture for that form (the warehouse paints every one); kNoSprite outside
// the table.
SpriteId GetItemSkinSprite(int skin, int level);
// The dressed kind's own picture.
SpriteId GetItemSkinBaseSprite(int skin, int level);

}  // namespace glorp
