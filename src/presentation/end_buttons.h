// Starting a run again and leaving a finished one: the restart (pause menu or the held
// quick-restart key), the end screens' new-game and main-menu buttons, the win screen's
// two continuations (endless play, and the prestige restart) and the end-run button of
// endless play.
#pragma once

#include <string>
#include <vector>

#include "core/cursor.h"
#include "platform/data.h"
#include "platform/entity.h"

namespace glorp {

class LvlMGMT;

// The run's kind, carried from a finished or abandoned controller to its replacement.
struct RunMode {
  double GameType = 0, ChallengeMode = -1, SVID = 0, ChallengeTN = -1, StoreGlorpTrialsId = -1;
  Json ChallengeName = -1, RewardSVName = -1, ChDesc = -1, SvRewardDesc = -1;
  std::vector<std::string> StoreGlorpTrialDesc;
  double RewardSVPrevSpr = -1, RewardSVThemeCol = -1;

  static RunMode of(const LvlMGMT& l);
  void applyTo(LvlMGMT& l) const;
};

// Lives 5, maximum lives the default, money 3, round 1, no pause, prestige 0,
// no ball in play.
void ResetRunGlobals();

// Removes the controller (and the coins and game-over screen with it) and makes a fresh
// one at (96, 96) that starts its run a frame later without a fade; with a mode, that
// mode and its modifiers. Returns the fresh controller.
LvlMGMT* ReplaceRunController(const RunMode* mode);

// All its work happens at its creation: the restart of the run in progress.
class RestartRun : public Entity {
  GLORP_ENTITY(RestartRun, Entity)
 public:
  void onCreate() override;
  void onDraw() override {}
};

// Counts the frames the quick-restart key is held; at 20 the run restarts.
class QuickRestart : public Entity {
  GLORP_ENTITY(QuickRestart, Entity)
 public:
  double QRTime = 0;
  // Made by the pause button in the first frame the key is down, after this frame's
  // updates have been handed out: that frame is the hold's first.
  void onCreate() override {
    sprite = kNoSprite;
    QRTime = 1;
  }
  void onStep() override;
  void onDraw() override {}
  void reflect(FieldVisitor& v) override;
};
inline constexpr int kQuickRestartFrames = 20;

// The new-game and main-menu buttons of the end screens; they fade in over 20 frames and
// act on a release over them once RestartReady is set and they have stood
// kNewButtonSettleFrames.
class EndScreenBtn : public Interactable {
  GLORP_ENTITY(EndScreenBtn, Interactable)
 public:
  // A panel's accept leaves them under the pointer: the second click of a double-click
  // there must not pick for the player.
  enum Timer : int { kSettle = 0 };
  void onCreate() override;
  void onStep() override;
  void onDraw() override;

 protected:
  virtual void act() = 0;
  virtual const char* labelKey() const = 0;
  virtual int idleColour() const = 0;
  // What the label's {a} becomes.
  virtual const char* labelBreak() const { return " "; }
  // The label keeps this far (in image pixels) from either end of the face.
  virtual double labelInset() const { return 17.6; }
};

class GONewGameBtn : public EndScreenBtn {
  GLORP_ENTITY(GONewGameBtn, EndScreenBtn)
 public:
  void onCreate() override;

 protected:
  void act() override;
  const char* labelKey() const override { return "newgame"; }
  int idleColour() const override;
};

class GOQ2MBtn : public EndScreenBtn {
  GLORP_ENTITY(GOQ2MBtn, EndScreenBtn)
 public:
  void onCreate() override;

 protected:
  void act() override;
  const char* labelKey() const override { return "mainmenu"; }
  int idleColour() const override;
};

// Clear of the emblems at the ends of the continuation buttons.
inline constexpr double kContinueLabelInset = 46;

// The win's continuation for every supervisor but the immortal: the endless door opens
// over the win screen, and its continue lets the run go on past round 80.
class EndlessModeBtn : public EndScreenBtn {
  GLORP_ENTITY(EndlessModeBtn, EndScreenBtn)
 public:
  void onCreate() override;

 protected:
  void act() override;
  const char* labelKey() const override { return "endlessmode"; }
  int idleColour() const override;
  const char* labelBreak() const override { return "\n"; }
  double labelInset() const override { return kContinueLabelInset; }
};

// The immortal supervisor's continuation: in one frame the run starts again at round 1,
// one prestige level higher, on the same seed stream.
class PrestigeModeBtn : public EndScreenBtn {
  GLORP_ENTITY(PrestigeModeBtn, EndScreenBtn)
 public:
  void onCreate() override;

 protected:
  void act() override;
  const char* labelKey() const override { return "prestigemode"; }
  int idleColour() const override;
  double labelInset() const override { return kContinueLabelInset; }
};

// Held for 44 frames while hovered between shots, it gives an endless run up.
class EndGameBtn : public Interactable {
  GLORP_ENTITY(EndGameBtn, Interactable)
 public:
  // Runs after the press while the button fades.
  enum Timer : int { kPressed = 0 };
  double EndGameSafety = 0;  // 0..11 in quarters
  void onCreate() override;
  void onStep() override;
  void onTimer(int) override {}
  void onDraw() override;
  void reflect(FieldVisitor& v) override;

 private:
  bool pressedHere_ = false;  // the press now held began on the button
};

}  // namespace glorp
