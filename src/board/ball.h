// The ball: falls, slows, bounces off walls and pegs, pops what it touches and dies in the
// kill zone. Duplicates share everything but the first ball's farewell duties.
#pragma once

#include <string>

#include "board/peg.h"
#include "platform/entity.h"

namespace glorp {

inline constexpr int kMaxBalls = 256;

class ParGlorp : public Entity {
  GLORP_ENTITY(ParGlorp, Entity)
 public:
  SpriteId GlorpSkinSpr = kNoSprite;
  double GlorpScale = 1;
  double ForceKillGlorp = 0;

  void onCreate() override;
  void onStep() override;
  void onDestroy() override;
  void onDraw() override;
  void touchClasses(std::vector<const ClassInfo*>& out) const override;
  void onTouch(const ClassInfo& as, Entity& other) override;
  void reflect(FieldVisitor& v) override;

 protected:
  void setUpBall();
  // Steps 3 to 6 of a ball's farewell, shared with the duplicates.
  void farewell();
};

class GlorpDupe : public ParGlorp {
  GLORP_ENTITY(GlorpDupe, ParGlorp)
 public:
  void onCreate() override;
  void onDestroy() override;
};

// Kills every ball at once and draws its beam to where one of them was.
class GlorpDeathLaser : public Entity {
  GLORP_ENTITY(GlorpDeathLaser, Entity)
 public:
  double DeathLaserAlp = 1;
  double TarX = 0, TarY = 0;

  enum Timer : int { kGone = 0 };

  void onCreate() override;
  void onStep() override;
  void onTimer(int n) override;
  void onDraw() override;
};

// The ball's look: mirrored by its horizontal motion, rolling with its speed.
void GlorpAnim(Entity& ball, double scale);

// A ball or ball-like summon touching a peg: mode 0 pops without bouncing, mode 1 bounces
// off a solid peg and pops it.
void PegCol(Entity& toucher, AnyPeg& peg, int mode, const HitSource& source);

// The bounce off the touched solid with the small upward nudge.
void BounceAndCol(Entity& toucher, const Entity& solid);

// The ball image of a skin, or of the explosive challenge, or the default in the tutorial.
SpriteId glorpImage();
// The launcher in the worn skin.
SpriteId launcherImage();

}  // namespace glorp
