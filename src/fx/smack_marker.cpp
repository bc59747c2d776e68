// The smack marker, made at the depth its caller gives.
#include "fx/smack_marker.h"

#include "fx/effects.h"
#include "platform/world.h"

namespace glorp {

void FX_PegSmack(double x, double y, double depth) { rt().createAtDepth<PegSmackFx>(x, y, depth); }

}  // namespace glorp
