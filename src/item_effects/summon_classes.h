// The summon classes. Every one is made by SummonEntity, counts once toward the summon
// counters, acts on its own timers and contacts and ends by its own rule; the board-clear
// check, the abort button and the end-of-shot waiter destroy what is left, running each
// one's destruction handler. The tack's and the sword's hit markers are projectiles: the
// shot waits for them, but they never count as summons.
#pragma once

#include <vector>

#include "board/peg.h"
#include "item_effects/summons.h"

namespace glorp {

class GridCell;

inline constexpr double kRoomW = 1920, kRoomH = 1080;

// Falls at rest under the ball's gravity and pops the first live peg its look-ahead point
// enters; gone below the room.
class Smn_Quill : public ParSmn {
  GLORP_ENTITY(Smn_Quill, ParSmn)
 public:
  void onCreate() override;
  void onStep() override;
};

// Tacks and swords: fall onto the peg of their target cell and leave a hit marker there.
class SmnPin : public ParSmn {
  GLORP_ENTITY(SmnPin, ParSmn)
 public:
  double TarGrid = kNone;  // the target cell's id
  void onCreate() override;
  void onStep() override;
  void reflect(FieldVisitor& v) override;

 protected:
  virtual SpriteId look() const = 0;
  virtual Entity* makeMarker(double x, double y) = 0;
};

class Smn_Tack : public SmnPin {
  GLORP_ENTITY(Smn_Tack, SmnPin)
 protected:
  SpriteId look() const override;
  Entity* makeMarker(double x, double y) override;
};

class Smn_Sword : public SmnPin {
  GLORP_ENTITY(Smn_Sword, SmnPin)
 protected:
  SpriteId look() const override;
  Entity* makeMarker(double x, double y) override;
};

// Stuck by its cell: pops the peg there every 3 frames up to its limit, while that peg
// lives, and goes at the latest 90 frames after the strike.
class SmnPinHit : public ParProjectile {
  GLORP_ENTITY(SmnPinHit, ParProjectile)
 public:
  double TarGrid = kNone;  // the target cell's id
  double JackPops = 0;
  void onCreate() override;
  void onStep() override;
  enum Timer : int { kPop = 0, kGone = 1 };
  void onTimer(int n) override;
  void reflect(FieldVisitor& v) override;

 protected:
  virtual int limit() const = 0;
  virtual double pitch() const = 0;
  ParPeg* livePegOnCell() const;
};

class Smn_TackHit : public SmnPinHit {
  GLORP_ENTITY(Smn_TackHit, SmnPinHit)
 public:
  void onCreate() override;

 protected:
  int limit() const override { return 10; }
  double pitch() const override { return 1; }
};

class Smn_SwordHit : public SmnPinHit {
  GLORP_ENTITY(Smn_SwordHit, SmnPinHit)
 public:
  void onCreate() override;

 protected:
  int limit() const override { return 15; }
  double pitch() const override { return 0.65; }
};

// Drops straight down a lattice column; the first live peg below it sets off explosions
// along that peg's row.
class Smn_EggMissile : public ParSmn {
  GLORP_ENTITY(Smn_EggMissile, ParSmn)
 public:
  void onCreate() override;
  void onStep() override;

 protected:
  virtual bool alsoColumn() const { return false; }
};

// The same along the struck peg's column too.
class Smn_OstrichEggMissile : public Smn_EggMissile {
  GLORP_ENTITY(Smn_OstrichEggMissile, Smn_EggMissile)
 public:
  void onCreate() override;

 protected:
  bool alsoColumn() const override { return true; }
};

// Clay: bounces like a ball, pops nothing, counts each bounce as a wall hit and breaks at
// its hit limit.
class SmnClay : public ParSmn {
  GLORP_ENTITY(SmnClay, ParSmn)
 public:
  double ClayBallHitMax = 2;
  double ClayBallHits = 0;
  void onCreate() override;
  void onStep() override;
  void touchClasses(std::vector<const ClassInfo*>& out) const override;
  void onTouch(const ClassInfo& as, Entity& other) override;
  void onDestroy() override;
  void reflect(FieldVisitor& v) override;

 protected:
  virtual bool prism() const = 0;
  void afterBounce();
};

class Smn_ClayBall : public SmnClay {
  GLORP_ENTITY(Smn_ClayBall, SmnClay)
 public:
  void onCreate() override;

 protected:
  bool prism() const override { return false; }
};

class Smn_ClayPrism : public SmnClay {
  GLORP_ENTITY(Smn_ClayPrism, SmnClay)
 public:
  void onCreate() override;
  void onStep() override;

 protected:
  bool prism() const override { return true; }
};

// Bounces twice and, one frame after the second, bursts into confetti streamers.
class Smn_BeachBall : public ParSmn {
  GLORP_ENTITY(Smn_BeachBall, ParSmn)
 public:
  double Bounced = 0;
  double StreamerCount = 5;
  double Intensity = 3;
  double Power = 15;
  double OffsetRad = 60;
  void onCreate() override;
  void onStep() override;
  enum Timer : int { kBurst = 0 };
  void onTimer(int n) override;
  void touchClasses(std::vector<const ClassInfo*>& out) const override;
  void onTouch(const ClassInfo& as, Entity& other) override;
  void reflect(FieldVisitor& v) override;
};

class Smn_MegaBeachBall : public Smn_BeachBall {
  GLORP_ENTITY(Smn_MegaBeachBall, Smn_BeachBall)
 public:
  void onCreate() override;
  void onStep() override;
};

// Grows in, tumbles down the board and pops what it touches without scoring; only the
// kill zone ends it.
class Smn_Eggsac : public ParSmn {
  GLORP_ENTITY(Smn_Eggsac, ParSmn)
 public:
  double EggsacScale = 0;
  void onCreate() override;
  void onStep() override;
  void touchClasses(std::vector<const ClassInfo*>& out) const override;
  void onTouch(const ClassInfo& as, Entity& other) override;
  void reflect(FieldVisitor& v) override;
};

// Roams in a straight line while a ball lives, popping each cell it crosses once between
// two wall bounces.
class Smn_MeatOrb : public ParSmn {
  GLORP_ENTITY(Smn_MeatOrb, ParSmn)
 public:
  std::vector<double> MeatOrbList;  // cell numbers popped since the last wall bounce
  void onCreate() override;
  void onStep() override;
  void touchClasses(std::vector<const ClassInfo*>& out) const override;
  void onTouch(const ClassInfo& as, Entity& other) override;
  void onDestroy() override;
  void reflect(FieldVisitor& v) override;

 protected:
  virtual double orbSpeed() const { return 12; }
};

class Smn_DiseaseOrb : public Smn_MeatOrb {
  GLORP_ENTITY(Smn_DiseaseOrb, Smn_MeatOrb)
 public:
  void onCreate() override;
  void onStep() override;

 protected:
  double orbSpeed() const override { return 20; }
};

// Streaks in from outside the room, pops the first live peg it touches and adds a bonus of
// the peg's value times StrawMult on top.
class Smn_Straw : public ParSmn {
  GLORP_ENTITY(Smn_Straw, ParSmn)
 public:
  double StrawMult = 0;
  void onCreate() override;
  void onStep() override;
  enum Timer : int { kGone = 0 };
  void onTimer(int n) override;
  void touchClasses(std::vector<const ClassInfo*>& out) const override;
  void onTouch(const ClassInfo& as, Entity& other) override;
  void reflect(FieldVisitor& v) override;
};

}  // namespace glorp
