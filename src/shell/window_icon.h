// The window's icon: the Glorp itself, painted by its own sprite's painter.
#pragma once

namespace glorp {

class Window;

void giveWindowIcon(Window& w);

}  // namespace glorp
