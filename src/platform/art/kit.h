// The art kit: our house painters for sprites, on top of Canvas. Everything here paints in
// the house style described in STYLE.md (bright shapes on a dark board, thick dark
// outlines, soft shadows, glossy highlights, numbers that always read).
#pragma once

namespace glorp::art {

// Registers the kit's ready sprites (particle shapes and a few common pieces) in the
// "General" texture group. Safe to call more than once.
void registerKitSprites();

}  // namespace glorp::art
