// Pictures painted on their own, for the tests that compare them.
#pragma once

#include <gtest/gtest.h>

#include "core/localisation.h"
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

// A picture with words painted in: a frame for each language, each other language's
// differing from the English one in more than `pixels` pixels.
inline void expectAFrameForEachLanguage(SpriteId id, int pixels) {
  ASSERT_EQ(Sprites::def(id).frames, kLanguageCount);
  const Canvas english = painted(id, 0);
  for (int lang = 1; lang < kLanguageCount; ++lang)
    EXPECT_GT(differing(english, painted(id, lang)), pixels) << "language " << lang << " shows the English words";
}

}  // namespace glorp::test
