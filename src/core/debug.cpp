// The debug flags' entity.
#include "core/debug.h"

namespace glorp {

GLORP_REGISTER(Debug)

}  // namespace glorp
