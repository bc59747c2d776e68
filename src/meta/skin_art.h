// The skins' own pictures: each ball skin's ball (16 rolling frames) and launcher
// (20 aims), each item skin's base and upgraded picture. They sit in a texture group of
// their own that no screen loads whole: a picture is painted when first drawn, or ahead
// on the helpers (PaintWornSkinsAhead).
#pragma once

#include "platform/sprite.h"

namespace glorp::skin_art {

inline constexpr const char* kGroup = "TxGrp_Skins";

// Ball skin `index` 1..20's ball (`which` 0) or launcher; the default skin (0) wears the
// board's own pictures. kNoSprite outside 0..20.
SpriteId ballSkin(int index, int which);
// Item skin `skin` 0..18 in form `level` (0 base, 1 upgraded), named
// "spr_ItemSkin<skin>_<level>" so the item side finds it by name.
SpriteId itemSkin(int skin, int level);
// The warehouse's "marble" mystery picture: the mystery skin shown before it is won.
SpriteId marbleMystery();
// The explosive challenge's ball (`which` 0) or launcher, worn over any skin.
SpriteId explosive(int which);

}  // namespace glorp::skin_art
