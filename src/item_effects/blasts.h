// Blasts: short-lived effect entities that act once on the pegs at a point or in a circle
// (pop or double them), show their burst and go after a fixed number of frames. Each is a
// projectile, so the shot is not settled while one can still pop.
#pragma once

#include "core/summons.h"

namespace glorp {

// Glides half the remaining way to its target each frame; 1 frame after creation pops the
// one live peg covering the target (not its drawn place); gone after 18 frames.
class SmExplosion : public ParProjectile {
  GLORP_ENTITY(SmExplosion, ParProjectile)
 public:
  double TarX = 0, TarY = 0;
  void onCreate() override;
  void onStep() override;
  enum Timer : int { kGone = 0, kStrike = 1 };
  void onTimer(int n) override;
  void reflect(FieldVisitor& v) override;
};

// 1 frame after creation pops every peg within its radius, nearest first, and counts one
// more pop of its own for each (counters and their events only); gone 30 frames later.
class CosmoBlast : public ParProjectile {
  GLORP_ENTITY(CosmoBlast, ParProjectile)
 public:
  enum Timer : int { kStrike = 0, kGone = 1 };
  void onCreate() override;
  void onTimer(int n) override;
  virtual double radius() const { return 90; }
  virtual bool giant() const { return false; }
};

class GiantCosmoBlast : public CosmoBlast {
  GLORP_ENTITY(GiantCosmoBlast, CosmoBlast)
 public:
  double radius() const override { return 180; }
  bool giant() const override { return true; }
};

// 1 frame after creation doubles every live peg within 90 px (the super pulse: two rungs);
// gone 30 frames later.
class Pulse : public ParProjectile {
  GLORP_ENTITY(Pulse, ParProjectile)
 public:
  enum Timer : int { kStrike = 0, kGone = 1 };
  void onCreate() override;
  void onTimer(int n) override;
  virtual bool super() const { return false; }
};

class SuperPulse : public Pulse {
  GLORP_ENTITY(SuperPulse, Pulse)
 public:
  bool super() const override { return true; }
};

// Its creator arms kStrike: then rays toward the target, a pop of the live peg covering
// it, and gone.
class GodLight : public ParProjectile {
  GLORP_ENTITY(GodLight, ParProjectile)
 public:
  double TarX = 0, TarY = 0;
  void onCreate() override;
  enum Timer : int { kStrike = 0 };
  void onTimer(int n) override;
  void reflect(FieldVisitor& v) override;
};

// A falling streamer piece: pops the first live peg it covers (at 1.25 times) and goes;
// bounces off walls; gone after 45 frames or below the room.
class Confetti : public ParProjectile {
  GLORP_ENTITY(Confetti, ParProjectile)
 public:
  double StreamIntensity = 0;
  void onCreate() override;
  void onStep() override;
  enum Timer : int { kGone = 0 };
  void onTimer(int n) override;
  void touchClasses(std::vector<const ClassInfo*>& out) const override;
  void onTouch(const ClassInfo& as, Entity& other) override;
  void reflect(FieldVisitor& v) override;
};

}  // namespace glorp
