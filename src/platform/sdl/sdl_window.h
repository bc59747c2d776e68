// The game's window on SDL: a resizable framed window fitted to the desktop and centred on
// it; full screen is the desktop's own.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/window.h"

namespace glorp {

class Gfx;

// The window system as SDL reports it for one window.
class SdlWindowSystem : public WindowSystem {
 public:
  explicit SdlWindowSystem(SDL_Window* win) : win_(win) {}
  ScreenRect display() const override;
  ScreenRect freeArea() const override;
  WindowFrame frame() const override;
  ScreenRect rect() const override;
  void setRect(const ScreenRect& r) override;
  void setFramed(bool framed) override;
  void setFullscreen(bool on) override;
  bool maximized() const override;
  void maximize() override;
  int displayIndex() const;

 private:
  SDL_Window* win_;
};

class SdlWindow : public Window {
 public:
  // Opens a 1920 x 1080 window, shrunk to fit the desktop; throws when SDL cannot.
  SdlWindow();
  ~SdlWindow() override;
  SDL_Window* sdl() const { return win_; }
  void attach(Gfx* gfx) { gfx_ = gfx; }

  int displayWidth() const override;
  int displayHeight() const override;
  int width() const override { return layout_->width(); }
  int height() const override { return layout_->height(); }
  void setSize(int w, int h) override { layout_->setSize(w, h); }
  void centre() override { layout_->centre(); }
  bool fullscreen() const override { return layout_->fullscreen(); }
  void setFullscreen(bool on) override { layout_->setFullscreen(on); }
  void setBorderless(bool on) override { layout_->setBorderless(on); }
  void hidePointer(bool hide) override;
  void setIcon(int w, int h, const std::vector<std::uint8_t>& rgba) override;
  bool screenshot(const std::string& path) override;
  void openUrl(const std::string& url) override;
  // After each round of events: the window manager may have framed the window since.
  void settle() { layout_->settle(); }

  // Output pixels per window coordinate (high-density screens have more than one).
  double pixelScaleX() const;
  double pixelScaleY() const;

 private:
  SDL_Window* win_ = nullptr;
  std::unique_ptr<SdlWindowSystem> sys_;
  std::unique_ptr<WindowLayout> layout_;
  Gfx* gfx_ = nullptr;
};

}  // namespace glorp
