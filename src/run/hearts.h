// The hearts of the lives display, up to two rows of five (or the cafe's compact rows
// while it is open), rebuilt whenever the lives change.
#pragma once

#include "platform/entity.h"

namespace glorp {

// One heart of the lives display.
class LifeContainer : public Entity {
  GLORP_ENTITY(LifeContainer, Entity)
 public:
  double MyLifeNum = 0;                         // 1..10
  double LifeState = 0;                         // 1 full, 0 empty
  bool ImNew = false;                           // a life just gained: sparkles once
  double StoreLCCoordX = 0, StoreLCCoordY = 0;  // its place in the lives display

  void onCreate() override;
  enum Timer : int { kSparkle = 0 };
  void onTimer(int n) override;
  void reflect(FieldVisitor& v) override;
};

// Replaces every heart by a fresh set for the current Lives and MaxLives. With
// livesChanged the second row draws over the first; `newHeart` is the heart to sparkle,
// or -1. Installed as the seam EditLives and EditMaxLives call.
void ShowLives(bool livesChanged, double newHeart);

// The heart places of the lives display and of the cafe's compact layout (heart 1..10).
void heartPlace(int heart, double& x, double& y);
void cafeHeartPlace(int heart, double& x, double& y);

}  // namespace glorp
