#include "meta/skin_art.h"

namespace glorp::skin_art {

// The pictures are drawn in the next change; until then the lookups find none.
SpriteId ballSkin(int, int) { return kNoSprite; }
SpriteId itemSkin(int, int) { return kNoSprite; }
SpriteId marbleMystery() { return kNoSprite; }

}  // namespace glorp::skin_art
