// Lives and their maximum change only here; each change rebuilds the heart row.
#pragma once

#include "platform/entity.h"

namespace glorp {

// One heart of the lives display.
class LifeContainer : public Entity {
  GLORP_ENTITY(LifeContainer, Entity)
 public:
  double MyLifeNum = 0;
  double LifeState = 0;  // 1 full, 0 empty
  bool ImNew = false;
  double StoreLCCoordX = 0, StoreLCCoordY = 0;

  void onCreate() override;
  void onTimer(int n) override;
  void reflect(FieldVisitor& v) override;
};

// Callers set exactly one of the three flags.
void EditLives(bool add, bool subtract, bool set, double amount);
void EditMaxLives(bool add, bool subtract, bool set, double amount);

}  // namespace glorp
