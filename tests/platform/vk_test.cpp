#include <gtest/gtest.h>

#include <utility>

#include "platform/gfx.h"
#include "platform/input.h"
#include "platform/render_backend.h"
#include "platform/sdl/sdl_input.h"

namespace glorp {
namespace {

TEST(VirtualKeys, TableCoversTheKeysTheGameNames) {
  struct Case {
    SDL_Keycode key;
    SDL_Scancode sc;
    int vk;
  } cases[] = {
      {SDLK_a, SDL_SCANCODE_A, 65},
      {SDLK_p, SDL_SCANCODE_P, vk::P},
      {SDLK_z, SDL_SCANCODE_Z, 90},
      {SDLK_0, SDL_SCANCODE_0, 48},
      {SDLK_9, SDL_SCANCODE_9, 57},
      {SDLK_F1, SDL_SCANCODE_F1, vk::F1},
      {SDLK_F12, SDL_SCANCODE_F12, vk::F12},
      {SDLK_LEFT, SDL_SCANCODE_LEFT, vk::Left},
      {SDLK_UP, SDL_SCANCODE_UP, vk::Up},
      {SDLK_RIGHT, SDL_SCANCODE_RIGHT, vk::Right},
      {SDLK_DOWN, SDL_SCANCODE_DOWN, vk::Down},
      {SDLK_RETURN, SDL_SCANCODE_RETURN, vk::Enter},
      {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, vk::Enter},
      {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, vk::Escape},
      {SDLK_TAB, SDL_SCANCODE_TAB, vk::Tab},
      {SDLK_SPACE, SDL_SCANCODE_SPACE, vk::Space},
      {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, vk::Backspace},
      {SDLK_DELETE, SDL_SCANCODE_DELETE, vk::Delete},
      {SDLK_INSERT, SDL_SCANCODE_INSERT, vk::Insert},
      {SDLK_HOME, SDL_SCANCODE_HOME, vk::Home},
      {SDLK_END, SDL_SCANCODE_END, vk::End},
      {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, vk::PageUp},
      {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, vk::PageDown},
      {SDLK_KP_0, SDL_SCANCODE_KP_0, 96},
      {SDLK_KP_5, SDL_SCANCODE_KP_5, 101},
      {SDLK_KP_9, SDL_SCANCODE_KP_9, 105},
      {SDLK_KP_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY, 106},
      {SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, 107},
      {SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, 109},
      {SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, 110},
      {SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, 111},
      {SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, 186},
      {SDLK_EQUALS, SDL_SCANCODE_EQUALS, 187},
      {SDLK_COMMA, SDL_SCANCODE_COMMA, 188},
      {SDLK_MINUS, SDL_SCANCODE_MINUS, 189},
      {SDLK_PERIOD, SDL_SCANCODE_PERIOD, 190},
      {SDLK_SLASH, SDL_SCANCODE_SLASH, 191},
      {SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, 192},
      {SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, 219},
      {SDLK_BACKSLASH, SDL_SCANCODE_BACKSLASH, 220},
      {SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET, 221},
      {SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, 222},
      {SDLK_PAUSE, SDL_SCANCODE_PAUSE, vk::Pause},
      {SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, vk::CapsLock},
      {SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, vk::PrintScreen},
      // Keys whose layout types no Latin letter or digit take their place's: z at the German
      // Y, the French digit row (& and ç over 1 and 9) and a Cyrillic letter over A.
      {SDLK_z, SDL_SCANCODE_Y, 90},
      {SDLK_AMPERSAND, SDL_SCANCODE_1, 49},
      {0xE7, SDL_SCANCODE_9, 57},
      {0x0444, SDL_SCANCODE_A, 65},
      {SDLK_LGUI, SDL_SCANCODE_LGUI, 91},
      {SDLK_RGUI, SDL_SCANCODE_RGUI, 92},
      // Letters follow the layout: the key that types "q" on a French keyboard is Q.
      {SDLK_q, SDL_SCANCODE_A, 81},
  };
  for (const Case& c : cases) EXPECT_EQ(vkFromSdl(c.key, c.sc), c.vk) << SDL_GetScancodeName(c.sc);

  struct Sided {
    SDL_Scancode sc;
    int generic, side;
  } sided[] = {{SDL_SCANCODE_LSHIFT, vk::Shift, 160},  {SDL_SCANCODE_RSHIFT, vk::Shift, 161},
               {SDL_SCANCODE_LCTRL, vk::Control, 162}, {SDL_SCANCODE_RCTRL, vk::Control, 163},
               {SDL_SCANCODE_LALT, vk::Alt, 164},      {SDL_SCANCODE_RALT, vk::Alt, 165}};
  for (const Sided& s : sided) {
    int side = -1;
    EXPECT_EQ(vkFromSdl(SDL_GetKeyFromScancode(s.sc), s.sc, &side), s.generic);
    EXPECT_EQ(side, s.side);
  }
  EXPECT_EQ(vkFromSdl(SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN), 0);
}

// Starts zeroed, so fields that are not set here hold no stray values. The key symbol comes from
// SDL's current layout for the scancode, which keeps the two consistent.
SDL_Event keyEvent(Uint32 type, SDL_Scancode sc, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = sc;
  e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
  e.key.repeat = repeat;
  return e;
}

// A window of the given size that has shown one frame of the 1920 x 1080 room, so the
// pointer's window position maps back to the room.
struct Screen {
  Gfx gfx;
  Screen(int w, int h) : gfx(makeRecordingBackend(w, h)) {
    gfx.beginFrame(0, 0, 1920, 1080);
    gfx.endFrame();
  }
};

TEST(SdlEvents, ShortPressesLastAFrameAndPositionsMapToTheRoom) {
  Screen screen(960, 540);
  Gfx& g = screen.gfx;
  SdlInput in;
  RawInput raw;

  // Down and up between two frames: still seen held for one frame, then released.
  in.handle(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_P), 1, 1, false);
  in.handle(keyEvent(SDL_KEYUP, SDL_SCANCODE_P), 1, 1, false);
  in.snapshot(g, 960, 540, raw);
  EXPECT_TRUE(raw.keys[vk::P]);
  EXPECT_EQ(raw.lastKey, vk::P);
  in.snapshot(g, 960, 540, raw);
  EXPECT_FALSE(raw.keys[vk::P]);
  EXPECT_EQ(raw.lastKey, 0);

  // Left Ctrl holds both Ctrl codes; key repeat is not a new press.
  in.handle(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_LCTRL), 1, 1, false);
  in.handle(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_LCTRL, true), 1, 1, false);
  in.snapshot(g, 960, 540, raw);
  EXPECT_TRUE(raw.keys[vk::Control]);
  EXPECT_TRUE(raw.keys[162]);

  // Backspace repeats erase; typed text arrives once.
  in.handle(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE), 1, 1, false);
  in.handle(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, true), 1, 1, false);
  SDL_Event t{};
  t.type = SDL_TEXTINPUT;
  SDL_strlcpy(t.text.text, "ñ7", sizeof t.text.text);
  in.handle(t, 1, 1, false);
  in.snapshot(g, 960, 540, raw);
  EXPECT_EQ(raw.backspaces, 2);
  EXPECT_EQ(raw.typed, "ñ7");
  in.snapshot(g, 960, 540, raw);
  EXPECT_EQ(raw.typed, "");

  // The pointer in a half-size window maps to room and screen-space pixels.
  SDL_Event b{};
  b.type = SDL_MOUSEBUTTONDOWN;
  b.button.button = SDL_BUTTON_X2;
  b.button.x = 480;
  b.button.y = 135;
  in.handle(b, 1, 1, false);
  SDL_Event w{};
  w.type = SDL_MOUSEWHEEL;
  w.wheel.y = -2;
  in.handle(w, 1, 1, false);
  in.snapshot(g, 960, 540, raw);
  EXPECT_TRUE(raw.mouse[kMouseSide2]);
  EXPECT_DOUBLE_EQ(raw.mouseX, 960);
  EXPECT_DOUBLE_EQ(raw.mouseY, 270);
  EXPECT_DOUBLE_EQ(raw.guiX, 960);
  EXPECT_EQ(raw.wheel, -2);
}

TEST(SdlEvents, TouchesFillSlotsAndADoubleTapStaysALeftPress) {
  Screen screen(1920, 1080);
  Gfx& g = screen.gfx;
  auto finger = [](Uint32 type, SDL_FingerID id, float x, float y, Uint32 ms) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.timestamp = ms;
    return e;
  };
  for (bool asRight : {false, true}) {
    SdlInput in;
    RawInput raw;
    in.handle(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f, 1000), 1, 1, asRight);
    in.handle(finger(SDL_FINGERUP, 7, 0.5f, 0.5f, 1050), 1, 1, asRight);
    in.snapshot(g, 1920, 1080, raw);
    EXPECT_TRUE(raw.touches[0].down);
    EXPECT_TRUE(raw.mouse[kMouseLeft]);
    EXPECT_DOUBLE_EQ(raw.touches[0].x, 960);
    in.handle(finger(SDL_FINGERDOWN, 8, 0.5f, 0.5f, 1150), 1, 1, asRight);
    in.snapshot(g, 1920, 1080, raw);
    EXPECT_EQ(raw.mouse[kMouseRight], asRight);
    EXPECT_EQ(raw.mouse[kMouseLeft], !asRight);
    // A second finger takes the next slot; an eleventh has none.
    for (int i = 0; i < 12; ++i) in.handle(finger(SDL_FINGERDOWN, 100 + i, 0.1f, 0.2f, 5000), 1, 1, asRight);
    in.snapshot(g, 1920, 1080, raw);
    int down = 0;
    for (const TouchPoint& t : raw.touches) down += t.down;
    EXPECT_EQ(down, kMaxTouches);
    EXPECT_NEAR(raw.touches[1].x, 192, 1e-3);
    EXPECT_NEAR(raw.touches[1].y, 216, 1e-3);
  }
}

// Back from another window that took a press's release: SDL still holds the button and drops
// its next press. Until SDL sees it go up, the button follows the pointer's real buttons.
TEST(SdlEvents, AButtonSdlStillHoldsOnTheWayBackFollowsThePointersOwn) {
  Screen screen(1920, 1080);
  Gfx& g = screen.gfx;
  SDL_Event up{};
  up.type = SDL_MOUSEBUTTONUP;
  up.button.button = SDL_BUTTON_LEFT;
  SdlInput in;
  RawInput raw;

  // A press seen only by polling, then the release SDL sends.
  in.focusGained(SDL_BUTTON_LMASK, 0);
  ASSERT_TRUE(in.hasStale());
  in.pollStale(0);
  in.snapshot(g, 1920, 1080, raw);
  EXPECT_FALSE(raw.mouse[kMouseLeft]);
  for (int i = 0; i < 3; ++i) {
    in.pollStale(SDL_BUTTON_LMASK);
    in.snapshot(g, 1920, 1080, raw);
    EXPECT_TRUE(raw.mouse[kMouseLeft]) << i;
  }
  in.pollStale(0);
  in.handle(up, 1, 1, false);
  EXPECT_FALSE(in.hasStale());
  in.snapshot(g, 1920, 1080, raw);
  EXPECT_FALSE(raw.mouse[kMouseLeft]) << "let go once, with no click after it";
  in.snapshot(g, 1920, 1080, raw);
  EXPECT_FALSE(raw.mouse[kMouseLeft]);

  // A click quicker than the polling: only its release comes, and it still shows for a frame.
  in.focusGained(SDL_BUTTON_LMASK, 0);
  in.pollStale(0);
  in.handle(up, 1, 1, false);
  in.snapshot(g, 1920, 1080, raw);
  EXPECT_TRUE(raw.mouse[kMouseLeft]);
  in.snapshot(g, 1920, 1080, raw);
  EXPECT_FALSE(raw.mouse[kMouseLeft]);

  // Still held for real on the way back: nothing is stale, its release is an ordinary one.
  in.focusGained(SDL_BUTTON_LMASK, SDL_BUTTON_LMASK);
  EXPECT_FALSE(in.hasStale());
}

SDL_Event wheelEvent(Sint32 y, bool flipped = false) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = y;
  e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
  return e;
}

SDL_Event textEvent(const char* text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  SDL_strlcpy(e.text.text, text, sizeof e.text.text);
  return e;
}

// Several events between two frames add up; none of them outlives its frame.
TEST(SdlEvents, WhatArrivesBetweenTwoFramesAddsUpAndGoesWithTheFrame) {
  Screen screen(1920, 1080);
  Gfx& g = screen.gfx;
  SdlInput in;
  RawInput raw;
  in.handle(textEvent("ab"), 1, 1, false);
  in.handle(textEvent("c"), 1, 1, false);
  in.handle(wheelEvent(1), 1, 1, false);
  in.handle(wheelEvent(2), 1, 1, false);
  // A flipped wheel (natural scrolling) reports its turn the other way round.
  in.handle(wheelEvent(4, true), 1, 1, false);
  in.handle(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE), 1, 1, false);
  in.snapshot(g, 1920, 1080, raw);
  EXPECT_EQ(raw.typed, "abc");
  EXPECT_EQ(raw.wheel, -1);
  EXPECT_EQ(raw.backspaces, 1);
  in.snapshot(g, 1920, 1080, raw);
  EXPECT_EQ(raw.wheel, 0);
  EXPECT_EQ(raw.backspaces, 0);
  EXPECT_TRUE(raw.keys[vk::Backspace]) << "still held";

  // Only a fresh press names the last key: not its repeats, not its release.
  in.handle(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, true), 1, 1, false);
  in.snapshot(g, 1920, 1080, raw);
  EXPECT_EQ(raw.lastKey, 0);
  EXPECT_EQ(raw.backspaces, 1) << "a repeat still erases";
  in.handle(keyEvent(SDL_KEYUP, SDL_SCANCODE_BACKSPACE), 1, 1, false);
  in.snapshot(g, 1920, 1080, raw);
  EXPECT_EQ(raw.lastKey, 0);
  EXPECT_FALSE(raw.keys[vk::Backspace]);
}

// Alt-Tab away with keys down: their releases go to the other window, so nothing may stay
// held when the focus goes.
TEST(SdlEvents, LosingTheFocusLetsGoOfHeldKeys) {
  Screen screen(1920, 1080);
  Gfx& g = screen.gfx;
  SdlInput in;
  RawInput raw;
  in.handle(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT), 1, 1, false);
  in.handle(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_RIGHT), 1, 1, false);
  in.snapshot(g, 1920, 1080, raw);
  ASSERT_TRUE(raw.keys[vk::Shift] && raw.keys[160] && raw.keys[vk::Right]);
  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  in.handle(lost, 1, 1, false);
  for (int frame = 0; frame < 2; ++frame) {
    in.snapshot(g, 1920, 1080, raw);
    EXPECT_FALSE(raw.keys[vk::Shift]) << frame;
    EXPECT_FALSE(raw.keys[160]) << frame;
    EXPECT_FALSE(raw.keys[vk::Right]) << frame;
  }
}

// On a high-density screen SDL reports the pointer in window coordinates, fewer than the
// output's pixels: scaled up, it lands where it is drawn.
TEST(SdlEvents, AHighDensityWindowScalesThePointerToOutputPixels) {
  Screen screen(1920, 1080);
  Gfx& g = screen.gfx;
  SdlInput in;
  RawInput raw;
  SDL_Event m{};
  m.type = SDL_MOUSEMOTION;
  m.motion.x = 480;
  m.motion.y = 135;
  in.handle(m, 2, 2, false);
  in.snapshot(g, 1920, 1080, raw);
  EXPECT_DOUBLE_EQ(raw.mouseX, 960);
  EXPECT_DOUBLE_EQ(raw.mouseY, 270);
  SDL_Event b{};
  b.type = SDL_MOUSEBUTTONDOWN;
  b.button.button = SDL_BUTTON_LEFT;
  b.button.x = 240;
  b.button.y = 400;
  in.handle(b, 2, 2, false);
  in.snapshot(g, 1920, 1080, raw);
  EXPECT_TRUE(raw.mouse[kMouseLeft]);
  EXPECT_DOUBLE_EQ(raw.mouseX, 480);
  EXPECT_DOUBLE_EQ(raw.mouseY, 800);
}

SDL_Event fingerEvent(Uint32 type, SDL_FingerID id, float x, float y, Uint32 ms) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  e.tfinger.timestamp = ms;
  return e;
}

// With double taps as right clicks: only a second tap near the first is one, and it is a
// right press for its own frame only.
TEST(SdlEvents, ADoubleTapIsARightClickOnlyNearTheFirstAndForOneFrame) {
  Screen screen(1920, 1080);
  Gfx& g = screen.gfx;
  struct Case {
    const char* what;
    float x2;
    Uint32 ms2;
    bool right;
  } cases[] = {
      {"near and quick", 0.51f, 1200, true},
      {"quick but across the screen", 0.9f, 1200, false},
      {"near but slow", 0.5f, 1400, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SdlInput in;
    RawInput raw;
    in.handle(fingerEvent(SDL_FINGERDOWN, 1, 0.5f, 0.5f, 1000), 1, 1, true);
    in.handle(fingerEvent(SDL_FINGERUP, 1, 0.5f, 0.5f, 1050), 1, 1, true);
    in.snapshot(g, 1920, 1080, raw);
    in.handle(fingerEvent(SDL_FINGERDOWN, 2, c.x2, 0.5f, c.ms2), 1, 1, true);
    in.snapshot(g, 1920, 1080, raw);
    EXPECT_EQ(raw.mouse[kMouseRight], c.right);
    EXPECT_EQ(raw.mouse[kMouseLeft], !c.right);
    in.snapshot(g, 1920, 1080, raw);
    EXPECT_FALSE(raw.mouse[kMouseRight]) << "the next frame";
    EXPECT_TRUE(raw.mouse[kMouseLeft]) << "the finger still down";
  }
}

// A controller the test plays: SDL's virtual joystick, mapped as a game controller, with its
// events going through the window's input as the game's loop hands them over.
struct VirtualPad : ::testing::Test {
  Gfx g{makeRecordingBackend(1920, 1080)};
  SdlInput in;
  RawInput raw;
  int index = -1;
  SDL_Joystick* joy = nullptr;

  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    g.beginFrame(0, 0, 1920, 1080);
    g.endFrame();
    SDL_VirtualJoystickDesc d{};
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    d.naxes = SDL_CONTROLLER_AXIS_MAX;
    d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    index = SDL_JoystickAttachVirtualEx(&d);
    ASSERT_GE(index, 0) << SDL_GetError();
    pump();
    joy = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(joy, nullptr) << "the input opened it";
  }
  void TearDown() override {
    if (index >= 0) SDL_JoystickDetachVirtual(index);
    pump();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  void pump() {
    SDL_JoystickUpdate();
    SDL_PumpEvents();
    for (SDL_Event e; SDL_PollEvent(&e);) in.handle(e, 1, 1, false);
  }
  void button(SDL_GameControllerButton b, bool down) {
    SDL_JoystickSetVirtualButton(joy, b, down ? 1 : 0);
    pump();
  }
  void axis(SDL_GameControllerAxis a, Sint16 v) {
    SDL_JoystickSetVirtualAxis(joy, a, v);
    pump();
  }
  void frame() { in.snapshot(g, 1920, 1080, raw); }
};

TEST_F(VirtualPad, ButtonsPressWhatTheyStandFor) {
  struct Case {
    SDL_GameControllerButton button;
    int key, mouse;  // one of them, the other 0
  } cases[] = {
      {SDL_CONTROLLER_BUTTON_A, 0, kMouseLeft},
      {SDL_CONTROLLER_BUTTON_B, 0, kMouseRight},
      {SDL_CONTROLLER_BUTTON_X, vk::R, 0},
      {SDL_CONTROLLER_BUTTON_Y, vk::Space, 0},
      {SDL_CONTROLLER_BUTTON_START, vk::Escape, 0},
      {SDL_CONTROLLER_BUTTON_BACK, vk::Tab, 0},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, vk::Left, 0},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, vk::Right, 0},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, vk::Up, 0},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, vk::Down, 0},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, vk::PageUp, 0},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, vk::PageDown, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GameControllerGetStringForButton(c.button));
    auto pressed = [&] {
      int keys = 0, buttons = 0;
      for (int k = 1; k < 256; ++k) keys += raw.keys[static_cast<std::size_t>(k)] ? k : 0;
      for (int b = 1; b <= 5; ++b) buttons += raw.mouse[static_cast<std::size_t>(b)] ? b : 0;
      return std::pair(keys, buttons);
    };
    button(c.button, true);
    frame();
    EXPECT_EQ(pressed(), std::pair(c.key, c.mouse)) << "held";
    frame();
    EXPECT_EQ(pressed(), std::pair(c.key, c.mouse)) << "still held";
    // Down and up between two frames still shows for one.
    button(c.button, false);
    button(c.button, true);
    button(c.button, false);
    frame();
    EXPECT_EQ(pressed(), std::pair(c.key, c.mouse)) << "a quick press";
    frame();
    EXPECT_EQ(pressed(), std::pair(0, 0)) << "let go";
  }
}

TEST_F(VirtualPad, TheTriggersPressAndTheStickSteersPastItsDeadZone) {
  axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  frame();
  EXPECT_TRUE(raw.mouse[kMouseLeft]);
  axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
  axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
  frame();
  EXPECT_FALSE(raw.mouse[kMouseLeft]);
  EXPECT_TRUE(raw.mouse[kMouseRight]);
  axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);
  frame();
  EXPECT_FALSE(raw.mouse[kMouseRight]);

  // From the top left corner: a resting stick's drift moves nothing, a full tilt 18 output
  // pixels a frame.
  SDL_Event m{};
  m.type = SDL_MOUSEMOTION;
  in.handle(m, 1, 1, false);
  axis(SDL_CONTROLLER_AXIS_LEFTX, 32767 / 10);
  axis(SDL_CONTROLLER_AXIS_LEFTY, -32767 / 10);
  frame();
  frame();
  EXPECT_DOUBLE_EQ(raw.mouseX, 0);
  EXPECT_DOUBLE_EQ(raw.mouseY, 0);
  axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);
  frame();
  frame();
  EXPECT_DOUBLE_EQ(raw.mouseX, 36);
  EXPECT_DOUBLE_EQ(raw.mouseY, 36);
}

}  // namespace
}  // namespace glorp
