// Eating in the cafe: the mouth a food is dropped on, the picture of the food crumbling on
// it, the hint arrow beside it, the speech bubble that answers a meal, and the shop rerolls
// the pickle rats earn.
#pragma once

#include <string>

#include "platform/entity.h"

namespace glorp {

class IOCDnd;

class CafeMouth : public Entity {
  GLORP_ENTITY(CafeMouth, Entity)
 public:
  enum Timer : int { kChew = 0 };  // the 30 frames of eating
  enum Frame : int { kIdle = 0, kHover = 1, kEating = 2 };
  double CafeMouthState = 0;  // 0 idle, 1 an offer is carried, 2 eating
  double EatenItem = -1;
  Id EatenItemInst = kNone;
  void onCreate() override;
  // Before the carried offer's own update, so a release over the mouth is seen first.
  void onBeginStep() override;
  void onTimer(int n) override;
  void reflect(FieldVisitor& v) override;
  // The carried offer lies on the mouth.
  bool under(const IOCDnd& drag) const;

 private:
  void drop(IOCDnd& drag);
  void refuse(IOCDnd& drag);
};

class CafeMouthArrow : public Entity {
  GLORP_ENTITY(CafeMouthArrow, Entity)
 public:
  double RestX = 0, Frames = 0;
  void onCreate() override;
  void onStep() override;
  void reflect(FieldVisitor& v) override;
};

// The food's picture on the mouth while it is eaten, bursting crumbs five times.
class FakeFoodItem : public Entity {
  GLORP_ENTITY(FakeFoodItem, Entity)
 public:
  enum Timer : int { kBurst = 0 };
  int PartCol1 = 255, PartCol2 = 65280;
  double EatAnimFrame = 0;
  void onCreate() override;
  void onTimer(int n) override;
  void reflect(FieldVisitor& v) override;
};

class CafeDialogue : public Entity {
  GLORP_ENTITY(CafeDialogue, Entity)
 public:
  enum Timer : int { kLife = 0 };
  std::string CafeDialogueStr;
  double Opacity = 0, HeightScale = 0;
  bool FadeOut = false;
  // How many pixels taller than its picture the bubble is drawn, at full height, so that
  // its words fit the white face; 0 for a short answer.
  double growth() const;
  void onCreate() override;
  void onStep() override;
  void onTimer(int n) override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;
};

// Shop rerolls earned in the cafe, paid out when the cafe is left.
class PickleRatHelper : public Entity {
  GLORP_ENTITY(PickleRatHelper, Entity)
 public:
  double PickleRatCharges = 0;
  void onDraw() override {}
  void reflect(FieldVisitor& v) override;
};

// A meal's answer: a bubble at the mouth saying `line` (nullptr when the mouth is gone).
CafeDialogue* SayAtMouth(const std::string& line);
// Adds shop rerolls to the carrier, making it when none exists.
void AddPickleRatCharges(double charges);
// The end of a wipe: pending charges become rerolls of the shop's reroll button.
void PayPickleRatCharges();

}  // namespace glorp
