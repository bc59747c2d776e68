/*
 * Opens the game's window through SDL and reports its place, borders and pixel density.
 * SdlWindowSystem turns requests into SDL calls on a window handle it does not own; WindowLayout
 * works through that object, and SdlWindow forwards size, centring and mode changes to the layout.
 * The handle is made first, then the system, then the layout, and they are torn down in reverse
 * because each depends on the one before. Failed queries fall back to usable values, while a
 * window that cannot be created throws.
 */
#include "platform/sdl/sdl_window.h"

#include <stdexcept>

#include "platform/gfx.h"
#include "platform/log.h"

namespace glorp {

// SDL reports failure as a negative index; display 0 stands in, so the result can go straight into
// other display calls.
int SdlWindowSystem::displayIndex() const {
  const int d = SDL_GetWindowDisplayIndex(win_);
  return d < 0 ? 0 : d;
}

ScreenRect SdlWindowSystem::display() const {
  SDL_Rect b{0, 0, 1920, 1080};
  SDL_GetDisplayBounds(displayIndex(), &b);
  return {b.x, b.y, b.w, b.h};
}

ScreenRect SdlWindowSystem::freeArea() const {
  SDL_Rect b{};
  // The usable area leaves out taskbars and docks; a failed or empty answer falls back to the
  // whole display.
  if (SDL_GetDisplayUsableBounds(displayIndex(), &b) != 0 || b.w <= 0 || b.h <= 0) return display();
  return {b.x, b.y, b.w, b.h};
}

WindowFrame SdlWindowSystem::frame() const {
  // SDL_WINDOW_FULLSCREEN_DESKTOP includes the SDL_WINDOW_FULLSCREEN bit, so this test covers
  // desktop full screen too.
  if (SDL_GetWindowFlags(win_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_BORDERLESS)) return {};
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(win_, &top, &left, &bottom, &right) != 0) return {};
  // SDL hands the borders over as top, left, bottom, right; the frame takes left, top, right,
  // bottom.
  return {left, top, right, bottom};
}

ScreenRect SdlWindowSystem::rect() const {
  ScreenRect r;
  SDL_GetWindowPosition(win_, &r.x, &r.y);
  SDL_GetWindowSize(win_, &r.w, &r.h);
  return r;
}

void SdlWindowSystem::setRect(const ScreenRect& r) {
  SDL_SetWindowSize(win_, r.w, r.h);
  // An explicit position: SDL's own centring would use the size from before the change.
  SDL_SetWindowPosition(win_, r.x, r.y);
}

bool SdlWindowSystem::maximized() const { return (SDL_GetWindowFlags(win_) & SDL_WINDOW_MAXIMIZED) != 0; }

void SdlWindowSystem::maximize() { SDL_MaximizeWindow(win_); }

void SdlWindowSystem::setFramed(bool framed) { SDL_SetWindowBordered(win_, framed ? SDL_TRUE : SDL_FALSE); }

void SdlWindowSystem::setFullscreen(bool on) {
  if (SDL_SetWindowFullscreen(win_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    logLine(std::string("window: full screen could not change: ") + SDL_GetError());
}

SdlWindow::SdlWindow() {
  // Hidden until the layout has set its size, so the first size does not flash up on screen.
  win_ = SDL_CreateWindow("Glorp", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1920, 1080,
                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (!win_) throw std::runtime_error(std::string("no window: ") + SDL_GetError());
  SDL_SetWindowMinimumSize(win_, 320, 180);
  sys_ = std::make_unique<SdlWindowSystem>(win_);
  layout_ = std::make_unique<WindowLayout>(*sys_);
  layout_->setSize(1920, 1080);
  SDL_ShowWindow(win_);
}

SdlWindow::~SdlWindow() {
  layout_.reset();
  sys_.reset();
  if (win_) SDL_DestroyWindow(win_);
}

int SdlWindow::displayWidth() const {
  SDL_DisplayMode m{};
  return SDL_GetDesktopDisplayMode(sys_->displayIndex(), &m) == 0 ? m.w : 1920;
}

int SdlWindow::displayHeight() const {
  SDL_DisplayMode m{};
  return SDL_GetDesktopDisplayMode(sys_->displayIndex(), &m) == 0 ? m.h : 1080;
}

void SdlWindow::hidePointer(bool hide) { SDL_ShowCursor(hide ? SDL_DISABLE : SDL_ENABLE); }

void SdlWindow::setIcon(int w, int h, const std::vector<std::uint8_t>& rgba) {
  if (!keepIcon(w, h, rgba)) return;
  // SDL copies the pixels for the window system; the surface only lends them.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), w, h, 32, w * 4,
                                                      SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    logLine(std::string("window: no icon: ") + SDL_GetError());
    return;
  }
  SDL_SetWindowIcon(win_, s);
  SDL_FreeSurface(s);
}

bool SdlWindow::screenshot(const std::string& path) { return gfx_ && gfx_->savePng(path); }

void SdlWindow::openUrl(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) logLine("could not open link " + url + ": " + SDL_GetError());
}

// A window 1600 wide with 3200 output pixels gives 2.0. With no renderer yet, or a width of zero,
// the scale is 1.0.
double SdlWindow::pixelScaleX() const {
  int w = 0, h = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(win_, &w, &h);
  SDL_Renderer* r = SDL_GetRenderer(win_);
  if (r) SDL_GetRendererOutputSize(r, &dw, &dh);
  return w > 0 && dw > 0 ? static_cast<double>(dw) / w : 1.0;
}

double SdlWindow::pixelScaleY() const {
  int w = 0, h = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(win_, &w, &h);
  SDL_Renderer* r = SDL_GetRenderer(win_);
  if (r) SDL_GetRendererOutputSize(r, &dw, &dh);
  return h > 0 && dh > 0 ? static_cast<double>(dh) / h : 1.0;
}

}  // namespace glorp
