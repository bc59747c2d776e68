// The title screen and its controller. TitleMGMT is made in the splash room, starts the
// title theme, waits for the textures the title needs, fades to the title and stays alive
// through every later room to make the title's room switches. Every button that leaves the
// title shares its busy flag HitAnyBtn, so one press wins.
#pragma once

#include <string>

#include "core/cursor.h"
#include "platform/entity.h"

namespace glorp {

class TitleMGMT : public Entity {
  GLORP_ENTITY(TitleMGMT, Entity)
 public:
  double ZRKSplashTime = 320;
  double HitAnyBtn = 0;
  std::string GoToWhichRoom;  // empty: none

  void onCreate() override;
  // kBegin starts the splash, which lasts until kSplashEnd finds the title's textures
  // loaded; kToTitle then enters the title. kSwitchRoom goes to GoToWhichRoom. Nothing arms
  // kToTitleAndEnd.
  enum Timer : int {
    kSplashEnd = 0,
    kToTitleAndEnd = 1,
    kToTitle = 2,
    kFadeIn = 4,
    kSwitchRoom = 5,
    kBegin = 6,
    kTheme = 7,
  };
  void onTimer(int n) override;
  void onRoomStart() override;
  void onDraw() override {}
  void reflect(FieldVisitor& v) override;

 private:
  void switchRoom();
};

TitleMGMT* titleMGMT();

// Stops the title theme and the hidden song.
void StopTitleMusic();
// A classic run with a fresh seed: the run controller starts it in the main board room,
// through the zone door or straight in.
void StartClassicRun(bool throughDoor);
// Every tube on the title drains: a flush takes each one's place, one depth in front.
void FlushGlorpTubes();

// Made by the developer console: straight into a run.
class TitleSkipper : public Entity {
  GLORP_ENTITY(TitleSkipper, Entity)
 public:
  void onCreate() override;
  enum Timer : int { kGone = 0 };
  void onTimer(int n) override;
  void onDraw() override {}
};

// ---- backdrop and the ball character ----
class TitleBG : public Entity {
  GLORP_ENTITY(TitleBG, Entity)
 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override;

 private:
  struct Bubble {
    double x, y, r, speed, phase;
  };
  std::vector<Bubble> bubbles_;
};

class TitleGlorp : public Interactable {
  GLORP_ENTITY(TitleGlorp, Interactable)
 public:
  void onCreate() override;
  void onBeginStep() override;
  void onStep() override;
  void onDraw() override;
};

class GlorpTube : public Interactable {
  GLORP_ENTITY(GlorpTube, Interactable)
 public:
  void onCreate() override;
  enum Timer : int { kBubble = 0 };
  void onTimer(int n) override;
  void onStep() override;
};

class GlorpFlush : public Entity {
  GLORP_ENTITY(GlorpFlush, Entity)
 public:
  void onCreate() override;
  void onStep() override;
};

// ---- buttons that leave the title ----
// Press: sound, busy flag, the tube flushes, and kLeave (15 frames) leaves.
class TitleLeaveBtn : public Interactable {
  GLORP_ENTITY(TitleLeaveBtn, Interactable)
 public:
  // Each leaving button's handler acts when it runs out. A button that comes up under the
  // pointer in another's place takes no press until kSettle runs out, out of reach of the
  // second click of a double-click.
  enum Timer : int { kLeave = 0, kSettle = 2 };
  void onStep() override;
  void onDraw() override;

 protected:
  virtual bool canPress() const;
  virtual void refused() {}  // a press on a button that cannot lead anywhere yet
  // A locked button that refuses even while another button's press is under way.
  virtual bool refusesWhileBusy() const { return false; }
  virtual const char* labelKey() const { return ""; }
  virtual int labelFont() const { return 3; }
  virtual bool greyed() const { return false; }
  void press();
  bool pressed_ = false;
};

class PlayBtn : public TitleLeaveBtn {
  GLORP_ENTITY(PlayBtn, TitleLeaveBtn)
 public:
  void onCreate() override;
  void onStep() override;
  void onTimer(int n) override;

 protected:
  const char* labelKey() const override { return "titlemenu_play"; }
  int labelFont() const override { return 0; }
};

// In place of play while an autosave exists.
class LoadGameBtn : public TitleLeaveBtn {
  GLORP_ENTITY(LoadGameBtn, TitleLeaveBtn)
 public:
  void onCreate() override;
  void onStep() override;
  // kLeave starts the fade; the run is picked up behind it at kContinue.
  enum Timer : int { kContinue = 1 };
  void onTimer(int n) override;

 protected:
  bool canPress() const override;  // refuses a run of another release or a damaged one
  void refused() override;
  const char* labelKey() const override { return "titlemenu_continue"; }
  int labelFont() const override { return 0; }
};

// Held, throws the autosave away and brings play back. Its frame index is the hold gauge:
// it rises by kGaugeStep each held frame and deletes when it reaches kGaugeFull.
class DelAutoSaveBtn : public Interactable {
  GLORP_ENTITY(DelAutoSaveBtn, Interactable)
 public:
  static constexpr double kGaugeStep = 0.4, kGaugeFull = 8.6;
  bool Held = false;  // shows the held look
  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;

 private:
  bool pressedHere_ = false;  // the press now held began on the button
};

class TutBtn : public TitleLeaveBtn {
  GLORP_ENTITY(TutBtn, TitleLeaveBtn)
 public:
  void onCreate() override;
  void onTimer(int n) override;

 protected:
  bool canPress() const override;
  void refused() override;
  const char* labelKey() const override { return "titlemenu_tutorial"; }
  bool greyed() const override;
};

class WarehouseBtn : public TitleLeaveBtn {
  GLORP_ENTITY(WarehouseBtn, TitleLeaveBtn)
 public:
  void onCreate() override;
  void onTimer(int n) override;

 protected:
  bool canPress() const override;
  void refused() override;
  bool refusesWhileBusy() const override { return true; }
  const char* labelKey() const override { return "titlemenu_warehouse"; }
  bool greyed() const override;
};

// ---- buttons that stay ----
class SettingsBtn : public Interactable {
  GLORP_ENTITY(SettingsBtn, Interactable)
 public:
  void onCreate() override;
  void onStep() override;
  void onTimer(int n) override;
  void onDraw() override;
};

class CreditsBtn : public Interactable {
  GLORP_ENTITY(CreditsBtn, Interactable)
 public:
  void onCreate() override;
  void onStep() override;
  enum Timer : int { kPressed = 0 };
  void onTimer(int n) override;
  void onDraw() override;
};

// Opens the community chat invite.
class CommunityBtn : public Interactable {
  GLORP_ENTITY(CommunityBtn, Interactable)
 public:
  void onCreate() override;
  void onStep() override;
  // It shows pressed while kPressed runs; the link opens at kOpen.
  enum Timer : int { kPressed = 0, kOpen = 1 };
  void onTimer(int n) override;

 protected:
  virtual bool pressedNow() const;
  virtual const char* url() const;
};

// Opens the game's wiki; reacts as the press begins.
class WikiBtn : public CommunityBtn {
  GLORP_ENTITY(WikiBtn, CommunityBtn)
 public:
  void onCreate() override;

 protected:
  bool pressedNow() const override;
  const char* url() const override;
};

// Holds the place of the quit label on the settings overlay; acts on nothing.
class QuitBtn : public Entity {
  GLORP_ENTITY(QuitBtn, Entity)
 public:
  void onCreate() override { sprite = kNoSprite; }
  enum Timer : int { kQuit = 0 };
  void onTimer(int n) override;
  void onDraw() override {}
};

// ---- locks and "new" markers ----
class TitleLock : public Entity {
  GLORP_ENTITY(TitleLock, Entity)
};

class NewFeatureIndicL : public Entity {
  GLORP_ENTITY(NewFeatureIndicL, Entity)
 public:
  void onCreate() override;
  void onDraw() override;

 protected:
  virtual double textDx() const { return -10; }
};

class NewFeatureIndicR : public NewFeatureIndicL {
  GLORP_ENTITY(NewFeatureIndicR, NewFeatureIndicL)
 public:
  void onCreate() override;

 protected:
  double textDx() const override { return 10; }
};

}  // namespace glorp
