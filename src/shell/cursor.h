// The game's pointer. It follows the mouse in the begin update; other code reads its
// position to place popups and drags. It draws nothing: the platform pointer is hidden.
#pragma once

#include "platform/entity.h"

namespace glorp {

class Cursor : public Entity {
  GLORP_ENTITY(Cursor, Entity)
 public:
  double CursState = 0;  // look state: -1 none, 0 idle, 1 pointing ... 6 keep the image
  bool moveMouseOffScreen = false;

  void onCreate() override;
  void onBeginStep() override;
  void onDraw() override {}
  void reflect(FieldVisitor& v) override;
};

}  // namespace glorp
