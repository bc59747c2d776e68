// The launcher above the board: turns toward the pointer, previews the first frames of the
// flight and, on a deliberate release of the launch binding, sends the ball on its way.
#pragma once

#include "platform/entity.h"

namespace glorp {

class GlorpLauncher : public Entity {
  GLORP_ENTITY(GlorpLauncher, Entity)
 public:
  double GloLaunchDir = -1;
  double LauncherAlive = 0;
  double CanFire = 0;
  bool isUsingSingleButtonLaunch = false;
  bool isDiscardingThisLaunch = false;
  double timeTouchedScreen = -1;
  int ghostColorWhenTouchIsNotLongEnough = 3355647;

  // Running while the launcher may not fire (the run's start, a door just closed).
  enum Timer : int { kHoldFire = 0 };

  void onCreate() override;
  void onStep() override;
  void reflect(FieldVisitor& v) override;

  // Where the ball leaves the launcher: half its width out along the aim.
  double launchX() const;
  double launchY() const;
  bool fullSize() const;
  // The pointer is over the board's play area.
  bool pointerInPlayArea() const;

 private:
  bool firstGatesOpen() const;
  bool aiming() const;
  void launch();
  void highlightHighest();
  void preview(int tint, double alpha);
  void clearPreview();
};

// The slots' items as a shot starts (RemItem of slots 1 to 7): what later parts of the shot
// compare against. A launch takes it, and so does anything that stands in for one.
void TakeLaunchSnapshot();

// A dot of the aim preview.
class TrajTrail : public Entity {
  GLORP_ENTITY(TrajTrail, Entity)
 public:
  void onCreate() override;
};

// The arrow at the end of the preview; it is a preview dot as well.
class EndTrajTrail : public TrajTrail {
  GLORP_ENTITY(EndTrajTrail, TrajTrail)
 public:
  void onCreate() override;
  void onStep() override;
};

// The unseen ball that carries the preview's motion.
class GhostGlorp : public Entity {
  GLORP_ENTITY(GhostGlorp, Entity)
 public:
  enum Timer : int { kGone = 0 };

  void onCreate() override;
  void onTimer(int n) override;
  void onDraw() override {}
};

// Raises "GlorpLaunchItem" two frames after "GlorpLaunchPerk".
class GlorpLaunchHelper : public Entity {
  GLORP_ENTITY(GlorpLaunchHelper, Entity)
 public:
  enum Timer : int { kFire = 0 };

  void onTimer(int n) override;
  void onDraw() override {}
};

}  // namespace glorp
