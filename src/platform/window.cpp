#include "platform/window.h"

#include "platform/app_impl.h"

namespace glorp {

namespace {
Window* gWindow = nullptr;
}

Window& window() {
  if (gWindow) return *gWindow;
  // Code that runs before any app exists (tools, unit tests) still gets a display.
  static std::unique_ptr<Window> fallback = makeHeadlessWindow(1920, 1080, nullptr);
  return *fallback;
}

void setWindow(Window* w) { gWindow = w; }

}  // namespace glorp
