// A glow painted alone, for pictures that start from one.
#pragma once

#include "platform/canvas.h"

namespace glorp::art {

// paintGlow on a fresh canvas, centred on a pixel corner, at about a quarter of the cost:
// the pixels come out as paintGlow's.
void paintGlowAlone(Canvas& c, int cx, int cy, double r, int colour, double alpha = 1);

}  // namespace glorp::art
