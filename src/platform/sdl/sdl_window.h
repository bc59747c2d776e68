// The game's window on SDL: a resizable window scaled to fit the desktop; full screen is
// a borderless window covering the display.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/window.h"

namespace glorp {

class Gfx;

class SdlWindow : public Window {
 public:
  // Opens a 1920 x 1080 window, shrunk to fit the desktop; throws when SDL cannot.
  SdlWindow();
  ~SdlWindow() override;
  SDL_Window* sdl() const { return win_; }
  void attach(Gfx* gfx) { gfx_ = gfx; }

  int displayWidth() const override;
  int displayHeight() const override;
  int width() const override;
  int height() const override;
  void setSize(int w, int h) override;
  void centre() override;
  bool fullscreen() const override { return fullscreen_; }
  void setFullscreen(bool on) override;
  void setBorderless(bool on) override;
  void hidePointer(bool hide) override;
  bool screenshot(const std::string& path) override;
  void openUrl(const std::string& url) override;

  // Output pixels per window coordinate (high-density screens have more than one).
  double pixelScaleX() const;
  double pixelScaleY() const;

 private:
  int display() const;
  SDL_Window* win_ = nullptr;
  Gfx* gfx_ = nullptr;
  bool fullscreen_ = false, borderless_ = false;
};

}  // namespace glorp
