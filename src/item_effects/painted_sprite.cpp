/*
 * Builds a centred sprite definition, attaches its painter and adds it; callers keep the id, as
 * nothing is cached here.
 */
#include "item_effects/painted_sprite.h"

#include <utility>

namespace glorp {

SpriteId definePaintedSprite(const char* name, int w, int h, int frames, double speed,
                             void (*paint)(Canvas&, int), MaskKind mask) {
  SpriteDef d = centredSpriteDef(name, w, h, frames, "TxGrp_PegsItems", speed, mask);
  d.paint = paint;
  return Sprites::add(std::move(d));
}

}  // namespace glorp
