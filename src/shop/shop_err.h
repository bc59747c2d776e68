// The one popup for refusals and hints, and the first-merge hint.
#pragma once

#include <string>

#include "platform/entity.h"

namespace glorp {

// A numbered message at the point where it was raised: pops in, holds, fades, and a click
// after its first 10 frames lets it go early. Only one shows at a time.
class ShopErr : public Entity {
  GLORP_ENTITY(ShopErr, Entity)
 public:
  enum Timer : int { kHold = 0, kFade = 1, kStartHold = 2, kClickGuard = 3 };
  static constexpr int kPopInFrames = 10, kFadeFrames = 25, kClickGuardFrames = 10;

  double OFMsg = -1;
  int ShopErrColor = 0xFFFFFF;
  double OFEXScale = 0, OFEYScale = 0;
  double ForceKill = 0;
  double PlateXScale = 1, PlateYScale = 1;

  void onCreate() override;
  void onTimer(int n) override;
  void onStep() override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;

  // Frames the message of a case holds before its fade.
  static int holdFor(double msgCase);
  // The text of a case as it shows now ("" for a case without one).
  static std::string textFor(double msgCase);
  // The width the text wraps at: the plate's at its own size, less a margin.
  double wrapWidth() const;
};

// Where a popup is raised: the shop, cafe, purchase buttons and star counter raise it on
// "UnderCursor"; the title, mode, challenge and warehouse screens just in front of their
// buttons (the "Buttons" layer), under their prompts.
enum class ShopErrLayer { UnderCursor, AboveGame };

// Removes any popup showing and raises case `msgCase` at (x, y). The raiser plays its own
// sound. Returns the new popup, to set its plate's scale or tint.
ShopErr& RaiseShopErr(double msgCase, double x, double y, ShopErrLayer layer);

// The first-merge hint: a pointer drags a picture of the owned item from the offer onto it.
class ShopMergeTut : public Entity {
  GLORP_ENTITY(ShopMergeTut, Entity)
 public:
  enum Timer : int { kStartDrag = 1 };
  static constexpr int kRestartFrames = 35;

  double TutIOCX = 0, TutIOCY = 0;
  Id TutIOCInst = kNone;
  Id TutItemInst = kNone;
  double ShopTutState = 0;
  double ShopTutAlp = 0;
  double AnimCoords1X = 0, AnimCoords1Y = 0;
  double Anim1Timer = 25, Anim2Timer = 20;

  void onCreate() override;
  void onTimer(int n) override;
  void onStep() override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;

  // A drag is going on, or the cafe is opening or open: the hint waits.
  static bool heldBack();

 private:
  void rest();  // back to the start of the demonstration, with the longer rests
};

// An offer (or capsule reward) `offer` hints at merging into the owned `item`. The caller
// checks mergeHintWanted() first and removes the hint with the offer.
ShopMergeTut& CreateMergeHint(Entity& offer, Id item);
// The player has never merged an offer into an owned item and no hint shows.
bool mergeHintWanted();

}  // namespace glorp
