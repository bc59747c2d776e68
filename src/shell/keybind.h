// The key-binding page: one row per action; click a row, then press a key (or, for the
// actions a mouse can drive, a mouse button) to bind it. Bindings are saved at once.
#pragma once

#include "shell/settings.h"

namespace glorp {

// Actions by number: 1 aim, 2 launch, 3 pause, 4 full screen, 5 sell, 6 console (no row),
// 7 press buttons, 8 quick restart.
inline constexpr int kBindActions = 8;
// The GAME field an action edits, or nullptr for an unknown action or without GAME.
double* bindingField(int action);
// Whether a mouse button may drive the action (aim, launch, sell and press).
bool bindAcceptsMouse(int action);
// The text key of an action's row label ("" for the console, which has no row).
const char* bindLabelKey(int action);

// Opens the key-binding page (10 frames after its press) from the general page.
class KeyBindBtn : public SettingsPageBtn {
  GLORP_ENTITY(KeyBindBtn, SettingsPageBtn)
 public:
  void onTimer(int n) override;

 protected:
  const char* labelKey() const override { return "pausebtn_keybinds"; }
  int labelFont() const override { return 4; }
};

class KeyBinder : public Interactable {
  GLORP_ENTITY(KeyBinder, Interactable)
 public:
  double BindNum = -1;

  void onCreate() override;
  void onStep() override;
  // A press on the row arms it; the capture starts when it runs out.
  enum Timer : int { kCapture = 0 };
  void onTimer(int n) override;
  void onPointerEnter() override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;
};

class KeyBindMGMT : public Entity {
  GLORP_ENTITY(KeyBindMGMT, Entity)
 public:
  double EditingWhatBinding = 0;  // the action being captured, 0 for none
  double LastControl = -1;        // the captured code, -1 outside a capture
  // Set when a mouse button ended a capture: its release belongs to that click and must
  // not start a new capture on the row under the pointer.
  bool IgnoreRelease = false;

  void onCreate() override;
  void onStep() override;
  void onEndStep() override;
  // After a capture, no press is taken until it runs out.
  enum Timer : int { kEndDelay = 0 };
  void onTimer(int n) override;
  void onDraw() override {}
  void reflect(FieldVisitor& v) override;
};

}  // namespace glorp
