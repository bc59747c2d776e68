// The window and display, as game code sees them (full screen, sizes, screenshots, links).
// Headless runs have a pretend display of a given size.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace glorp {

class Window {
 public:
  virtual ~Window() = default;
  virtual int displayWidth() const = 0;
  virtual int displayHeight() const = 0;
  // The window's size; in full screen, the picture's (the display's, unless set since).
  virtual int width() const = 0;
  virtual int height() const = 0;
  // The framed window's size, shrunk to fit the desktop with its frame and centred on it.
  // In full screen it sets the picture's size; the framed window keeps its own. The size
  // it already has asked again changes nothing, so a window the player sized stays so.
  virtual void setSize(int w, int h) = 0;
  virtual void centre() = 0;
  virtual bool fullscreen() const = 0;
  // On: the desktop's full screen. Off: the framed window comes back as it was.
  virtual void setFullscreen(bool on) = 0;
  virtual void setBorderless(bool on) = 0;
  virtual void hidePointer(bool hide) = 0;
  // The picture the desktop shows for the window (straight RGBA, R first, row-major).
  virtual void setIcon(int w, int h, const std::vector<std::uint8_t>& rgba) = 0;
  int iconWidth() const { return iconW_; }  // 0 until an icon is given
  const std::vector<std::uint8_t>& iconPixels() const { return icon_; }
  // Writes the last drawn frame as PNG to `path`; false when nothing can be captured.
  virtual bool screenshot(const std::string& path) = 0;
  virtual void openUrl(const std::string& url) = 0;

 protected:
  // True when the pixels fit the size; the window then keeps them as its icon.
  bool keepIcon(int w, int h, const std::vector<std::uint8_t>& rgba) {
    if (w <= 0 || h <= 0 || rgba.size() != std::size_t(w) * std::size_t(h) * 4) return false;
    iconW_ = w;
    icon_ = rgba;
    return true;
  }

 private:
  int iconW_ = 0;
  std::vector<std::uint8_t> icon_;
};

Window& window();  // the running game's window (a headless stand-in in tests)
void setWindow(Window* w);

// ---- placing the window (shared by every back end; no window system is called here) ----

struct ScreenRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const ScreenRect&) const = default;
};

// The decoration a window manager puts around a window's inside.
struct WindowFrame {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const WindowFrame&) const = default;
};

// Where a window asked to be w x h goes: shrunk, keeping its shape (never grown), until it
// and its frame fit `area`, then centred there. The result is the window's inside.
ScreenRect placeWindow(const ScreenRect& area, const WindowFrame& frame, int w, int h);

// What a window system does for one window (SDL in the game; pretend ones elsewhere).
// Rectangles are the window's inside in desktop coordinates.
class WindowSystem {
 public:
  virtual ~WindowSystem() = default;
  virtual ScreenRect display() const = 0;   // the display the window is on
  virtual ScreenRect freeArea() const = 0;  // that display less panels and docks
  virtual WindowFrame frame() const = 0;    // all 0 while there is none or it is not known yet
  virtual ScreenRect rect() const = 0;
  virtual void setRect(const ScreenRect& r) = 0;
  virtual void setFramed(bool framed) = 0;
  virtual void setFullscreen(bool on) = 0;  // the desktop's own full screen
  virtual bool maximized() const = 0;       // the manager's maximize, as the player set it
  virtual void maximize() = 0;
};

// The game window's rules over a window system: a framed window is placed by placeWindow
// (a borderless one may cover the whole display); full screen remembers the framed window
// and brings it back where it was (maximized again, if it was); a frame that becomes known
// or changes places it anew.
class WindowLayout {
 public:
  explicit WindowLayout(WindowSystem& sys) : sys_(sys) {}
  void setSize(int w, int h);
  void centre();
  void setBorderless(bool on);
  void setFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  int width() const;
  int height() const;
  // Call after the window system's events: places the framed window again when its frame
  // has changed since it was placed (the window manager tells it late). A window the player
  // or the manager has resized since (maximized, say) is left as it is.
  void settle();

 private:
  void place();
  WindowSystem& sys_;
  int askedW_ = 1920, askedH_ = 1080;
  int pictureW_ = 0, pictureH_ = 0;
  bool fullscreen_ = false, borderless_ = false;
  WindowFrame placedWith_;
  bool placed_ = false;
  ScreenRect placedAt_;  // the framed window as last placed
  ScreenRect before_;  // the framed window when full screen began
  bool beforeMaximized_ = false;
};

}  // namespace glorp
