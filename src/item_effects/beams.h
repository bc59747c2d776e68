// Beams, shots and shocks: effect entities that act on the pegs along a line or under a
// spark within their first frames, then go. Those that can still pop or score after their
// effect returned are projectiles; the pure visuals (the decay, the finger, the mark line)
// are not.
#pragma once

#include <vector>

#include "core/summons.h"

namespace glorp {

class GridCell;

// The grid cells whose bounds meet the 2000 px segment from (x, y) along `direction`,
// nearest first.
std::vector<GridCell*> LineScan(double x, double y, double direction);

// 1 frame after creation adds factor x the rung's base value of every live peg on its line
// (at least 1; a Negative peg takes at least 1 off), with a snap and a hit flash; then gone.
class ElectronBeam : public ParProjectile {
  GLORP_ENTITY(ElectronBeam, ParProjectile)
 public:
  enum Timer : int { kFire = 0 };
  void onCreate() override;
  void onTimer(int n) override;
  virtual double factor() const { return 0.5; }
  virtual bool hyper() const { return false; }
};

class HyperBeam : public ElectronBeam {
  GLORP_ENTITY(HyperBeam, ElectronBeam)
 public:
  double factor() const override { return 1.1; }
  bool hyper() const override { return true; }
};

// Flies at its speed; 1 frame after creation pops every live peg on its line from where it
// has got to, nearest first, and goes.
class SnotShot : public ParProjectile {
  GLORP_ENTITY(SnotShot, ParProjectile)
 public:
  enum Timer : int { kFire = 0 };
  void onCreate() override;
  void onTimer(int n) override;
};

// Keeps the cells of its line from its first frame and pops their pegs in each of the two
// frames after it.
class SnotRocket : public ParProjectile {
  GLORP_ENTITY(SnotRocket, ParProjectile)
 public:
  std::vector<double> SnotList;  // ids of the kept cells
  void onCreate() override;
  // Keeps the line, then pops it twice a frame apart.
  enum Timer : int { kAim = 0, kFirstPass = 1, kSecondPass = 2 };
  void onTimer(int n) override;
  void reflect(FieldVisitor& v) override;

 private:
  void popPass();
};

// Its creator arms kStrike: then the live peg under it is popped ("Shock"; twice for the
// high-voltage shock, the second hit queued on the peg); gone 1 frame later.
class Shock : public ParProjectile {
  GLORP_ENTITY(Shock, ParProjectile)
 public:
  enum Timer : int { kStrike = 0, kGone = 1 };
  void onCreate() override;
  void onTimer(int n) override;
  virtual bool highVoltage() const { return false; }
};

class HVShock : public Shock {
  GLORP_ENTITY(HVShock, Shock)
 public:
  bool highVoltage() const override { return true; }
  void onDestroy() override;  // leaves its decay
};

// The scorch a high-voltage shock leaves; gone after 18 frames.
class HVShockDecay : public Entity {
  GLORP_ENTITY(HVShockDecay, Entity)
 public:
  enum Timer : int { kGone = 0 };
  void onCreate() override;
  void onStep() override;
  void onTimer(int n) override;
};

// At creation takes the value of every live peg on the 1000 px below it off the shot's
// score; then fades in over 4 frames, out by frame 50, and goes.
class HairyFingoreProj : public Entity {
  GLORP_ENTITY(HairyFingoreProj, Entity)
 public:
  // It fades in while 0 runs.
  enum Timer : int { kFadeIn = 0, kGone = 1 };
  void onCreate() override;
  void onStep() override;
  void onTimer(int n) override;
};

// A line from its place to (TarX, TarY) drawn at its mark's opacity; gone with the mark.
class MarkFxLine : public Entity {
  GLORP_ENTITY(MarkFxLine, Entity)
 public:
  double TarX = 0, TarY = 0;
  Id ParMarkFx = kNone;
  double ColorMode = 0;
  void onStep() override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;
};

}  // namespace glorp
