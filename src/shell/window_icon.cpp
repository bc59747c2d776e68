/*
 * Paints frame 0 of the Glorp's board sprite on an off-screen canvas and hands the pixels to the
 * window as its icon, doing nothing without a painter or a positive size.
 */
#include "shell/window_icon.h"

#include "board/board_art.h"
#include "platform/canvas.h"
#include "platform/sprite.h"
#include "platform/window.h"

namespace glorp {

void giveWindowIcon(Window& w) {
  const SpriteDef& d = Sprites::def(board_spr::glorp());
  if (!d.paint || d.width <= 0 || d.height <= 0) return;
  Canvas c(d.width, d.height);
  d.paint(c, 0);
  w.setIcon(c.width(), c.height(), c.rgba());
}

}  // namespace glorp
