// The supervisor screen: a carousel of the twelve supervisors, buying one with stars, and
// the go button that starts the run with the supervisor in the middle. The controller
// holds the table and the selection; the portraits, arrows and buttons read it.
#pragma once

#include <string>
#include <vector>

#include "core/cursor.h"
#include "platform/audio.h"
#include "platform/entity.h"

namespace glorp {

inline constexpr int kSupervisorCount = 12;
inline constexpr double kSVUnlockCost = 10;
// Where the unlock button stands, over the foot of the middle portrait.
inline constexpr double kBuySVBtnX = 960, kBuySVBtnY = 588;

// The key word of each supervisor, the stem of its text keys and voice lines.
const char* supervisorKeyWord(int id);
// How many click lines each supervisor has.
int supervisorClickLines(int id);
// Whether the player owns supervisor `id` (false for an id outside 0..11).
bool supervisorUnlocked(int id);
// The selection one turn on: +1 or -1, wrapping over the twelve.
int stepSupervisor(int id, int dir);

class SupervisorMGMT : public Entity {
  GLORP_ENTITY(SupervisorMGMT, Entity)
 public:
  double SelectSV = 0;
  double PrestigeIndicAlp = 0;
  double SVUnlockCost = kSVUnlockCost;
  std::vector<std::string> SuperVisorName, SuperVisorDesc;
  std::vector<double> SVSprite, SVSpriteClick;  // frames of the portrait sheets
  std::vector<double> SVGoAud;                  // sound ids

  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;

  // Refills the names and descriptions from the sheets of the language now chosen.
  void fillTable();
  // Removes any unlock button and makes a new one when the selection is locked; the name
  // plate follows.
  void rebuildUnlockButton();

 private:
  void drawInfo();
};

SupervisorMGMT* supervisorMGMT();

// One of the three resting portraits. Its image comes a frame after its creation, when the
// controller's table is there.
class SupervisorPreview : public Interactable {
  GLORP_ENTITY(SupervisorPreview, Interactable)
 public:
  double SVPreviewVal = 0;
  enum Timer : int { kFirstImage = 0 };
  void onCreate() override;
  void onTimer(int n) override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;
  // Shows supervisor `id` at rest.
  void show(int id);
  bool imageSet() const { return imageSet_; }

 protected:
  virtual int startOffset() const { return 0; }  // from the selection when the screen opens
  bool imageSet_ = false;
};

class SupervisorPreviewLEFT : public SupervisorPreview {
  GLORP_ENTITY(SupervisorPreviewLEFT, SupervisorPreview)
 protected:
  int startOffset() const override { return -1; }
};

class SupervisorPreviewRIGHT : public SupervisorPreview {
  GLORP_ENTITY(SupervisorPreviewRIGHT, SupervisorPreview)
 protected:
  int startOffset() const override { return 1; }
};

// The middle portrait: a press plays a voice line, and an owned supervisor talks while it
// plays.
class SupervisorPreviewMAIN : public SupervisorPreview {
  GLORP_ENTITY(SupervisorPreviewMAIN, SupervisorPreview)
 public:
  double SVCurrentAu = -1;  // the sound playing, -1 none
  void onCreate() override;
  void onEndStep() override;
  void onRoomEnd() override;
  void reflect(FieldVisitor& v) override;
  void stopVoice();
  bool talking() const;

 private:
  VoiceId voice_ = kNoVoice;
};

SupervisorPreviewMAIN* mainPreview();

// Turns the carousel: kTurn, a frame after the press, does the turn.
class SVBtn_SwitchArrow : public Interactable {
  GLORP_ENTITY(SVBtn_SwitchArrow, Interactable)
 public:
  enum Timer : int { kTurn = 0 };
  void onCreate() override;
  void onStep() override;
  void onTimer(int n) override;
  void onDraw() override;

 protected:
  virtual int direction() const { return 1; }
};

class SVBtn_SwitchArrowL : public SVBtn_SwitchArrow {
  GLORP_ENTITY(SVBtn_SwitchArrowL, SVBtn_SwitchArrow)
 protected:
  int direction() const override { return -1; }
};

class SVBtn_SwitchArrowR : public SVBtn_SwitchArrow {
  GLORP_ENTITY(SVBtn_SwitchArrowR, SVBtn_SwitchArrow)
};

// One portrait of a turn, easing towards its target; kGone ends it.
class SVFakePreview : public Entity {
  GLORP_ENTITY(SVFakePreview, Entity)
 public:
  static constexpr int kLifeFrames = 20;
  double SVPreviewVal = 0;
  double TarX = 0, TarY = 0, TarXScale = 1, TarYScale = 1, TarImgAlp = 1;
  enum Timer : int { kGone = 0 };
  void onCreate() override;
  void onStep() override;
  void onTimer(int n) override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;
};

// Buys the selection with stars; exists only while the selection is locked.
class BuySVBtn : public Interactable {
  GLORP_ENTITY(BuySVBtn, Interactable)
 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override;

 private:
  void buy(SupervisorMGMT& m);
};

// Go: kGo a frame after the press, then kStartRun behind the 20-frame fade.
class SVBtn_StartShift : public Interactable {
  GLORP_ENTITY(SVBtn_StartShift, Interactable)
 public:
  static constexpr int kFadeFrames = 20;
  enum Timer : int { kGo = 0, kStartRun = 1 };
  // Frames of its picture.
  enum Look : int { kIdle = 0, kHover = 1, kPressed = 2, kDisabled = 3 };
  void onCreate() override;
  void onStep() override;
  void onTimer(int n) override;
  void onDraw() override;
};

// The name plate under the portraits; the controller draws the info area on it.
class SVNameTag : public Entity {
  GLORP_ENTITY(SVNameTag, Entity)
 public:
  enum Look : int { kUnlocked = 0, kLocked = 1 };
  void onCreate() override;
  void setLocked(bool locked);
};

class SVTopBar : public Entity {
  GLORP_ENTITY(SVTopBar, Entity)
 public:
  void onCreate() override;
  void onDraw() override;
};

class SupervisorBG : public Entity {
  GLORP_ENTITY(SupervisorBG, Entity)
 public:
  void onCreate() override;
  void onDraw() override;
};

// The star total, on the supervisor screen and in the warehouse.
class StarCounterSV : public Interactable {
  GLORP_ENTITY(StarCounterSV, Interactable)
 public:
  double WH_GuiButtonToggle = 1;
  void onCreate() override;
  void onRoomStart() override;
  void onStep() override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;
};

}  // namespace glorp
