// The pause menu's own pieces: the main page's four buttons (back to the game, restart,
// settings, save and quit), its error popup and the on-screen pause button. The buttons
// share the settings pages' button look and press timing.
#pragma once

#include "platform/audio.h"
#include "core/cursor.h"
#include "shell/settings.h"

namespace glorp {

// Closes the pause menu, as the pause key does on the main page.
class BTGBtn : public SettingsPageBtn {
  GLORP_ENTITY(BTGBtn, SettingsPageBtn)
 public:
  // Armed by the page button's press.
  enum Timer : int { kPressed = 0 };
  void onTimer(int n) override;

 protected:
  const char* labelKey() const override { return "pausebtn_btg"; }
};

// Swaps the main page for the general settings page.
class PMSettingsBtn : public SettingsPageBtn {
  GLORP_ENTITY(PMSettingsBtn, SettingsPageBtn)
 public:
  // Armed by the page button's press.
  enum Timer : int { kPressed = 0 };
  void onTimer(int n) override;

 protected:
  const char* labelKey() const override { return "pmbtn_settings"; }
};

// Restarts the run 10 frames after its press.
class RestartGameBtn : public SettingsPageBtn {
  GLORP_ENTITY(RestartGameBtn, SettingsPageBtn)
 public:
  // Armed by the page button's press.
  enum Timer : int { kPressed = 0 };
  void onTimer(int n) override;

 protected:
  const char* labelKey() const override { return "pmbtn_restart"; }
};

// Acts on the press itself: refused with the error popup during a shot; between shots it
// fades out and goes to the title, leaving the last autosave to continue from.
class SaveAndQuitBtn : public SettingsPageBtn {
  GLORP_ENTITY(SaveAndQuitBtn, SettingsPageBtn)
 public:
  double QuitFade = 0;  // 1 while the fade-out to the title runs
  void onStep() override;
  enum Timer : int { kFadeOut = 0, kQuit = 1 };
  void onTimer(int n) override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;

 protected:
  const char* labelKey() const override { return "pausebtn_savequit"; }
};

// The pause menu's error bubble, grown in, held and faded out.
class PMErr : public Entity {
  GLORP_ENTITY(PMErr, Entity)
 public:
  double OFMsg = 1, ForceKill = 0, OFEXScale = 0, OFEYScale = 0;
  void onCreate() override;
  void onStep() override;
  // 2 starts the hold, 0 ends it, the bubble fades while 1 runs; a press closes it once 3 has
  // run out.
  enum Timer : int { kHoldEnd = 0, kFading = 1, kHold = 2, kPressGuard = 3 };
  void onTimer(int n) override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;
};

// The on-screen pause button; it also watches the held quick-restart key.
class PauseBtn : public Interactable {
  GLORP_ENTITY(PauseBtn, Interactable)
 public:
  double PauseTicked = 0;
  // The quick-restart key still held from the restart that made this room: it must be let
  // go before it counts again, or one long hold would restart run after run.
  double QRHeldOver = 0;
  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;
};

// Where the pause button stands (its right-aligned design position).
inline constexpr double kPauseBtnX = 1846, kPauseBtnY = 78;

// The music behind the pause menu ("snd_PauseMusic"), looping.
SoundId pauseMusic();

// The main page's panel with the run's seed or challenge beside it; the settings pages
// draw it through its seam, in the world pass and again in the screen-space pass, where the
// challenge box is drawn so that it stands above the HUD.
void DrawPauseMainPage();

}  // namespace glorp
