#include "platform/window.h"

#include <algorithm>
#include <cmath>

#include "platform/app_impl.h"

namespace glorp {

namespace {
Window* gWindow = nullptr;

bool known(const WindowFrame& f) { return f != WindowFrame{}; }

bool inside(const ScreenRect& r, const WindowFrame& f, const ScreenRect& area) {
  return r.w > 0 && r.h > 0 && r.x - f.left >= area.x && r.y - f.top >= area.y &&
         r.x + r.w + f.right <= area.x + area.w && r.y + r.h + f.bottom <= area.y + area.h;
}
}  // namespace

Window& window() {
  if (gWindow) return *gWindow;
  // Code that runs before any app exists (tools, unit tests) still gets a display.
  static std::unique_ptr<Window> fallback = makeHeadlessWindow(1920, 1080, nullptr);
  return *fallback;
}

void setWindow(Window* w) { gWindow = w; }

ScreenRect placeWindow(const ScreenRect& area, const WindowFrame& frame, int w, int h) {
  if (w <= 0 || h <= 0) return {area.x, area.y, 0, 0};
  const int roomW = std::max(1, area.w - frame.left - frame.right);
  const int roomH = std::max(1, area.h - frame.top - frame.bottom);
  const double s = std::min({1.0, double(roomW) / w, double(roomH) / h});
  ScreenRect r;
  r.w = std::clamp(static_cast<int>(std::lround(w * s)), 1, roomW);
  r.h = std::clamp(static_cast<int>(std::lround(h * s)), 1, roomH);
  // Halves round down, so an odd spare pixel goes to the right and bottom.
  r.x = area.x + frame.left + (roomW - r.w) / 2;
  r.y = area.y + frame.top + (roomH - r.h) / 2;
  return r;
}

void WindowLayout::place() {
  const WindowFrame f = borderless_ ? WindowFrame{} : sys_.frame();
  sys_.setRect(placeWindow(borderless_ ? sys_.display() : sys_.freeArea(), f, askedW_, askedH_));
  placedWith_ = f;
  placed_ = true;
  placedAt_ = sys_.rect();
}

void WindowLayout::setSize(int w, int h) {
  if (w <= 0 || h <= 0) return;
  if (fullscreen_) {
    pictureW_ = w;
    pictureH_ = h;
    return;
  }
  // Every room asks for its size as it starts: only a new one moves the window.
  if (placed_ && w == askedW_ && h == askedH_) return;
  askedW_ = w;
  askedH_ = h;
  place();
}

void WindowLayout::centre() {
  if (!fullscreen_) place();
}

void WindowLayout::setBorderless(bool on) {
  borderless_ = on;
  if (fullscreen_) return;  // the framed window takes it when it comes back
  sys_.setFramed(!on);
  place();
}

void WindowLayout::setFullscreen(bool on) {
  if (on == fullscreen_) return;
  fullscreen_ = on;
  if (on) {
    before_ = sys_.rect();
    beforeMaximized_ = sys_.maximized();
    const ScreenRect d = sys_.display();
    pictureW_ = d.w;
    pictureH_ = d.h;
    sys_.setFullscreen(true);
    return;
  }
  sys_.setFullscreen(false);
  sys_.setFramed(!borderless_);
  // The manager keeps the size it is restored to; it only needs to maximize it again.
  if (beforeMaximized_ && !borderless_) {
    sys_.maximize();
    return;
  }
  // Where it was, unless the desktop has changed under it since.
  const WindowFrame f = borderless_ ? WindowFrame{} : placedWith_;
  if (inside(before_, f, borderless_ ? sys_.display() : sys_.freeArea()))
    sys_.setRect(before_);
  else
    place();
}

int WindowLayout::width() const { return fullscreen_ ? pictureW_ : sys_.rect().w; }
int WindowLayout::height() const { return fullscreen_ ? pictureH_ : sys_.rect().h; }

void WindowLayout::settle() {
  if (fullscreen_ || borderless_) return;
  // A frame reads as none while the window manager has not told it yet (also just after
  // full screen ends): only a known, different frame moves the window.
  // The first frame told always places it: the manager may have squeezed the window to
  // fit it meanwhile.
  const WindowFrame f = sys_.frame();
  if (!known(f) || f == placedWith_) return;
  const ScreenRect now = sys_.rect();
  if (!known(placedWith_) || (now.w == placedAt_.w && now.h == placedAt_.h)) place();
}

}  // namespace glorp
