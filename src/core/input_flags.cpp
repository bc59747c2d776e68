// Bindings mapped to the input flags each frame, the input blocker, the touch counter,
// key names, screenshots and the full-screen switch.
#include "core/input_flags.h"

#include <array>
#include <climits>
#include <cmath>
#include <cstdio>

#include "core/game.h"
#include "core/names.h"
#include "core/play_space.h"
#include "core/seams.h"
#include "platform/audio.h"
#include "platform/canvas.h"
#include "platform/gfx.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/rng.h"
#include "platform/sprite.h"
#include "platform/storage.h"
#include "platform/window.h"
#include "platform/world.h"

namespace glorp {

GLORP_REGISTER(InputToggler)
GLORP_REGISTER(MultiTouchManager)
GLORP_REGISTER(FullScrToggle)

namespace {

struct Flags {
  bool down = false, pressed = false, released = false;
};

// A binding of 1..5 is a mouse button, anything else a key.
Flags readBinding(const Input& in, double binding) {
  const int b = static_cast<int>(binding);
  if (b >= 1 && b <= 5) return {in.mouseDown(b), in.mousePressed(b), in.mouseReleased(b)};
  return {in.keyDown(b), in.keyPressed(b), in.keyReleased(b)};
}

void put(const Flags& f, double& down, double& pressed, double& released) {
  down = f.down;
  pressed = f.pressed;
  released = f.released;
}

bool ctrlHeld(const Input& in) { return in.keyDown(vk::Control) || in.keyDown(162) || in.keyDown(163); }

void takeScreenshot() {
  const std::string name = ScreenshotName(rt().clock().localNow());
  logJoin("Saving", name);
  const std::string path = rt().storage().path(name);
  if (path.empty() || !window().screenshot(path)) logJoin("Screenshot not written:", name);
}

// A press that goes down or comes up over a pressable element is that element's. While the
// launch and the generic press share one binding, such a press never reaches the launcher:
// its launch flags stay 0 from the frame it goes down (or the frame it comes up) until the
// binding is let go, so closing a panel or pressing a button over the board never fires.
bool gLaunchPressTaken = false;

bool pressableUnderPointer(const Input& in) {
  return rt().instanceAt(Interactable::classInfo(), in.mouseX(), in.mouseY()) != nullptr;
}

void keepElementPressesFromLauncher(const GAME& g, const Input& in) {
  if (g.KBind_LaunchGlorp != g.KBind_PressButton) {
    gLaunchPressTaken = false;
    return;
  }
  if ((B_LaunchKeyPressed == 1 || B_LaunchKeyReleased == 1) && pressableUnderPointer(in))
    gLaunchPressTaken = true;
  if (!gLaunchPressTaken) return;
  if (B_LaunchKeyDown == 0) gLaunchPressTaken = false;  // the press ends with this frame
  B_LaunchKeyDown = B_LaunchKeyPressed = B_LaunchKeyReleased = 0;
}

void mapBindings(GAME& g) {
  const Input& in = rt().input();
  if (ConsoleMode == 0) {
    // Aiming is only offered below the item band, with a live pointer and no item drag.
    const Entity* cur = rt().first<CursorRecord>();
    const bool aimOk = cur && cur->y > PlaySpaceTop() && !existsNamed(named::DndMGMT);
    if (aimOk)
      put(readBinding(in, g.KBind_Aim), B_AimKeyDown, B_AimKeyPressed, B_AimKeyReleased);
    else
      B_AimKeyDown = B_AimKeyPressed = B_AimKeyReleased = 0;
    put(readBinding(in, g.KBind_LaunchGlorp), B_LaunchKeyDown, B_LaunchKeyPressed, B_LaunchKeyReleased);
    put(readBinding(in, g.KBind_PauseGame), B_PauseKeyDown, B_PauseKeyPressed, B_PauseKeyReleased);
    put(readBinding(in, g.KBind_SellItem), B_SellItemKeyDown, B_SellItemKeyPressed, B_SellItemKeyReleased);
    put(readBinding(in, g.KBind_PressButton), B_PressDown, B_Press, B_PressRelease);
    // A hold that picked a perk must not also act as a click when it lets go.
    if ((B_PressRelease == 1 || B_LaunchKeyReleased == 1) && consume_B_PressRelease) {
      traceLine("Consuming B_PressRelease");
      consume_B_PressRelease = false;
      B_PressRelease = 0;
      B_LaunchKeyReleased = 0;
    }
    keepElementPressesFromLauncher(g, in);
    B_QuickRestartDown = readBinding(in, g.KBind_QuickRestart).down;
    // The full-screen binding is always a key, even when it holds a mouse-button number.
    B_FullScreenPress = in.keyPressed(static_cast<int>(g.KBind_ToggleFullScreen));
  } else {
    // The console takes the keyboard: what is typed there must not also aim, launch or pause.
    B_AimKeyDown = B_AimKeyPressed = B_AimKeyReleased = 0;
    B_LaunchKeyDown = B_LaunchKeyPressed = B_LaunchKeyReleased = 0;
    B_PauseKeyDown = B_PauseKeyPressed = B_PauseKeyReleased = 0;
    B_SellItemKeyDown = B_SellItemKeyPressed = B_SellItemKeyReleased = 0;
    B_PressDown = B_Press = B_PressRelease = 0;
    B_QuickRestartDown = 0;
    B_FullScreenPress = 0;
  }
  put(readBinding(in, g.KBind_ToggleConsole), B_ConsoleKeyDown, B_ConsoleKeyPressed, B_ConsoleKeyReleased);
}

void consoleGate(GAME& g) {
  if (g.AllowConsole == 0) B_ConsoleKeyPressed = 0;
  if (rt().input().shift() && B_ConsoleKeyPressed == 1 && BindDelay == 0 && ConsoleMode == 0) {
    ConsoleMode = 1;
    createNamedAtDepth(named::DevConsole, 0, 1080, 1);
  }
}

void showToggleFrame(double frame) {
  for (Entity* e : rt().all(FullScrToggle::classInfo()))
    if (e->alive()) e->imageIndex = frame;
}

SpriteId toggleSprite() {
  static SpriteId s = [] {
    SpriteDef d;
    d.name = "spr_FullScrToggle";
    d.width = d.height = 64;
    d.xorigin = d.yorigin = 32;
    d.frames = 2;
    d.speed = 0;
    d.group = "TxGrp_GUI_General";
    d.paint = [](Canvas& c, int frame) {
      c.fillRoundRect(4, 4, 56, 56, 12, rgb(48, 40, 78));
      c.strokeRoundRect(4, 4, 56, 56, 12, 3, rgb(235, 225, 255));
      // Four corner brackets pointing out (to full screen) or in (back to a window).
      const double in = frame == 0 ? 16 : 24, out = frame == 0 ? 24 : 16;
      for (int sx : {-1, 1})
        for (int sy : {-1, 1}) {
          const double cx = 32 + sx * out, cy = 32 + sy * out;
          c.line(cx, cy, cx - sx * (out - in + 8), cy, 4, rgb(255, 255, 255));
          c.line(cx, cy, cx, cy - sy * (out - in + 8), 4, rgb(255, 255, 255));
        }
    };
    return Sprites::add(std::move(d));
  }();
  return s;
}

}  // namespace

void ClearInputFlags() {
  B_AimKeyDown = B_AimKeyPressed = B_AimKeyReleased = 0;
  B_LaunchKeyDown = B_LaunchKeyPressed = B_LaunchKeyReleased = 0;
  B_PauseKeyDown = B_PauseKeyPressed = B_PauseKeyReleased = 0;
  B_ConsoleKeyDown = B_ConsoleKeyPressed = B_ConsoleKeyReleased = 0;
  B_SellItemKeyDown = B_SellItemKeyPressed = B_SellItemKeyReleased = 0;
  B_PressDown = B_Press = B_PressRelease = B_FullScreenPress = 0;
}

void MapInputFlags(GAME& g) {
  const Input& in = rt().input();
  if (ctrlHeld(in) && in.keyPressed(vk::P)) takeScreenshot();
  // One touch counter per room; a paused one still counts as there.
  if (rt().allIncludingInactive(MultiTouchManager::classInfo()).empty())
    rt().create<MultiTouchManager>(0, 0, "GAME");
  if (g.ControllerMode == 0) mapBindings(g);
  consoleGate(g);
  if (BindDelay == 0 && B_FullScreenPress == 1) {
    if (FullScreen == 0)
      SwitchToFullScreen();
    else
      SwitchToWindow();
  }
}

void TogglePlayerInput(int mode) {
  if (mode == 0) {
    rt().create<InputToggler>(0, 0, "GAME");
  } else if (mode == 1) {
    for (Entity* e : rt().allIncludingInactive(InputToggler::classInfo()))
      if (e->alive()) e->destroy();
  }
}

bool inputBlocked() { return rt().exists<InputToggler>(); }

void MultiTouchManager::onCreate() {
  rt().input().doubleTapIsRightClick = false;
  numTouches = 0;
}

void MultiTouchManager::onBeginStep() {
  const Input& in = rt().input();
  int n = 0;
  for (int i = 0; i < kMaxTouches; ++i) n += in.touchDown(i) ? 1 : 0;
  numTouches = n;
}

std::string ScreenshotName(const DateTime& t) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "screenshot_%d-%02d-%02d_%02d-%02d-%02d.png", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return buf;
}

std::string KeyNameInText(double value) {
  std::string out;
  for (char c : KeyToString(value)) {
    if (c == ' ')
      out += "\u00A0";
    else
      out += c;
  }
  return out;
}

std::string KeyToString(double value) {
  // Checked as a real first: a binding read from a file may hold any number.
  if (!(value >= 0 && value <= 255) || value != std::floor(value)) return "Null Key";
  const int code = static_cast<int>(value);
  static const std::array<std::string, 256> names = [] {
    std::array<std::string, 256> n;
    n[0] = std::string(" ");
    n[1] = std::string("Left Mouse"), n[2] = std::string("Right Mouse"), n[3] = std::string("Middle Mouse"),
    n[4] = std::string("Mouse Side1"), n[5] = std::string("Mouse Side2");
    for (int d = 0; d <= 9; ++d) {
      n[48 + d] = std::string(1, static_cast<char>('0' + d));
      n[96 + d] = std::string("Num ") + std::to_string(d);
    }
    for (int c = 0; c < 26; ++c) n[65 + c] = std::string(1, static_cast<char>('A' + c));
    for (int f = 1; f <= 12; ++f) n[111 + f] = std::string("F") + std::to_string(f);
    const std::pair<int, const char*> named[] = {
        {8, "Backspace"},  {9, "Tab"},     {13, "Enter"},        {16, "Shift"},      {19, "Pause"},
        {20, "Caps Lock"}, {27, "Escape"}, {32, "Space"},        {33, "Page Up"},    {34, "Page Down"},
        {35, "End"},       {36, "Home"},   {37, "Left"},         {38, "Up"},         {39, "Right"},
        {40, "Down"},      {45, "Insert"}, {46, "Delete"},       {91, "L Windows"},  {92, "R Windows"},
        {106, "Num *"},    {107, "Num +"}, {109, "Num -"},       {110, "Num ."},     {111, "Num /"},
        {144, "NumLock"},  {145, "ScrLk"}, {162, "L CTRL"},      {163, "R CTRL"},    {164, "L ALT"},
        {165, "R ALT"},    {173, "Mute"},  {174, "Volume Down"}, {175, "Volume Up"}, {179, "Play"},
        {186, ";"},        {187, "="},     {188, ","},           {189, "-"},         {190, "."},
        {191, "/"},        {192, "`"},     {219, "["},           {220, "\\"},        {221, "]"},
        {222, "'"}};
    for (const auto& [k, s] : named) n[static_cast<std::size_t>(k)] = std::string(s);
    return n;
  }();
  if (code < 0 || code > 255 || names[static_cast<std::size_t>(code)].empty()) return "Null Key";
  return names[static_cast<std::size_t>(code)];
}

void fullScreenSize(double W, double H, double r, double& w, double& h) {
  if (W / H < r) {
    w = W;
    h = W / r;
  } else {
    h = H;
    w = H * r;
  }
}

void SwitchToFullScreen(bool save) {
  FullScreen = 1;
  if (save) seams::SaveData("Fullscreen");
  Window& win = window();
  // The desktop's own full screen: a borderless window the size of the display would
  // leave a window manager's frame or panel over the picture.
  win.setFullscreen(true);
  double w = 1920, h = 1080;
  if (win.displayWidth() > 0 && win.displayHeight() > 0 && AspectRatio > 0)
    fullScreenSize(win.displayWidth(), win.displayHeight(), AspectRatio, w, h);
  // The screen-space layer keeps the size the room fitted it to: full screen shows the same
  // picture, and a fixed 16:9 layer would stretch the pointer and panels on other displays.
  win.setSize(clampToInt(roundHalfEven(w), 1, INT_MAX), clampToInt(roundHalfEven(h), 1, INT_MAX));
  showToggleFrame(1);
}

void SwitchToWindow(bool save) {
  FullScreen = 0;
  if (save) seams::SaveData("Fullscreen");
  // The framed window comes back at the size and place it had before full screen.
  window().setFullscreen(false);
  showToggleFrame(0);
}

void FullScrToggle::onCreate() {
  sprite = toggleSprite();
  imageSpeed = 0;
  imageIndex = FullScreen;
}

void FullScrToggle::onStep() {
  const CursorRecord* c = rt().first<CursorRecord>();
  if (!c || B_PressRelease != 1 || !rt().containsPoint(*this, c->x, c->y)) return;
  rt().audio().play(uiPressSound(), 1, false, 0.8, 1.2);
  if (FullScreen == 0)
    SwitchToFullScreen();
  else
    SwitchToWindow();
}

void FullScrToggle::onPointerEnter() {
  static const std::vector<double> pitches = {0.9, 1.0};
  rt().audio().play(uiHoverSound(), 1, false, 1, rt().cosmeticRng().choose(pitches));
}

}  // namespace glorp
