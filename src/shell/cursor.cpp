#include "shell/cursor.h"

#include "platform/input.h"
#include "platform/world.h"

namespace glorp {

GLORP_REGISTER(Cursor)

void Cursor::onCreate() {
  persistent = true;
  rt().input().pointerHidden = true;
  CursState = 0;
  moveMouseOffScreen = false;
}

void Cursor::onBeginStep() {
  const Input& in = rt().input();
  x = in.mouseX();
  y = in.mouseY();
}

void Cursor::reflect(FieldVisitor& v) {
  v.field("CursState", CursState);
  v.field("moveMouseOffScreen", moveMouseOffScreen);
}

}  // namespace glorp
