// The final bosses of the last round: the red sky that rains blood on the board, the host
// gone evil firing lasers, and the boss that does nothing. Each acts only while a ball is
// in play; what it does to pegs lasts for the shot.
#pragma once

#include "perks/events.h"

namespace glorp {

// Creates the final boss of boss event 8, 9 or 10 at (0, 0) on layer "GAME"; nullptr for
// any other event.
Par_FBoss* CreateFinalBoss(int bossEvent);

class FBoss_Apocalypse : public Par_FBoss {
  GLORP_ENTITY(FBoss_Apocalypse, Par_FBoss)
 public:
  enum Timer : int { kRain = 0 };
  void onCreate() override;
  void onStep() override;
  void onTimer(int n) override;
  void onDraw() override {}
};

class FBoss_GoToHell : public Par_FBoss {
  GLORP_ENTITY(FBoss_GoToHell, Par_FBoss)
 public:
  void onDraw() override {}
};

class ApocalypseBG : public Entity {
  GLORP_ENTITY(ApocalypseBG, Entity)
 public:
  double ApocBGAlp = 0.05;
  void onStep() override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;
};

class BRCloud : public Entity {
  GLORP_ENTITY(BRCloud, Entity)
 public:
  double Alp = 0;
  void onCreate() override;
  void onStep() override;
  enum Timer : int { kFirstDrip = 0, kDrip = 1 };
  void onTimer(int n) override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;
};

class BloodRain : public Entity {
  GLORP_ENTITY(BloodRain, Entity)
 public:
  void onCreate() override;
  void onStep() override;
};

class BloodRainFake : public Entity {
  GLORP_ENTITY(BloodRainFake, Entity)
 public:
  double Alp = 1;
  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;
};

class ZaruLazerEmitter : public Entity {
  GLORP_ENTITY(ZaruLazerEmitter, Entity)
 public:
  enum Timer : int { kFire = 0 };
  void onCreate() override;
  void onStep() override;
  void onTimer(int n) override;
  void onDraw() override;
};

class ZaruLazer : public Entity {
  GLORP_ENTITY(ZaruLazer, Entity)
 public:
  double TarDir = 0;
  double Flash = 0;  // frames the flash still shows
  void onCreate() override;
  void onStep() override;
  enum Timer : int { kFire = 0 };
  void onTimer(int n) override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;
};

}  // namespace glorp
