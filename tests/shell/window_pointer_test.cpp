// The game's pointer as the player sees it in the window, whatever the display's shape: the
// desktop's pointer and a finger come in through the window's own input in window pixels,
// and the pointer is drawn over the very pixel they name, in its own proportions.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/cursor.h"
#include "platform/gfx.h"
#include "platform/render_backend.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sprite.h"
#include "platform/window.h"
#include "support/harness.h"

namespace glorp::test {
namespace {

// A box in output pixels.
struct OutBox {
  double left = 0, top = 0, width = 0, height = 0;
};

struct WindowPointer {
  Harness h;
  SdlInput in;

  explicit WindowPointer(int displayW)
      : h(HarnessOptions{.room = "Roo_TitleMenu", .seed = 7, .displayWidth = displayW, .displayHeight = 1080,
                         .bootFirst = true}) {
    h.step(200);
  }

  int outW() { return h.app().gfx().backend().outputWidth(); }
  int outH() { return h.app().gfx().backend().outputHeight(); }

  // Frames with what the window's input holds, as the window loop takes it.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      in.snapshot(h.app().gfx(), outW(), outH(), h.raw());
      h.step();
    }
  }
  void send(const SDL_Event& e) { in.handle(e, 1, 1, false); }
  void pointAt(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    send(e);
  }
  void fingerDown(int x, int y) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 1;
    e.tfinger.x = static_cast<float>(x) / static_cast<float>(outW());
    e.tfinger.y = static_cast<float>(y) / static_cast<float>(outH());
    send(e);
  }
  void tapFullScreenKey() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_f;
    e.key.keysym.scancode = SDL_SCANCODE_F;
    send(e);
    e.type = SDL_KEYUP;
    send(e);
    frames(2);
  }

  // The pointer's picture as this frame drew it, in output pixels: the view fitted into the
  // output, the screen-space layer spread over that picture.
  OutBox drawnPointer() {
    const DrawRecord* r = nullptr;
    for (const DrawRecord& d : h.draws())
      if (d.gui && d.kind == DrawRecord::Kind::Sprite && d.name.rfind("spr_Cursor", 0) == 0) r = &d;
    EXPECT_NE(r, nullptr) << "the pointer is drawn";
    if (!r) return {};
    const Gfx& g = h.app().gfx();
    const View& v = h.world().view();
    const double W = outW(), H = outH();
    const double s = std::min(W / v.w, H / v.h), ox = (W - v.w * s) / 2, oy = (H - v.h * s) / 2;
    const double kx = v.w * s / g.guiWidth(), ky = v.h * s / g.guiHeight();
    const SpriteDef& def = Sprites::def(r->sprite);
    return {ox + (r->x - def.xorigin * r->xscale) * kx, oy + (r->y - def.yorigin * r->yscale) * ky,
            def.width * r->xscale * kx, def.height * r->yscale * ky};
  }
  // Where the pointer's hot spot (its origin) was drawn, in output pixels.
  std::pair<double, double> drawnHotSpot() {
    const OutBox b = drawnPointer();
    const DrawRecord* r = nullptr;
    for (const DrawRecord& d : h.draws())
      if (d.gui && d.kind == DrawRecord::Kind::Sprite && d.name.rfind("spr_Cursor", 0) == 0) r = &d;
    if (!r) return {-1, -1};
    const SpriteDef& def = Sprites::def(r->sprite);
    return {b.left + def.xorigin / def.width * b.width, b.top + def.yorigin / def.height * b.height};
  }
};

// Full screen on a display of another shape than 16:9 keeps the picture's shape, so the
// pointer (and all the screen-space layer) keeps its proportions and its place, there and
// back again.
TEST(WindowPointer, FullScreenAndBackKeepThePointerInProportionAndInPlace) {
  for (int displayW : {1920, 1440, 2560}) {
    SCOPED_TRACE("display " + std::to_string(displayW) + "x1080");
    WindowPointer w(displayW);
    w.pointAt(700, 600);
    w.frames(2);
    const OutBox framed = w.drawnPointer();
    ASSERT_GT(framed.width, 0);
    for (bool fullScreen : {true, false}) {
      w.tapFullScreenKey();
      ASSERT_EQ(window().fullscreen(), fullScreen);
      w.pointAt(700, 600);
      w.frames(2);
      const OutBox now = w.drawnPointer();
      EXPECT_NEAR(now.width, framed.width, 0.5) << (fullScreen ? "full screen" : "back in the window");
      EXPECT_NEAR(now.height, framed.height, 0.5);
      const auto [hx, hy] = w.drawnHotSpot();
      EXPECT_NEAR(hx, 700, 1);
      EXPECT_NEAR(hy, 600, 1);
    }
  }
}

// On a touch screen the pointer shows under the finger, also where the picture is wider or
// narrower than the design and the room's left edge is not the window's.
TEST(WindowPointer, ATouchIsDrawnUnderTheFingerOnEveryShape) {
  for (int displayW : {1920, 1440, 2560}) {
    SCOPED_TRACE("display " + std::to_string(displayW) + "x1080");
    WindowPointer w(displayW);
    w.fingerDown(700, 600);
    w.frames(3);
    const auto [hx, hy] = w.drawnHotSpot();
    EXPECT_NEAR(hx, 700, 1);
    EXPECT_NEAR(hy, 600, 1);
    setUsingTouchScreen(false);
  }
}

}  // namespace
}  // namespace glorp::test
