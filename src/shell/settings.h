// The settings pages shared by the pause menu of a run and the title's settings overlay:
// the general page (sound and music volume, the advanced button and, on the title, the
// delete-all-data button), the advanced page (background animation, item sounds, particle
// level), the page drawer PMDraw with its backdrop toys, and the title overlay itself.
// Every change takes effect at once and is stored in its record.
#pragma once

#include <vector>

#include "core/cursor.h"
#include "platform/entity.h"

namespace glorp {

// ---- layout globals the advanced page writes and the drawer reads ----
extern double advancedSettingsToggleX, advancedSettingsToggleYStart, advancedSettingsLineHeight;

// Builds the general page in the current room, removing the other pages' controls.
// Needs a PMDraw (the pause menu or the title overlay makes one first).
void Settings_CreateGeneralButtons();

// ---- the title's overlay ----
// What the title's settings button does on its press: remembers where the title's buttons
// stand, freezes the title one frame later and opens the general page. Returns false (and
// does nothing) while the overlay is open already.
bool TitleSettings_Open();
bool TitleSettings_IsOpen();
// The pause key in the title room: from the general page it closes the overlay, from the
// advanced or key-binding page it goes back to the general page. Returns whether it acted.
bool TitleSettings_PauseKey();

// The drawer of the pause menu's and the settings' pages. One exists while the pause
// menu or the title overlay is open.
class PMDraw : public Entity {
  GLORP_ENTITY(PMDraw, Entity)
 public:
  double PMBtnSel = 0;  // busy flag: 1 from a page button's press until the next page is built
  double ShowOptions = 0;
  double ShowAdvanced = 0;
  double ShowBindings = 0;
  double SaveQuitTick = 0;  // save and quit pressed: no page drawn, no main buttons shown

  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  void onDrawGui() override;
  void reflect(FieldVisitor& v) override;
};
PMDraw* pmDraw();

// ---- page buttons: press sound, busy flag, act 10 frames later by kPressed ----
class SettingsPageBtn : public Interactable {
  GLORP_ENTITY(SettingsPageBtn, Interactable)
 public:
  void onCreate() override;
  // A press arms it; each page button's handler acts when it runs out.
  enum Timer : int { kPressed = 0 };
  void onStep() override;
  void onPointerEnter() override;
  void onDraw() override;

 protected:
  virtual const char* labelKey() const { return "btn_goback"; }
  virtual int labelFont() const;  // before the language's own mapping
};

class AdvancedBtn : public SettingsPageBtn {
  GLORP_ENTITY(AdvancedBtn, SettingsPageBtn)
 public:
  void onTimer(int n) override;

 protected:
  const char* labelKey() const override { return "pausebtn_advanced"; }
};

// Back from the general page: to the pause menu's main page in a run, closing the
// overlay on the title.
class ExitSettings1 : public SettingsPageBtn {
  GLORP_ENTITY(ExitSettings1, SettingsPageBtn)
 public:
  void onTimer(int n) override;
};

// Back from the key-binding page.
class ExitSettings2 : public SettingsPageBtn {
  GLORP_ENTITY(ExitSettings2, SettingsPageBtn)
 public:
  void onTimer(int n) override;
};

// Back from the advanced page.
class ExitSettings3 : public SettingsPageBtn {
  GLORP_ENTITY(ExitSettings3, SettingsPageBtn)
 public:
  void onTimer(int n) override;
};

// ---- level displays: five frames for 0, 0.25, 0.5, 0.75, 1 ----
class SettingsLevelDisp : public Entity {
  GLORP_ENTITY(SettingsLevelDisp, Entity)
 public:
  void onCreate() override;
  enum Timer : int { kShowLevel = 0 };
  void onTimer(int n) override;

 protected:
  virtual double level() const = 0;
};
class SFXDisp : public SettingsLevelDisp {
  GLORP_ENTITY(SFXDisp, SettingsLevelDisp)

 protected:
  double level() const override;
};
class MusicDisp : public SettingsLevelDisp {
  GLORP_ENTITY(MusicDisp, SettingsLevelDisp)

 protected:
  double level() const override;
};
class ParticleLvls : public SettingsLevelDisp {
  GLORP_ENTITY(ParticleLvls, SettingsLevelDisp)

 protected:
  double level() const override;
};

// ---- steppers: a press arms kStep for 5 frames, which moves the value by 0.25 ----
class SettingsStepper : public Interactable {
  GLORP_ENTITY(SettingsStepper, Interactable)
 public:
  enum class Setting { Sfx, Music, Particles };

  void onCreate() override;
  void onStep() override;
  enum Timer : int { kStep = 0 };
  void onTimer(int n) override;
  void onPointerEnter() override;
  void onDraw() override;

 protected:
  virtual Setting setting() const = 0;
  virtual int step() const = 0;  // -1 down, +1 up
};

class SFXDownBtn : public SettingsStepper {
  GLORP_ENTITY(SFXDownBtn, SettingsStepper)
  Setting setting() const override { return Setting::Sfx; }
  int step() const override { return -1; }
};
class SFXUpBtn : public SettingsStepper {
  GLORP_ENTITY(SFXUpBtn, SettingsStepper)
  Setting setting() const override { return Setting::Sfx; }
  int step() const override { return 1; }
};
class MusicDownBtn : public SettingsStepper {
  GLORP_ENTITY(MusicDownBtn, SettingsStepper)
  Setting setting() const override { return Setting::Music; }
  int step() const override { return -1; }
};
class MusicUpBtn : public SettingsStepper {
  GLORP_ENTITY(MusicUpBtn, SettingsStepper)
  Setting setting() const override { return Setting::Music; }
  int step() const override { return 1; }
};
class PartLvlDownBtn : public SettingsStepper {
  GLORP_ENTITY(PartLvlDownBtn, SettingsStepper)
  Setting setting() const override { return Setting::Particles; }
  int step() const override { return -1; }
};
class PartLvlUpBtn : public SettingsStepper {
  GLORP_ENTITY(PartLvlUpBtn, SettingsStepper)
  Setting setting() const override { return Setting::Particles; }
  int step() const override { return 1; }
};

// ---- on/off toggles ----
class SettingsToggle : public Interactable {
  GLORP_ENTITY(SettingsToggle, Interactable)
 public:
  void onCreate() override;
  void onStep() override;
  void onPointerEnter() override;

 protected:
  virtual double& value() const = 0;
  virtual void flipped() const = 0;  // stores the record and applies the change
};
class BGAnimToggle : public SettingsToggle {
  GLORP_ENTITY(BGAnimToggle, SettingsToggle)

 protected:
  double& value() const override;
  void flipped() const override;
};
class RepetSfxToggle : public SettingsToggle {
  GLORP_ENTITY(RepetSfxToggle, SettingsToggle)

 protected:
  double& value() const override;
  void flipped() const override;
};

// Held for 200 frames, wipes every saved record and starts the game over.
class DeleteSaveBtn : public Interactable {
  GLORP_ENTITY(DeleteSaveBtn, Interactable)
 public:
  static constexpr int kHoldFrames = 200;
  // Frames the press has been held on it; at kHoldFrames the next held frame schedules kDelete.
  double HoldingCount = 0;
  enum Timer : int { kDelete = 0 };
  void onTimer(int n) override;

  void onCreate() override;
  void onStep() override;
  void onPointerEnter() override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;

 private:
  bool pressedHere_ = false;  // the press now held began on the button
};

// ---- the pause backdrop and its toys ----
class PauseTile : public Entity {
  GLORP_ENTITY(PauseTile, Entity)
 public:
  void onCreate() override;
};
// An invisible solid wall the toys bounce off.
class PauseBoundary : public Entity {
  GLORP_ENTITY(PauseBoundary, Entity)
 public:
  void onCreate() override;
  void onDraw() override {}
};
class PauseToy : public Entity {
  GLORP_ENTITY(PauseToy, Entity)
 public:
  void onCreate() override;
  void onTouch(const ClassInfo& as, Entity& other) override;
  void touchClasses(std::vector<const ClassInfo*>& out) const override;

 protected:
  virtual double minSpeed() const { return 7; }
};
class PauseDonut : public PauseToy {
  GLORP_ENTITY(PauseDonut, PauseToy)
 public:
  void onCreate() override;
};
class PausePeg : public PauseToy {
  GLORP_ENTITY(PausePeg, PauseToy)
 public:
  void onCreate() override;

 protected:
  double minSpeed() const override { return 10; }
};

// The title's settings overlay. While open it draws the frozen title under the backdrop
// and the version line at the lower left.
class TitleSettingsMGMT : public Entity {
  GLORP_ENTITY(TitleSettingsMGMT, Entity)
 public:
  double TSettings = 0;
  std::vector<double> TSettingPList;  // ids of what existed when the overlay opened
  std::vector<double> StoreTBtnX = std::vector<double>(5, 0.0);
  std::vector<double> StoreTBtnY = std::vector<double>(5, 0.0);

  void onCreate() override;
  // Armed by the opening: the title freezes one frame later, under the overlay. The page
  // buttons then wait out kSettle, as the pause menu's pages wait after their press: the
  // advanced button comes up under the settings button, in reach of a double-click.
  enum Timer : int { kFreeze = 0, kSettle = 1 };
  void onTimer(int n) override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;

  // Puts the title back: everything reactivated, backdrop gone, PauseGame 0.
  void close();
};

}  // namespace glorp
