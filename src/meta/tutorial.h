// The first-run lesson on its own board room: the step machine TutMGMT (the step is the
// global TutSeq), its host ZaruTutorial, the skip button and the demonstration peg.
// TutMGMT is placed in the lesson's room; its creation makes step 1.
#pragma once

#include <string>

#include "core/cursor.h"
#include "platform/entity.h"

namespace glorp {

// The lesson is on: a step (or the way into one) is running. The skins and the board read
// it to show the default ball whatever skin is chosen.
bool TutorialInProgress();

class TutMGMT : public Entity {
  GLORP_ENTITY(TutMGMT, Entity)
 public:
  static constexpr int kSteps = 32;
  static constexpr int kOpeningFrames = 53, kShortWait = 15, kLongWait = 45, kEndFrames = 20;

  double InitTutAlp = 0;
  double TutBoxAlp = 1;
  bool UseTutAlp = false, ShowZaru = false;
  double BubbleFrame = 0;
  double PoShoDel = 0;
  double ShowProgBar = 0;
  double TS19Attempts = 0;
  double StoreTutLvl = 0;

  void onCreate() override;
  // kOpening lets the lesson in; kBubbleFrame swaps the bubble's image; kShotWait is the
  // pause after a shot; kEnd closes the lesson after the last click.
  enum Timer : int { kOpening = 0, kBubbleFrame = 1, kShotWait = 2, kEnd = 3 };
  void onTimer(int n) override;
  void onStep() override;
  void onDraw() override;
  void onRoomEnd() override;
  void reflect(FieldVisitor& v) override;

  // The jumble button's press in step 22: on to step 23.
  void jumblePressed();
  // The host shown from now on plays `emote` for `cycles`.
  void replaceHost(const std::string& emote, double cycles);
  bool opened() const { return InitTutAlp >= 1; }
  // The last click was taken and the lesson is fading out on its own.
  bool closing() const { return ending_; }
  // The step's bubble is up this frame (the host shows with it).
  bool bubbleShown() const;

 private:
  void clickAdvance();
  void leaveStep(int step);
  void startShotWait(int frames);
  void drawBubble();
  void drawHint();
  bool ending_ = false;
  bool opening_ = false;
};

// The lesson's host; the manager draws it beside the bubble.
class ZaruTutorial : public Entity {
  GLORP_ENTITY(ZaruTutorial, Entity)
 public:
  std::string TutZaruEmote = "IdleNeutral";
  double AnimIterations = 1;

  void onCreate() override;
  enum Timer : int { kStart = 0, kRest = 1 };
  void onTimer(int n) override;
  void onDraw() override {}
  void reflect(FieldVisitor& v) override;
};

class SkipTutBtn : public Interactable {
  GLORP_ENTITY(SkipTutBtn, Interactable)
 public:
  double SkipTutMode = 0;

  void onCreate() override;
  void onStep() override;
  // Runs from the press to the lesson's end.
  enum Timer : int { kSkip = 0 };
  void onTimer(int n) override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;

 private:
  void fitLabel();
};

// The peg the lesson shows in step 18: rest, then strike, rest as a 1, rest as a 2, again.
class PegDemo : public Entity {
  GLORP_ENTITY(PegDemo, Entity)
 public:
  static constexpr int kFirstRest = 40, kPhase = 35, kHoldImage = 6;
  void onCreate() override;
  enum Timer : int { kNext = 0 };
  void onTimer(int n) override;
  void onStep() override;

 private:
  int phase_ = 0;  // 0 the first rest, then 1 move, 2 second idle, 3 first idle
};

// What the lesson's end and its skip do, in order: the flags saved, a fresh run controller
// bound for the zone door, a fresh seed, the main board room.
void EndTutorial();

}  // namespace glorp
