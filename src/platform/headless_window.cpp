// The pretend window of headless and offscreen runs.
#include <algorithm>
#include <cmath>

#include "platform/app_impl.h"
#include "platform/gfx.h"
#include "platform/log.h"
#include "platform/render_backend.h"

namespace glorp {

namespace {

class HeadlessWindow : public Window {
 public:
  HeadlessWindow(int dw, int dh, Gfx* gfx) : dw_(std::max(1, dw)), dh_(std::max(1, dh)), gfx_(gfx) {}
  int displayWidth() const override { return dw_; }
  int displayHeight() const override { return dh_; }
  int width() const override { return w_; }
  int height() const override { return h_; }
  void setSize(int w, int h) override {
    if (w <= 0 || h <= 0) return;
    w_ = w;
    h_ = h;
    // Offscreen pictures have the window's size, as the window's would.
    if (gfx_) gfx_->backend().resizeOutput(w, h);
  }
  void centre() override {}
  bool fullscreen() const override { return fullscreen_; }
  void setFullscreen(bool on) override {
    fullscreen_ = on;
    borderless_ = on;
    if (on)
      setSize(dw_, dh_);
    else
      setSize(1920, 1080);
  }
  void setBorderless(bool on) override { borderless_ = on; }
  void hidePointer(bool) override {}
  bool screenshot(const std::string& path) override { return gfx_ && gfx_->savePng(path); }
  void openUrl(const std::string& url) override { logLine("open link " + url); }

 private:
  int dw_, dh_;
  Gfx* gfx_;
  int w_ = 1920, h_ = 1080;
  bool fullscreen_ = false, borderless_ = false;
};

}  // namespace

std::unique_ptr<Window> makeHeadlessWindow(int displayW, int displayH, Gfx* gfx) {
  return std::make_unique<HeadlessWindow>(displayW, displayH, gfx);
}

}  // namespace glorp
