// The upgrade preview: while a drag hovers a merge box it describes, near the pointer, the
// upgraded form of the item under the box.
#pragma once

#include "platform/entity.h"

namespace glorp {

class UpgrDescPrev : public Entity {
  GLORP_ENTITY(UpgrDescPrev, Entity)
 public:
  Id ParentMergeBox = kNone;
  void reflect(FieldVisitor& v) override;
};

}  // namespace glorp
