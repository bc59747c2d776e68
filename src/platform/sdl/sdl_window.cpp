#include "platform/sdl/sdl_window.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/gfx.h"
#include "platform/log.h"

namespace glorp {

SdlWindow::SdlWindow() {
  win_ = SDL_CreateWindow("Glorp", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1920, 1080,
                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (!win_) throw std::runtime_error(std::string("no window: ") + SDL_GetError());
  SDL_SetWindowMinimumSize(win_, 320, 180);
  setSize(1920, 1080);
  centre();
  SDL_ShowWindow(win_);
}

SdlWindow::~SdlWindow() {
  if (win_) SDL_DestroyWindow(win_);
}

int SdlWindow::display() const {
  int d = SDL_GetWindowDisplayIndex(win_);
  return d < 0 ? 0 : d;
}

int SdlWindow::displayWidth() const {
  SDL_DisplayMode m{};
  return SDL_GetDesktopDisplayMode(display(), &m) == 0 ? m.w : 1920;
}

int SdlWindow::displayHeight() const {
  SDL_DisplayMode m{};
  return SDL_GetDesktopDisplayMode(display(), &m) == 0 ? m.h : 1080;
}

int SdlWindow::width() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(win_, &w, &h);
  return w;
}

int SdlWindow::height() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(win_, &w, &h);
  return h;
}

void SdlWindow::setSize(int w, int h) {
  if (w <= 0 || h <= 0) return;
  // A bordered window must fit the desktop's free area with its frame; a borderless one
  // may cover the whole display.
  SDL_Rect area{0, 0, displayWidth(), displayHeight()};
  if (!borderless_) {
    SDL_GetDisplayUsableBounds(display(), &area);
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(win_, &top, &left, &bottom, &right) == 0) {
      area.w -= left + right;
      area.h -= top + bottom;
    } else {
      area.w -= 16;
      area.h -= 48;
    }
  }
  double s = std::min({1.0, static_cast<double>(area.w) / w, static_cast<double>(area.h) / h});
  SDL_SetWindowSize(win_, std::max(1, static_cast<int>(std::lround(w * s))),
                    std::max(1, static_cast<int>(std::lround(h * s))));
}

void SdlWindow::centre() {
  SDL_SetWindowPosition(win_, SDL_WINDOWPOS_CENTERED_DISPLAY(display()),
                        SDL_WINDOWPOS_CENTERED_DISPLAY(display()));
}

void SdlWindow::setFullscreen(bool on) {
  fullscreen_ = on;
  setBorderless(on);
  if (on) {
    SDL_Rect b{};
    SDL_GetDisplayBounds(display(), &b);
    SDL_SetWindowSize(win_, b.w, b.h);
    SDL_SetWindowPosition(win_, b.x, b.y);
  } else {
    setSize(1920, 1080);
    centre();
  }
}

void SdlWindow::setBorderless(bool on) {
  borderless_ = on;
  SDL_SetWindowBordered(win_, on ? SDL_FALSE : SDL_TRUE);
}

void SdlWindow::hidePointer(bool hide) { SDL_ShowCursor(hide ? SDL_DISABLE : SDL_ENABLE); }

bool SdlWindow::screenshot(const std::string& path) { return gfx_ && gfx_->savePng(path); }

void SdlWindow::openUrl(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) logLine("could not open link " + url + ": " + SDL_GetError());
}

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
