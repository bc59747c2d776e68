// Bindings turned into the per-frame input flags, the input blocker, the touch counter,
// key names, screenshots and the full-screen switch.
#pragma once

#include <string>

#include "core/cursor.h"
#include "platform/clock.h"
#include "platform/entity.h"

namespace glorp {

class GAME;

// GAME's begin update before the wobble clock: screenshot key, binding mapping, console
// gate and full-screen key, in that order.
void MapInputFlags(GAME& g);

// Every input flag to 0 except B_QuickRestartDown.
void ClearInputFlags();

// While any InputToggler exists, input is blocked: its end update clears the flags, and
// update handlers that must ignore input test for one themselves.
class InputToggler : public Entity {
  GLORP_ENTITY(InputToggler, Entity)
 public:
  void onEndStep() override { ClearInputFlags(); }
  void onDraw() override {}
};

// Mode 0 adds a blocker (also when one exists); mode 1 removes every blocker.
void TogglePlayerInput(int mode);
bool inputBlocked();

// Counts the held touch points into numTouches each begin update.
class MultiTouchManager : public Entity {
  GLORP_ENTITY(MultiTouchManager, Entity)
 public:
  void onCreate() override;
  void onBeginStep() override;
  void onDraw() override {}
};

// "screenshot_YYYY-MM-DD_hh-mm-ss.png"
std::string ScreenshotName(const DateTime& t);

// The display name of a binding value: mouse buttons 1..5, otherwise a virtual key.
std::string KeyToString(double code);
// The same name held together by no-break spaces, for a name set into wrapped text.
std::string KeyNameInText(double code);

// The two halves of the full-screen switch. `save` asks for the "Fullscreen" record.
void SwitchToFullScreen(bool save = true);
void SwitchToWindow(bool save = true);
// The window size that fits the display at the aspect `r` without cropping.
void fullScreenSize(double displayW, double displayH, double r, double& w, double& h);

// A window / full-screen toggle; frame 0 in a window, 1 in full screen.
class FullScrToggle : public Interactable {
  GLORP_ENTITY(FullScrToggle, Interactable)
 public:
  void onCreate() override;
  void onStep() override;
  void onPointerEnter() override;
};

}  // namespace glorp
