// The mode screen: classic or a typed seed, the seed box, and the ways on (Next to the
// supervisors, Challenges) and back (to the title). The run type it sets lives in the run
// controller, so the choice is still there when the player comes back to the screen.
#pragma once

#include <string>

#include "core/cursor.h"
#include "platform/entity.h"

namespace glorp {

// Looks of the two mode buttons, in their sprite's frame order.
enum class ModeLook : int { Selected = 0, SelectedHover = 1, Dimmed = 2, DimmedHover = 3, Locked = 4 };

// What the buttons share: the pointer over them, the look, the label colour.
class ModeScreenBtn : public Interactable {
  GLORP_ENTITY(ModeScreenBtn, Interactable)
 public:
  // The press that this button may take in this frame: its own hover, the release, no fade.
  bool pressedNow() const;
  // Label colours: ink normally, blue hovered, dark grey dimmed, mid grey dimmed and hovered.
  static int labelColour(bool hovered, bool dimmed);
};

// Classic: a run on a drawn seed.
class GMBtn_ModeClassic : public ModeScreenBtn {
  GLORP_ENTITY(GMBtn_ModeClassic, ModeScreenBtn)
 public:
  Id Figure = kNone;
  enum Timer : int { kSelect = 0 };
  void onCreate() override;
  void onStep() override;
  void onTimer(int n) override;
  void onDraw() override;
  void onDestroy() override;
  void reflect(FieldVisitor& v) override;
  ModeLook look() const;
};

// Custom seed: a run on the digits in the box; locked until a run has been won.
class GMBtn_ModeCustom : public ModeScreenBtn {
  GLORP_ENTITY(GMBtn_ModeCustom, ModeScreenBtn)
 public:
  Id Figure = kNone;
  Id Marker = kNone;
  enum Timer : int { kSelect = 0 };
  void onCreate() override;
  void onStep() override;
  void onTimer(int n) override;
  void onDraw() override;
  void onDestroy() override;
  void reflect(FieldVisitor& v) override;
  ModeLook look() const;
  bool locked() const;
};

// The ball figures standing on the mode buttons; their opacity tells the choice apart.
class BtnGlorpClassic : public Entity {
  GLORP_ENTITY(BtnGlorpClassic, Entity)
 public:
  void onCreate() override;
};
class BtnGlorpCustom : public Entity {
  GLORP_ENTITY(BtnGlorpCustom, Entity)
 public:
  void onCreate() override;
};

// The seed text box, shown while custom seed is chosen.
class SeedInputBox : public Interactable {
  GLORP_ENTITY(SeedInputBox, Interactable)
 public:
  std::string SeedInputStr;
  bool Editing = false;
  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  void onDestroy() override;
  void reflect(FieldVisitor& v) override;

 private:
  bool consoleHeld_ = false;  // the developer console had the typed text last frame
};

// Puts a freshly drawn seed into the box.
class JumbleSeedBtn : public ModeScreenBtn {
  GLORP_ENTITY(JumbleSeedBtn, ModeScreenBtn)
 public:
  enum Timer : int { kJumble = 0 };
  void onCreate() override;
  void onStep() override;
  void onTimer(int n) override;
  void onDraw() override;
};

// Seeds the run from the box and goes on to the supervisors.
class GMBtn_Next : public ModeScreenBtn {
  GLORP_ENTITY(GMBtn_Next, ModeScreenBtn)
 public:
  bool LockGMNext = false;
  enum Timer : int { kPress = 0, kGo = 1 };
  static constexpr int kFadeFrames = 20;
  void onCreate() override;
  void onStep() override;
  void onTimer(int n) override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;
};

// A classic run on a fresh seed, on to the challenge screen; locked until a run is won.
class GMBtn_Challenges : public ModeScreenBtn {
  GLORP_ENTITY(GMBtn_Challenges, ModeScreenBtn)
 public:
  Id Marker = kNone;
  enum Timer : int { kPress = 0, kGo = 1 };
  static constexpr int kFadeFrames = 20;
  void onCreate() override;
  void onStep() override;
  void onTimer(int n) override;
  void onDraw() override;
  void onDestroy() override;
  void reflect(FieldVisitor& v) override;
  bool locked() const;
};

// Back: the mode screen to the title, the supervisor and challenge screens to the mode screen.
class GMBackBtn : public ModeScreenBtn {
  GLORP_ENTITY(GMBackBtn, ModeScreenBtn)
 public:
  enum Timer : int { kBack = 0 };
  void onCreate() override;
  void onStep() override;
  void onTimer(int n) override;
  // The room a back step from here leads to.
  static const char* backRoom();
};

// The screen's backdrop, its heading and its framed panels.
class GameModeBG : public Entity {
  GLORP_ENTITY(GameModeBG, Entity)
 public:
  void onCreate() override;
  void onDraw() override;
};
class GameModeTxt : public Entity {
  GLORP_ENTITY(GameModeTxt, Entity)
 public:
  void onCreate() override;
  void onDraw() override;
};
// The seed's screen: the box's frame in custom seed, rolling dice while the game draws it.
class GMScreen1 : public Entity {
  GLORP_ENTITY(GMScreen1, Entity)
 public:
  void onCreate() override;
  void onStep() override;
};
class GMScreen2 : public Entity {
  GLORP_ENTITY(GMScreen2, Entity)
 public:
  void onCreate() override;
};
class GMScreen3 : public Entity {
  GLORP_ENTITY(GMScreen3, Entity)
 public:
  void onCreate() override;
};
class GMScreen4 : public Entity {
  GLORP_ENTITY(GMScreen4, Entity)
 public:
  void onCreate() override;
};

// A little machine by the seed box whose wheel turns and lamp blinks; it does nothing else.
class GMComponent3 : public Entity {
  GLORP_ENTITY(GMComponent3, Entity)
 public:
  void onCreate() override;
};

// The seed box of the screen, or nullptr.
SeedInputBox* seedBox();

}  // namespace glorp
