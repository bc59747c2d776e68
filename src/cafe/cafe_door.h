// The cafe's door in the shop, in the place of the extra-slot button once every slot is
// bought.
#pragma once

#include "core/cursor.h"

namespace glorp {

class GoToCafeBtn : public Interactable {
  GLORP_ENTITY(GoToCafeBtn, Interactable)
 public:
  enum Timer : int { kUnlockBurst = 0 };
  double CafeDoorState = 0;  // 0 closed, 1 opening, 2 open
  double InitialUnlock = 0;  // 1 when the third slot purchase made it
  void onCreate() override;
  void onStep() override;
  void onTimer(int n) override;
  void reflect(FieldVisitor& v) override;
};

namespace cafe_art {
SpriteId door();  // two frames: closed, pointed at
}  // namespace cafe_art

SoundId cafeDoorCreateSound();

}  // namespace glorp
