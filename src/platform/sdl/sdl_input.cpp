/*
 * Collects SDL events between frames and hands the game one RawInput per frame. handle() tracks
 * what is held and latches presses, so a press and release that both fall between two frames still
 * show for one. snapshot() merges held state, latches and controller state, maps the pointer to
 * room and GUI coordinates, then clears whatever happened once. Mouse, touch and controller share
 * one pointer position in output pixels. Focus changes take a detour: losing focus carries a press
 * off the picture over two snapshots, and after regaining it pollStale() must run before
 * snapshot() while SDL's idea of the buttons is out of step.
 */
#include "platform/sdl/sdl_input.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx.h"

namespace glorp {

// Gives the Windows-style virtual key code of a key, or 0 if it has none here. The keycode is
// tried first, so letters follow the player's layout; the scancode then covers layouts whose keys
// give no Latin letter or digit, such as Cyrillic. `side` may be null; otherwise it gets the left
// or right code of a modifier, and 0 for other keys.
int vkFromSdl(SDL_Keycode key, SDL_Scancode sc, int* side) {
  if (side) *side = 0;
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return 'A' + (sc - SDL_SCANCODE_A);
  // SDL orders the digit scancodes 1 to 9 and then 0, so 0 can't join this range. The keypad has
  // the same order, which is why its 0 sits in the switch below.
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return '1' + (sc - SDL_SCANCODE_1);
  if (sc == SDL_SCANCODE_0) return '0';
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return 112 + (sc - SDL_SCANCODE_F1);
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return 97 + (sc - SDL_SCANCODE_KP_1);
  // A modifier has two codes: right Shift returns 16 and puts 161 in `side`, and handle() sets
  // both.
  auto sided = [side](int generic, int which) {
    if (side) *side = which;
    return generic;
  };
  switch (sc) {
    case SDL_SCANCODE_BACKSPACE:
      return 8;
    case SDL_SCANCODE_TAB:
      return 9;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_RETURN2:
    case SDL_SCANCODE_KP_ENTER:
      return 13;
    case SDL_SCANCODE_LSHIFT:
      return sided(16, 160);
    case SDL_SCANCODE_RSHIFT:
      return sided(16, 161);
    case SDL_SCANCODE_LCTRL:
      return sided(17, 162);
    case SDL_SCANCODE_RCTRL:
      return sided(17, 163);
    case SDL_SCANCODE_LALT:
      return sided(18, 164);
    case SDL_SCANCODE_RALT:
      return sided(18, 165);
    case SDL_SCANCODE_PAUSE:
      return 19;
    case SDL_SCANCODE_CAPSLOCK:
      return 20;
    case SDL_SCANCODE_ESCAPE:
      return 27;
    case SDL_SCANCODE_SPACE:
      return 32;
    case SDL_SCANCODE_PAGEUP:
      return 33;
    case SDL_SCANCODE_PAGEDOWN:
      return 34;
    case SDL_SCANCODE_END:
      return 35;
    case SDL_SCANCODE_HOME:
      return 36;
    case SDL_SCANCODE_LEFT:
      return 37;
    case SDL_SCANCODE_UP:
      return 38;
    case SDL_SCANCODE_RIGHT:
      return 39;
    case SDL_SCANCODE_DOWN:
      return 40;
    case SDL_SCANCODE_PRINTSCREEN:
      return 44;
    case SDL_SCANCODE_INSERT:
      return 45;
    case SDL_SCANCODE_DELETE:
      return 46;
    case SDL_SCANCODE_LGUI:
      return 91;
    case SDL_SCANCODE_RGUI:
      return 92;
    case SDL_SCANCODE_APPLICATION:
      return 93;
    case SDL_SCANCODE_KP_0:
      return 96;
    case SDL_SCANCODE_KP_MULTIPLY:
      return 106;
    case SDL_SCANCODE_KP_PLUS:
      return 107;
    case SDL_SCANCODE_KP_MINUS:
      return 109;
    case SDL_SCANCODE_KP_PERIOD:
      return 110;
    case SDL_SCANCODE_KP_DIVIDE:
      return 111;
    case SDL_SCANCODE_NUMLOCKCLEAR:
      return 144;
    case SDL_SCANCODE_SCROLLLOCK:
      return 145;
    case SDL_SCANCODE_SEMICOLON:
      return 186;
    case SDL_SCANCODE_EQUALS:
      return 187;
    case SDL_SCANCODE_COMMA:
      return 188;
    case SDL_SCANCODE_MINUS:
      return 189;
    case SDL_SCANCODE_PERIOD:
      return 190;
    case SDL_SCANCODE_SLASH:
      return 191;
    case SDL_SCANCODE_GRAVE:
      return 192;
    case SDL_SCANCODE_LEFTBRACKET:
      return 219;
    case SDL_SCANCODE_BACKSLASH:
      return 220;
    case SDL_SCANCODE_RIGHTBRACKET:
      return 221;
    case SDL_SCANCODE_APOSTROPHE:
      return 222;
    case SDL_SCANCODE_NONUSBACKSLASH:
      return 226;
    default:
      return 0;
  }
}

namespace {

constexpr std::uint32_t kDoubleTapMs = 300;
constexpr double kDoubleTapDist = 40;  // output pixels
constexpr double kStickDead = 0.2;
constexpr double kStickSpeed = 18;  // output pixels a frame at full tilt
constexpr double kLetGoAbove = 200;  // output pixels above the picture, where a let-go press ends

// Returns 0 for a button the game has no index for; setMouse() then ignores it.
int mouseIndex(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT:
      return kMouseLeft;
    case SDL_BUTTON_RIGHT:
      return kMouseRight;
    case SDL_BUTTON_MIDDLE:
      return kMouseMiddle;
    case SDL_BUTTON_X1:
      return kMouseSide1;
    case SDL_BUTTON_X2:
      return kMouseSide2;
    default:
      return 0;
  }
}

}  // namespace

// -1 marks a free touch slot.
SdlInput::SdlInput() { fingers_.fill(-1); }

SdlInput::~SdlInput() {
  if (pad_) SDL_GameControllerClose(pad_);
}

// Code 0, meaning no key or no side, is dropped here, so callers need not check. A release leaves
// the latch set: snapshot() clears it after reporting the press once.
void SdlInput::setKey(int vk, bool down) {
  if (vk <= 0 || vk > 255) return;
  held_[static_cast<std::size_t>(vk)] = down;
  if (down) latched_[static_cast<std::size_t>(vk)] = true;
}

void SdlInput::setMouse(int b, bool down) {
  if (b < 1 || b > 5) return;
  mouseHeld_[static_cast<std::size_t>(b)] = down;
  if (down) mouseLatched_[static_cast<std::size_t>(b)] = true;
}

// `sx` and `sy` turn window coordinates into output pixels: with a scale of 2, a mouse event at x
// 300 puts the pointer at 600.
void SdlInput::handle(const SDL_Event& e, double sx, double sy, bool doubleTapIsRightClick) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      bool down = e.type == SDL_KEYDOWN;
      int side = 0;
      int vk = vkFromSdl(e.key.keysym.sym, e.key.keysym.scancode, &side);
      if (down && vk == vk::Backspace) ++raw_.backspaces;  // repeats erase too
      // Auto-repeat goes no further, so a held key neither latches again nor becomes the last key
      // again.
      if (e.key.repeat) break;
      setKey(vk, down);
      setKey(side, down);
      if (down && vk) raw_.lastKey = vk;
      break;
    }
    case SDL_TEXTINPUT:
      raw_.typed += e.text.text;
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // touches report themselves
      if (letGo_ > 0) break;                           // held off the picture until let go
      px_ = e.motion.x * sx;
      py_ = e.motion.y * sy;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      if (letGo_ > 0) break;  // the buttons go up off the picture in a frame or two
      px_ = e.button.x * sx;
      py_ = e.button.y * sy;
      const int b = mouseIndex(e.button.button);
      // A stale button is one SDL still counted as down when focus came back though it was up. The
      // first real event for it ends the polling, since SDL's state matches again from here.
      if (const std::uint32_t bit = SDL_BUTTON(e.button.button); stale_ & bit) {
        // SDL is in step again. A release of a press too quick to be polled is a click.
        stale_ &= ~bit;
        // SDL sends no press event for a button it already counts as down, so only the release
        // arrives. If polling never saw the button down, that release is the sole trace of the
        // click and must latch it.
        if (e.type == SDL_MOUSEBUTTONUP && !(polledDown_ & bit) && b >= 1 && b <= 5)
          mouseLatched_[static_cast<std::size_t>(b)] = true;
        polledDown_ &= ~bit;
      }
      setMouse(b, e.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_MOUSEWHEEL:
      // A flipped wheel reports the opposite sign; negating it makes the same turn count the same
      // way on either setting.
      raw_.wheel += e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      int slot = -1;
      for (int i = 0; i < kMaxTouches; ++i)
        if (fingers_[static_cast<std::size_t>(i)] == e.tfinger.fingerId) slot = i;
      if (e.type == SDL_FINGERDOWN && slot < 0) {
        for (int i = 0; i < kMaxTouches && slot < 0; ++i)
          if (fingers_[static_cast<std::size_t>(i)] < 0) slot = i;
        if (slot < 0) break;  // an eleventh finger is ignored
        fingers_[static_cast<std::size_t>(slot)] = e.tfinger.fingerId;
        // The latch keeps a tap visible when the finger lifts before the next snapshot; the slot's
        // position stays in place for it after the slot is freed.
        fingerLatched_[static_cast<std::size_t>(slot)] = true;
      }
      // Moves and lifts of a finger that never got a slot end here.
      if (slot < 0) break;
      // Finger positions come as fractions of the window; kept as fractions until the
      // snapshot knows the output size.
      fingerX_[static_cast<std::size_t>(slot)] = e.tfinger.x;
      fingerY_[static_cast<std::size_t>(slot)] = e.tfinger.y;
      if (e.type == SDL_FINGERDOWN) {
        // A quick second tap near the first is a tap like any other unless the game asked
        // for it to count as a right click.
        std::uint32_t now = e.tfinger.timestamp;
        // Positions are fractions of the window, so times 1000 the limit of 40 is 4 percent of an
        // axis. A second tap 0.03 to the right and 0.02 down gives hypot(30, 20), about 36, and
        // counts as near.
        double dx = (e.tfinger.x - lastTapX_) * 1000, dy = (e.tfinger.y - lastTapY_) * 1000;
        if (doubleTapIsRightClick && now - lastTapMs_ <= kDoubleTapMs && std::hypot(dx, dy) <= kDoubleTapDist)
          tapRight_ = true;
        lastTapMs_ = now;
        lastTapX_ = e.tfinger.x;
        lastTapY_ = e.tfinger.y;
      }
      if (e.type == SDL_FINGERUP) fingers_[static_cast<std::size_t>(slot)] = -1;
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
      pad(e);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseAll();
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
        focusGained(SDL_GetMouseState(nullptr, nullptr), SDL_GetGlobalMouseState(nullptr, nullptr));
      break;
    default:
      break;
  }
}

// Slot 0 of the game controllers: A presses, B is the right button, Start pauses, the
// pad moves like the arrow keys and the left stick steers the pointer.
void SdlInput::padButton(int button, bool down) {
  auto key = [&](int vk) { padKeys_[static_cast<std::size_t>(vk)] = down; };
  auto mouse = [&](int b) { padMouse_[static_cast<std::size_t>(b)] = down; };
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      mouse(kMouseLeft);
      break;
    case SDL_CONTROLLER_BUTTON_B:
      mouse(kMouseRight);
      break;
    case SDL_CONTROLLER_BUTTON_X:
      key(vk::R);
      break;
    case SDL_CONTROLLER_BUTTON_Y:
      key(vk::Space);
      break;
    case SDL_CONTROLLER_BUTTON_START:
      key(vk::Escape);
      break;
    case SDL_CONTROLLER_BUTTON_BACK:
      key(vk::Tab);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      key(vk::Left);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      key(vk::Right);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      key(vk::Up);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      key(vk::Down);
      break;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      key(vk::PageUp);
      break;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      key(vk::PageDown);
      break;
    default:
      return;
  }
  // Latches whatever the pad holds now, the new press included, so a quick press reaches the next
  // snapshot. Unmapped buttons have already returned.
  if (down) {
    for (int k = 0; k < 256; ++k)
      if (padKeys_[static_cast<std::size_t>(k)]) latched_[static_cast<std::size_t>(k)] = true;
    for (int b = 1; b <= 5; ++b)
      if (padMouse_[static_cast<std::size_t>(b)]) mouseLatched_[static_cast<std::size_t>(b)] = true;
  }
}

// Follows one controller at a time: while one is open, others are ignored and their events are
// dropped by id.
void SdlInput::pad(const SDL_Event& e) {
  if (e.type == SDL_CONTROLLERDEVICEADDED) {
    if (!pad_) {
      // In an added event `which` is a device index, but in later events it is an instance id, so
      // the id has to be read from the opened joystick.
      pad_ = SDL_GameControllerOpen(e.cdevice.which);
      if (pad_) padId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_));
    }
    return;
  }
  if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
    if (pad_ && e.cdevice.which == padId_) {
      SDL_GameControllerClose(pad_);
      pad_ = nullptr;
      padId_ = -1;
      // No release events will be handled for a controller that is gone, so its buttons and stick
      // are let go here; otherwise they would stay pressed and the pointer would keep drifting.
      padKeys_.fill(false);
      padMouse_.fill(false);
      stickX_ = stickY_ = 0;
    }
    return;
  }
  if (!pad_) return;
  if (e.type == SDL_CONTROLLERAXISMOTION) {
    if (e.caxis.which != padId_) return;
    double v = e.caxis.value / 32767.0;
    switch (e.caxis.axis) {
      case SDL_CONTROLLER_AXIS_LEFTX:
        stickX_ = v;
        break;
      case SDL_CONTROLLER_AXIS_LEFTY:
        stickY_ = v;
        break;
      case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: {
        bool down = v > 0.5;
        // Axis events keep coming while the trigger travels, so the latch is set only on crossing
        // half way. Asking for button A below keeps the left press alive when the trigger comes up
        // while A is still down.
        if (down && !padMouse_[kMouseLeft]) mouseLatched_[kMouseLeft] = true;
        padMouse_[kMouseLeft] = down || (SDL_GameControllerGetButton(pad_, SDL_CONTROLLER_BUTTON_A) != 0);
        break;
      }
      case SDL_CONTROLLER_AXIS_TRIGGERLEFT: {
        bool down = v > 0.5;
        if (down && !padMouse_[kMouseRight]) mouseLatched_[kMouseRight] = true;
        padMouse_[kMouseRight] = down || (SDL_GameControllerGetButton(pad_, SDL_CONTROLLER_BUTTON_B) != 0);
        break;
      }
      default:
        break;
    }
    return;
  }
  if (e.cbutton.which != padId_) return;
  padButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
}

// Keys are let go at once, but a mouse press takes two snapshots: the first still reports it down,
// now above the picture, and the second clears it and reports it up there. Until then handle()
// ignores mouse motion and buttons, which would pull the pointer back.
void SdlInput::releaseAll() {
  held_.fill(false);
  padKeys_.fill(false);
  bool pressing = false;
  for (int b = 1; b <= 5; ++b)
    pressing = pressing || mouseHeld_[static_cast<std::size_t>(b)] || padMouse_[static_cast<std::size_t>(b)];
  if (!pressing) return;
  // A press the player never let go of must not act where it stands (fire the aimed shot,
  // drop a carried offer into its slot): it ends as a press carried out of the window does.
  py_ = -kLetGoAbove;
  letGo_ = 2;
}

// Both arguments are SDL button masks. With left and right held for SDL (1 + 4 = 5) but only right
// really down (4), the stale mask is 1, the left button.
void SdlInput::focusGained(std::uint32_t sdlHeld, std::uint32_t reallyHeld) {
  stale_ = sdlHeld & ~reallyHeld;
  polledDown_ = 0;
}

// Drives stale buttons from the real state, as SDL's events can't be relied on for them yet.
// polledDown_ remembers those seen down, so that handle() does not count their release as a second
// click.
void SdlInput::pollStale(std::uint32_t reallyHeld) {
  polledDown_ |= stale_ & reallyHeld;
  for (Uint8 button = SDL_BUTTON_LEFT; button <= SDL_BUTTON_X2; ++button)
    if (stale_ & SDL_BUTTON(button)) setMouse(mouseIndex(button), (reallyHeld & SDL_BUTTON(button)) != 0);
}

// The order matters: the let-go countdown runs before buttons are read, touch overrides the stick
// and mouse position, and the mapping to room and GUI comes last. When several frames run after
// one round of events, latches and one-time values reach only the first.
void SdlInput::snapshot(const Gfx& gfx, int outW, int outH, RawInput& out) {
  if (letGo_ > 0 && --letGo_ == 0) {
    mouseHeld_.fill(false);
    mouseLatched_.fill(false);
    padMouse_.fill(false);
  }
  // The stick steers the pointer a little every frame while tilted.
  auto dead = [](double v) { return std::abs(v) < kStickDead ? 0.0 : v; };
  // The dead zone works on each axis alone: a tilt of 0.15 gives nothing, 0.5 moves 9 pixels a
  // frame. The inner max keeps the clamp's upper bound from falling below 0 when the output has no
  // size.
  if (dead(stickX_) != 0 || dead(stickY_) != 0) {
    px_ = std::clamp(px_ + dead(stickX_) * kStickSpeed, 0.0, static_cast<double>(std::max(outW - 1, 0)));
    py_ = std::clamp(py_ + dead(stickY_) * kStickSpeed, 0.0, static_cast<double>(std::max(outH - 1, 0)));
  }
  for (int k = 0; k < 256; ++k) {
    auto i = static_cast<std::size_t>(k);
    raw_.keys[i] = held_[i] || latched_[i] || padKeys_[i];
    latched_[i] = false;
  }
  for (int b = 1; b <= 5; ++b) {
    auto i = static_cast<std::size_t>(b);
    raw_.mouse[i] = mouseHeld_[i] || mouseLatched_[i] || padMouse_[i];
    mouseLatched_[i] = false;
  }
  for (int t = 0; t < kMaxTouches; ++t) {
    auto i = static_cast<std::size_t>(t);
    TouchPoint& tp = raw_.touches[i];
    tp.down = fingers_[i] >= 0 || fingerLatched_[i];
    fingerLatched_[i] = false;
    gfx.outputToRoom(fingerX_[i] * outW, fingerY_[i] * outH, tp.x, tp.y);
  }
  // Touch point 0 drives the pointer, as on a touch screen; a tap is a left press.
  if (raw_.touches[0].down) {
    px_ = fingerX_[0] * outW;
    py_ = fingerY_[0] * outH;
    raw_.mouse[kMouseLeft] = true;
  }
  // The second tap of a double tap replaces the left press with a right one, for this snapshot
  // only.
  if (tapRight_) {
    raw_.mouse[kMouseRight] = true;
    raw_.mouse[kMouseLeft] = false;
    tapRight_ = false;
  }
  gfx.outputToRoom(px_, py_, raw_.mouseX, raw_.mouseY);
  gfx.outputToGui(px_, py_, raw_.guiX, raw_.guiY);
  out = raw_;
  // What happened once goes with this frame only.
  raw_.typed.clear();
  raw_.wheel = 0;
  raw_.backspaces = 0;
  raw_.lastKey = 0;
}

}  // namespace glorp
