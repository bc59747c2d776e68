// The pretend window of headless and offscreen runs.
#include <algorithm>

#include "platform/app_impl.h"
#include "platform/gfx.h"
#include "platform/log.h"
#include "platform/render_backend.h"

namespace glorp {

namespace {

// A desktop with room for any window: it is never shrunk, so a run sees the size it asked
// for, centred on the pretend display. Offscreen pictures take the window's size.
class PretendSystem : public WindowSystem {
 public:
  PretendSystem(int dw, int dh, Gfx* gfx) : dw_(dw), dh_(dh), gfx_(gfx) {}
  ScreenRect display() const override { return {0, 0, dw_, dh_}; }
  // A square 32768 on a side, centred on the pretend display: for 1920 x 1080 it starts at (960 -
  // 16384, 540 - 16384), that is (-15424, -15844).
  ScreenRect freeArea() const override {
    constexpr int kRoom = 1 << 15;
    return {dw_ / 2 - kRoom / 2, dh_ / 2 - kRoom / 2, kRoom, kRoom};
  }
  WindowFrame frame() const override { return {}; }
  // Fullscreen covers rect_ without changing it, so leaving fullscreen brings back the last
  // rectangle set, even one set meanwhile.
  ScreenRect rect() const override { return fullscreen_ ? display() : rect_; }
  void setRect(const ScreenRect& r) override {
    rect_ = r;
    resize();
  }
  void setFramed(bool) override {}
  void setFullscreen(bool on) override {
    fullscreen_ = on;
    resize();
  }
  bool maximized() const override { return false; }  // nothing maximizes a pretend window
  void maximize() override {}

 private:
  // Has to run after rect_ or fullscreen_ changes, since it reads both through rect(). Without a
  // Gfx, or with an empty rectangle, the output keeps its size.
  void resize() {
    const ScreenRect r = rect();
    if (gfx_ && r.w > 0 && r.h > 0) gfx_->backend().resizeOutput(r.w, r.h);
  }
  int dw_, dh_;
  Gfx* gfx_;
  ScreenRect rect_{0, 0, 1920, 1080};
  bool fullscreen_ = false;
};

class HeadlessWindow : public Window {
 public:
  HeadlessWindow(int dw, int dh, Gfx* gfx)
      : dw_(std::max(1, dw)), dh_(std::max(1, dh)), sys_(dw_, dh_, gfx), layout_(sys_), gfx_(gfx) {
    layout_.setSize(1920, 1080);
  }
  int displayWidth() const override { return dw_; }
  int displayHeight() const override { return dh_; }
  int width() const override { return layout_.width(); }
  int height() const override { return layout_.height(); }
  void setSize(int w, int h) override { layout_.setSize(w, h); }
  void centre() override { layout_.centre(); }
  bool fullscreen() const override { return layout_.fullscreen(); }
  void setFullscreen(bool on) override { layout_.setFullscreen(on); }
  void setBorderless(bool on) override { layout_.setBorderless(on); }
  void hidePointer(bool) override {}
  void setIcon(int w, int h, const std::vector<std::uint8_t>& rgba) override { keepIcon(w, h, rgba); }
  // False without a Gfx, as there is no picture to save.
  bool screenshot(const std::string& path) override { return gfx_ && gfx_->savePng(path); }
  void openUrl(const std::string& url) override { logLine("open link " + url); }

 private:
  int dw_, dh_;
  // Members are initialised in declaration order: sys_ takes the already clamped dw_ and dh_, and
  // layout_ is built from sys_, so this order has to stay.
  PretendSystem sys_;
  WindowLayout layout_;
  Gfx* gfx_;
};

}  // namespace

// gfx may be null. It is kept as a plain pointer and not owned, so it has to outlive the window.
std::unique_ptr<Window> makeHeadlessWindow(int displayW, int displayH, Gfx* gfx) {
  return std::make_unique<HeadlessWindow>(displayW, displayH, gfx);
}

}  // namespace glorp
