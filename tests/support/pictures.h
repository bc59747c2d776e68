// Pictures painted on their own, for the tests that compare them.
#pragma once

#include "platform/canvas.h"
#include "platform/sprite.h"

namespace glorp::test {

// One frame of a sprite, painted onto a fresh canvas of its size.
inline Canvas painted(SpriteId id, int frame) {
  const SpriteDef& d = Sprites::def(id);
  Canvas c(d.width, d.height);
  d.paint(c, frame);
  return c;
}

// How many pixels of two canvases of one size differ.
inline int differing(const Canvas& a, const Canvas& b) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
  return n;
}

}  // namespace glorp::test
