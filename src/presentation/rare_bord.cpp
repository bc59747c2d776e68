#include "core/flash_fx.h"

namespace glorp {

GLORP_REGISTER(RareBord)

}  // namespace glorp
