// The upgrade preview: while a drag hovers a merge box it describes, near the pointer, the
// upgraded form of the item under the box.
#pragma once

#include "platform/entity.h"

namespace glorp {

class UpgrDescPrev : public Entity {
  GLORP_ENTITY(UpgrDescPrev, Entity)
 public:
  Id ParentMergeBox = kNone;
  void onStep() override;
  void onDraw() override {}
  void onDrawGui() override;
  void reflect(FieldVisitor& v) override;
  // The kind the panel describes: the other form of the item under the box, -1 for none.
  double previewedKind() const;
};

}  // namespace glorp
