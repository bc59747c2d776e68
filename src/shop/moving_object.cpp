/*
 * Registers ParMovingObject as an abstract base, with no behaviour here.
 */
#include "shop/moving_object.h"

namespace glorp {

GLORP_REGISTER_ABSTRACT(ParMovingObject)

}  // namespace glorp
