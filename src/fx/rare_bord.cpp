// The rarity border has no behaviour of its own: its creator drives it.
#include "fx/flash_fx.h"

namespace glorp {

GLORP_REGISTER(RareBord)

}  // namespace glorp
