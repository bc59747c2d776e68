// SDL events become the per-frame RawInput snapshot: keys as Windows virtual-key codes,
// mouse buttons 1..5 and wheel, touch points, typed text and game controller slot 0.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>

#include "platform/input.h"

namespace glorp {

class Gfx;

// The virtual-key code of a key (0 when the game has no use for it). Letters and digits
// follow the keyboard layout; every other key its physical place. `side` gets the left- or
// right-hand code of Shift, Ctrl and Alt (160..165), else 0.
int vkFromSdl(SDL_Keycode key, SDL_Scancode sc, int* side = nullptr);

class SdlInput {
 public:
  SdlInput();
  ~SdlInput();

  // `outScaleX/Y`: output pixels per window coordinate (above 1 on high-density screens).
  void handle(const SDL_Event& e, double outScaleX, double outScaleY, bool doubleTapIsRightClick);
  // This frame's snapshot, positions mapped through the last frame's view. Keys and
  // buttons that went down and up between two frames still show as held for one frame.
  // Per-frame fields (typed text, wheel, last key) start empty again afterwards.
  void snapshot(const Gfx& gfx, int outW, int outH, RawInput& out);
  // Focus lost: nothing stays stuck down. A held mouse button is let go off the picture:
  // the pointer first leaves over its top edge, the button goes up there a frame later.
  void releaseAll();
  // Focus gained: a button SDL still holds down (`sdlHeld`) while the pointer's own are up
  // (`reallyHeld`) had its release go to another window, and SDL drops its next press. Until
  // SDL sees that button go up again, it follows the pointer's real buttons (`pollStale`).
  void focusGained(std::uint32_t sdlHeld, std::uint32_t reallyHeld);
  bool hasStale() const { return stale_ != 0; }
  void pollStale(std::uint32_t reallyHeld);

 private:
  void pad(const SDL_Event& e);
  void padButton(int button, bool down);
  void setKey(int vk, bool down);
  void setMouse(int b, bool down);

  RawInput raw_;
  std::array<bool, 256> held_{}, latched_{};
  std::array<bool, 6> mouseHeld_{}, mouseLatched_{};
  std::array<bool, 256> padKeys_{};
  std::array<bool, 6> padMouse_{};
  std::array<std::int64_t, kMaxTouches> fingers_{};  // finger id per touch slot, -1 free
  std::array<bool, kMaxTouches> fingerLatched_{};
  std::array<double, kMaxTouches> fingerX_{}, fingerY_{};  // output pixels
  double px_ = 0, py_ = 0;                                 // pointer, output pixels
  std::uint32_t stale_ = 0, polledDown_ = 0;               // SDL button masks
  int letGo_ = 0;  // frames left of a focus-loss let-go: 2 the pointer leaves, 1 the buttons go up
  std::uint32_t lastTapMs_ = 0;
  double lastTapX_ = -1e9, lastTapY_ = -1e9;
  bool tapRight_ = false;
  SDL_GameController* pad_ = nullptr;
  SDL_JoystickID padId_ = -1;
  double stickX_ = 0, stickY_ = 0;
};

}  // namespace glorp
