/*
 * Makes the peg smack effect at a given place and depth.
 */
#include "core/smack_marker.h"

#include "platform/world.h"
#include "presentation/effects.h"

namespace glorp {

void FX_PegSmack(double x, double y, double depth) { rt().createAtDepth<PegSmackFx>(x, y, depth); }

}  // namespace glorp
