#include "run/lvl_prep.h"

namespace glorp {

void LvlPrep::reflect(FieldVisitor& v) {
  v.field("AbortDelay", AbortDelay);
  v.field("VerTime", VerTime);
}

GLORP_REGISTER(LvlPrep)

}  // namespace glorp
