// The effects' sprites: each painted by our code, centred, in the pegs-and-items texture
// group, and made the first time it is asked for.
#pragma once

#include "platform/canvas.h"
#include "platform/sprite.h"

namespace glorp {

SpriteId definePaintedSprite(const char* name, int w, int h, int frames, double speed,
                             void (*paint)(Canvas&, int), MaskKind mask);

}  // namespace glorp

#define GLORP_PAINTED_SPRITE(fn, name, w, h, frames, speed, paint, mask)                  \
  SpriteId fn() {                                                                      \
    static const SpriteId id = ::glorp::definePaintedSprite(name, w, h, frames, speed, paint, mask); \
    return id;                                                                         \
  }
