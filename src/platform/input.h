// Input as a per-frame snapshot: keys by Windows virtual-key code, mouse buttons 1..5,
// the pointer in room and screen-space coordinates, up to ten touch points, typed text.
// SDL fills it in the game; scripts fill it in tests and glorp-sim.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace glorp {

namespace vk {
inline constexpr int Backspace = 8, Tab = 9, Enter = 13, Shift = 16, Control = 17, Alt = 18, Pause = 19,
                     CapsLock = 20, Escape = 27, Space = 32, PageUp = 33, PageDown = 34, End = 35, Home = 36,
                     Left = 37, Up = 38, Right = 39, Down = 40, PrintScreen = 44, Insert = 45, Delete = 46,
                     Num0 = 48, A = 65, P = 80, R = 82, F = 70, F1 = 112, F12 = 123;
}

enum MouseButton { kMouseLeft = 1, kMouseRight = 2, kMouseMiddle = 3, kMouseSide1 = 4, kMouseSide2 = 5 };
inline constexpr int kMaxTouches = 10;

struct TouchPoint {
  bool down = false;
  double x = 0, y = 0;  // room coordinates
};

// What the back end (or a script) says is held right now.
struct RawInput {
  std::array<bool, 256> keys{};
  std::array<bool, 6> mouse{};    // index 1..5
  double mouseX = 0, mouseY = 0;  // room coordinates
  double guiX = 0, guiY = 0;      // screen-space (1920 x 1080) coordinates
  int wheel = 0;                  // notches this frame, up positive
  std::array<TouchPoint, kMaxTouches> touches{};
  // Text typed this frame (UTF-8). A '\b' in it erases the character before it, so a back
  // end can keep typing and erasing in the order they happened; control characters are
  // not added to the keyboard string but do count as the last character.
  std::string typed;
  int backspaces = 0;  // further backspace presses, applied before `typed`
  int lastKey = 0;     // last key pressed this frame; 0 lets Input take a newly held key
};

class Input {
 public:
  void beginFrame(const RawInput& now);  // derives pressed/released from the last frame

  bool keyDown(int vkCode) const;
  bool keyPressed(int vkCode) const;
  bool keyReleased(int vkCode) const;
  bool anyKeyPressed() const;
  bool mouseDown(int button) const;
  bool mousePressed(int button) const;
  bool mouseReleased(int button) const;
  double mouseX() const { return now_.mouseX; }
  double mouseY() const { return now_.mouseY; }
  double guiX() const { return now_.guiX; }
  double guiY() const { return now_.guiY; }
  int wheel() const { return now_.wheel; }
  bool touchDown(int i) const;
  double touchX(int i) const;
  double touchY(int i) const;
  int touchCount() const;
  bool shift() const { return keyDown(vk::Shift); }
  bool ctrl() const { return keyDown(vk::Control); }
  int lastKey() const { return lastKey_; }  // last key pressed, kept until another is
  void setLastKey(int k) { lastKey_ = k; }
  char32_t lastChar() const { return lastChar_; }  // kept until another is typed; Enter is '\r'
  void setLastChar(char32_t c) { lastChar_ = c; }
  // The typed-text buffer game code reads and may set (seed box, console).
  std::string& keyboardString() { return keyboardString_; }

  // Platform switches game code may flip.
  bool doubleTapIsRightClick = false;
  bool pointerHidden = false;

 private:
  RawInput now_{}, prev_{};
  int lastKey_ = 0;
  char32_t lastChar_ = 0;
  std::string keyboardString_;
};

}  // namespace glorp
