// The registered cursor: in its update it decides the hover target CursTar, picks what the
// item, perk and gem tooltips describe (the hovered thing answers with its text), and
// starts and drops item drags; the sell key sells the hovered item.
#pragma once

#include "core/cursor.h"

namespace glorp {

class ItemParent;

class Cursor : public CursorRecord {
  GLORP_ENTITY(Cursor, CursorRecord)
 public:
  void onBeginStep() override;
  void onStep() override;

 private:
  // The press let go this frame ends a drag: it drops what is carried and presses no
  // element, so nothing is the hover target in this frame.
  bool releaseEndsDrag_ = false;

  void updateLooks();
  void updateDescriptions();
  void updateGemTooltip();
  void updateDrag();
  void sellKey(ItemParent& item);
};

// The pressable element (or wall) under the point, or nullptr; hidden ones count.
Entity* hoverTargetAt(double x, double y);

}  // namespace glorp
