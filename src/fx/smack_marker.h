// The marker a smack leaves on a peg.
#pragma once

namespace glorp {

// A smack marker at (x, y) on the given depth; it swells, holds and shrinks away by itself.
void FX_PegSmack(double x, double y, double depth);

}  // namespace glorp
