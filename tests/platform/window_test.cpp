// Where the game's window goes on a desktop, through the placement rules every back end
// shares, a pretend window system, and SDL's own (its dummy driver: no real display).
#include "platform/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/app.h"
#include "platform/gfx.h"
#include "platform/render_backend.h"
#include "platform/sdl/sdl_window.h"
#include "support/harness.h"

namespace glorp {
namespace {

// A frame like a common window manager's: thin sides, a title bar.
constexpr WindowFrame kTitled{1, 20, 1, 5};

TEST(PlaceWindow, CentresTheWindowOnTheFreeAreaAtTheSizeItGets) {
  struct Case {
    const char* what;
    ScreenRect area;
    WindowFrame frame;
    int w, h;
    ScreenRect want;
  };
  const Case cases[] = {
      {"the design's own display", {0, 0, 1920, 1080}, {}, 1920, 1080, {0, 0, 1920, 1080}},
      {"4:3, fitted to it", {0, 0, 1440, 1080}, {}, 1440, 1080, {0, 0, 1440, 1080}},
      {"4:3, asked for the design size", {0, 0, 1440, 1080}, {}, 1920, 1080, {0, 135, 1440, 810}},
      {"wide, fitted to it", {0, 0, 2560, 1080}, {}, 2560, 1080, {0, 0, 2560, 1080}},
      {"larger display: never grown", {0, 0, 2560, 1440}, {}, 1920, 1080, {320, 180, 1920, 1080}},
      // Shrunk by the frame's height (1055 / 1080), centred across the width left.
      {"framed", {0, 0, 1920, 1080}, kTitled, 1920, 1080, {22, 20, 1876, 1055}},
      {"framed 4:3", {0, 0, 1440, 1080}, kTitled, 1440, 1080, {1 + (1438 - 1407) / 2, 20, 1407, 1055}},
      // A second display to the right with a 32-pixel panel along its top.
      {"second display, panel", {1920, 32, 1280, 992}, {}, 1920, 1080, {1920, 168, 1280, 720}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ScreenRect r = placeWindow(c.area, c.frame, c.w, c.h);
    EXPECT_EQ(r, c.want) << r.x << "," << r.y << " " << r.w << "x" << r.h;
    // The frame stays on the free area too.
    EXPECT_GE(r.x - c.frame.left, c.area.x);
    EXPECT_GE(r.y - c.frame.top, c.area.y);
    EXPECT_LE(r.x + r.w + c.frame.right, c.area.x + c.area.w);
    EXPECT_LE(r.y + r.h + c.frame.bottom, c.area.y + c.area.h);
  }
}

// A window system that does what it is told, with a frame the test sets.
struct PretendDesktop : WindowSystem {
  ScreenRect screen{0, 0, 1920, 1080}, free{0, 0, 1920, 1080};
  WindowFrame wmFrame;  // what the window manager reports now
  ScreenRect win{0, 0, 1920, 1080};
  bool framed = true, full = false;
  ScreenRect display() const override { return screen; }
  ScreenRect freeArea() const override { return free; }
  WindowFrame frame() const override { return full || !framed ? WindowFrame{} : wmFrame; }
  ScreenRect rect() const override { return full ? screen : win; }
  void setRect(const ScreenRect& r) override { win = r; }
  void setFramed(bool f) override { framed = f; }
  void setFullscreen(bool on) override {
    full = on;
    if (on) maxed = false;  // full screen takes the maximize's place, as managers do
    if (on) framed = false;  // and drops the frame, which the game must ask back for
  }
  bool maxed = false;
  ScreenRect restored;  // what the manager brings back when the maximize is undone
  bool maximized() const override { return maxed; }
  void maximize() override {
    if (maxed) return;
    maxed = true;
    restored = win;
    win = {0, 19, 1920, 1061};
  }
};

TEST(WindowLayout, EachSizeTheGameAsksForIsCentred) {
  for (const ScreenRect screen : {ScreenRect{0, 0, 1440, 1080}, ScreenRect{0, 0, 2560, 1080}}) {
    SCOPED_TRACE(screen.w);
    PretendDesktop d;
    d.screen = d.free = screen;
    WindowLayout w(d);
    w.setSize(1920, 1080);      // as the window opens
    w.setSize(screen.w, 1080);  // as a room fits it to the display's shape
    EXPECT_EQ(d.win, screen);
    EXPECT_EQ(w.width(), screen.w);
  }
}

TEST(WindowLayout, AFrameToldLateMovesTheWindowInside) {
  PretendDesktop d;
  WindowLayout w(d);
  w.setSize(1920, 1080);
  EXPECT_EQ(d.win, (ScreenRect{0, 0, 1920, 1080}));  // no frame known yet
  d.wmFrame = kTitled;
  w.settle();
  EXPECT_EQ(d.win, (ScreenRect{22, 20, 1876, 1055}));
  // Nothing changed: a window the player moved stays where it is.
  d.win.x = 100;
  w.settle();
  EXPECT_EQ(d.win.x, 100);
}

// What the player or the window manager does to the window outlasts the rooms that follow.
TEST(WindowLayout, AWindowThePlayerSizedOrTheManagerMaximizedStaysSo) {
  PretendDesktop d;
  d.wmFrame = kTitled;
  WindowLayout w(d);
  w.setSize(1920, 1080);
  EXPECT_EQ(d.win, (ScreenRect{22, 20, 1876, 1055}));
  d.win = {300, 100, 1200, 900};  // the player's size and place
  w.setSize(1920, 1080);          // the next room asks for the same size
  EXPECT_EQ(d.win, (ScreenRect{300, 100, 1200, 900}));
  // Maximized: the manager drops the side borders and widens the window.
  d.wmFrame = {0, 19, 0, 0};
  d.win = {0, 19, 1920, 1061};
  d.maxed = true;
  w.settle();
  EXPECT_EQ(d.win, (ScreenRect{0, 19, 1920, 1061}));
  // Full screen and back: maximized again.
  w.setFullscreen(true);
  w.setFullscreen(false);
  EXPECT_TRUE(d.maxed);
  EXPECT_EQ(d.win, (ScreenRect{0, 19, 1920, 1061}));
  d.maxed = false;
  d.win = {300, 100, 1200, 900};  // un-maximized by the player
  // A new shape asked for is placed as ever.
  w.setSize(1440, 1080);
  EXPECT_EQ(d.win, placeWindow(d.free, d.wmFrame, 1440, 1080));
}

TEST(WindowLayout, FullScreenIsTheDesktopsAndTheFramedWindowComesBackAsItWas) {
  PretendDesktop d;
  d.wmFrame = kTitled;
  WindowLayout w(d);
  w.setSize(1920, 1080);
  d.win = {300, 200, 1200, 700};  // the player moved and resized it
  w.setFullscreen(true);
  EXPECT_TRUE(d.full);
  EXPECT_TRUE(w.fullscreen());
  EXPECT_EQ(w.width(), 1920);
  EXPECT_EQ(w.height(), 1080);
  // In full screen a size is the picture's; rooms asking for theirs leave the window be.
  w.setSize(1600, 900);
  w.centre();
  EXPECT_EQ(w.width(), 1600);
  EXPECT_EQ(d.win, (ScreenRect{300, 200, 1200, 700}));
  w.setFullscreen(false);
  EXPECT_FALSE(d.full);
  EXPECT_TRUE(d.framed);
  EXPECT_EQ(d.win, (ScreenRect{300, 200, 1200, 700}));
  EXPECT_EQ(w.width(), 1200);
  // The manager re-frames it a moment later; the window stays put meanwhile.
  d.wmFrame = {};
  w.settle();
  d.wmFrame = kTitled;
  w.settle();
  EXPECT_EQ(d.win, (ScreenRect{300, 200, 1200, 700}));
  // A second round trip works the same.
  w.setFullscreen(true);
  w.setFullscreen(false);
  EXPECT_EQ(d.win, (ScreenRect{300, 200, 1200, 700}));
  // Asked for full screen again while in it (a second key press): the place kept is still
  // the player's, not the full screen's.
  w.setFullscreen(true);
  w.setFullscreen(true);
  w.setFullscreen(false);
  EXPECT_TRUE(d.framed);
  EXPECT_EQ(d.win, (ScreenRect{300, 200, 1200, 700}));
}

TEST(WindowLayout, LeavingFullScreenOnAShrunkDesktopPlacesTheWindowAnew) {
  PretendDesktop d;
  WindowLayout w(d);
  w.setSize(1920, 1080);
  w.setFullscreen(true);
  d.screen = d.free = {0, 0, 1280, 720};  // the display mode changed meanwhile
  w.setFullscreen(false);
  EXPECT_EQ(d.win, (ScreenRect{0, 0, 1280, 720}));
}

// A panel came along the left edge meanwhile, up to the window's own left side: the window
// fits, its frame does not, so it is placed anew.
TEST(WindowLayout, LeavingFullScreenWithTheFrameOffTheDesktopPlacesTheWindowAnew) {
  PretendDesktop d;
  d.wmFrame = kTitled;
  WindowLayout w(d);
  w.setSize(1920, 1080);
  d.win = {40, 200, 1200, 700};  // the player's place, the frame's side at x 39
  w.setFullscreen(true);
  d.free = {40, 0, 1880, 1080};
  w.setFullscreen(false);
  EXPECT_EQ(d.win, placeWindow(d.free, kTitled, 1920, 1080));
  EXPECT_GE(d.win.x - kTitled.left, d.free.x);
}

// SDL's dummy driver has a 1024 x 768 display and keeps whatever it is told.
// An offscreen run's pictures are the pretend display's size in full screen, and the
// window's again after it.
TEST(HeadlessWindow, OffscreenPicturesTakeTheDisplaysSizeInFullScreen) {
  test::HarnessOptions o;
  o.offscreen = true;
  o.displayWidth = 2560;
  o.displayHeight = 1440;
  test::Harness h(o);
  Window& w = h.app().window();
  const RenderBackend& out = h.app().gfx().backend();
  ASSERT_FALSE(w.fullscreen());
  w.setSize(1600, 900);
  EXPECT_EQ(out.outputWidth(), 1600);
  w.setFullscreen(true);
  EXPECT_EQ(out.outputWidth(), 2560);
  EXPECT_EQ(out.outputHeight(), 1440);
  w.setFullscreen(false);
  EXPECT_EQ(out.outputWidth(), 1600);
  EXPECT_EQ(out.outputHeight(), 900);
}

TEST(SdlWindow, OpensCentredAndTogglesFullScreenOnSdl) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  {
    SdlWindow win;
    int x = 0, y = 0;
    SDL_GetWindowPosition(win.sdl(), &x, &y);
    EXPECT_EQ(win.width(), 1024);
    EXPECT_EQ(win.height(), 576);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 96);
    win.setSize(1024, 768);
    SDL_GetWindowPosition(win.sdl(), &x, &y);
    EXPECT_EQ(y, 0);
    win.setSize(800, 600);
    SDL_GetWindowPosition(win.sdl(), &x, &y);
    EXPECT_EQ(x, 112);
    EXPECT_EQ(y, 84);
    win.setFullscreen(true);
    EXPECT_TRUE(SDL_GetWindowFlags(win.sdl()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    win.setFullscreen(false);
    EXPECT_FALSE(SDL_GetWindowFlags(win.sdl()) & SDL_WINDOW_FULLSCREEN);
    SDL_GetWindowPosition(win.sdl(), &x, &y);
    EXPECT_EQ(win.width(), 800);
    EXPECT_EQ(x, 112);
    EXPECT_EQ(y, 84);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// What the window promises the player beyond its place: full screen is the desktop's own
// (no display mode change), it never shrinks past a usable size, and the desktop's pointer
// hides while the game draws its own.
TEST(SdlWindow, FullScreenIsTheDesktopsTheSizeHasAFloorAndThePointerHides) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  {
    SdlWindow win;
    win.setFullscreen(true);
    EXPECT_EQ(SDL_GetWindowFlags(win.sdl()) & SDL_WINDOW_FULLSCREEN_DESKTOP, SDL_WINDOW_FULLSCREEN_DESKTOP);
    win.setFullscreen(false);
    int w = 0, h = 0;
    SDL_GetWindowMinimumSize(win.sdl(), &w, &h);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 180);
    win.hidePointer(true);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    win.hidePointer(false);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace glorp
