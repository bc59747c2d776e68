#include "items/upgrade_preview.h"

#include "platform/world.h"

namespace glorp {

GLORP_REGISTER(UpgrDescPrev)

void UpgrDescPrev::reflect(FieldVisitor& v) {
  double p = static_cast<double>(ParentMergeBox);
  v.field("ParentMergeBox", p);
  ParentMergeBox = static_cast<Id>(p);
}

}  // namespace glorp
