// The pause menu's own main-page buttons: back to the game and the settings pages. They
// share the settings pages' button look and press timing.
#pragma once

#include "platform/audio.h"
#include "shell/settings.h"

namespace glorp {

// Closes the pause menu, as the pause key does on the main page.
class BTGBtn : public SettingsPageBtn {
  GLORP_ENTITY(BTGBtn, SettingsPageBtn)
 public:
  void onTimer(int n) override;

 protected:
  const char* labelKey() const override { return "pausebtn_btg"; }
};

// Swaps the main page for the general settings page.
class PMSettingsBtn : public SettingsPageBtn {
  GLORP_ENTITY(PMSettingsBtn, SettingsPageBtn)
 public:
  void onTimer(int n) override;

 protected:
  const char* labelKey() const override { return "pmbtn_settings"; }
};

// The music behind the pause menu ("snd_PauseMusic"), looping.
SoundId pauseMusic();

}  // namespace glorp
