// The window and display, as game code sees them (full screen, sizes, screenshots, links).
// Headless runs have a pretend display of a given size.
#pragma once

#include <string>

namespace glorp {

class Window {
 public:
  virtual ~Window() = default;
  virtual int displayWidth() const = 0;
  virtual int displayHeight() const = 0;
  virtual int width() const = 0;
  virtual int height() const = 0;
  virtual void setSize(int w, int h) = 0;
  virtual void centre() = 0;
  virtual bool fullscreen() const = 0;
  virtual void setFullscreen(bool on) = 0;  // a borderless window fitted to the display
  virtual void setBorderless(bool on) = 0;
  virtual void hidePointer(bool hide) = 0;
  // Writes the last drawn frame as PNG to `path`; false when nothing can be captured.
  virtual bool screenshot(const std::string& path) = 0;
  virtual void openUrl(const std::string& url) = 0;
};

Window& window();  // the running game's window (a headless stand-in in tests)
void setWindow(Window* w);

}  // namespace glorp
