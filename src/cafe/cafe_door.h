// The cafe's door in the shop, in the place of the extra-slot button once every slot is
// bought, and the wipe that closes over the screen while the shop and the cafe change
// places.
#pragma once

#include "core/cursor.h"

namespace glorp {

class GoToCafeBtn : public Interactable {
  GLORP_ENTITY(GoToCafeBtn, Interactable)
 public:
  enum Timer : int { kUnlockBurst = 0 };
  // Picture frames: closed, pointed at, then the opening ajar and wide.
  enum Frame : int { kClosed = 0, kLit = 1, kAjar = 2, kOpen = 3 };
  double CafeDoorState = 0;  // 0 closed, 1 opening, 2 open
  double InitialUnlock = 0;  // 1 when the third slot purchase made it
  double OpenFrames = 0;     // frames since the click
  void onCreate() override;
  void onStep() override;
  void onTimer(int n) override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;

 private:
  void buildCafe();
};

// The wipe: 12 frames closing, 10 shut, 12 opening. Shut, it swaps the shop for the cafe
// (entering) or back (leaving).
class CafeDoorSlider : public Entity {
  GLORP_ENTITY(CafeDoorSlider, Entity)
 public:
  enum Timer : int { kMidpoint = 0, kEnd = 1, kHold = 2 };
  double DoorSliderMode = 0;  // 0 entering the cafe, 1 leaving it
  double Elapsed = 0;         // frames since it began
  void onCreate() override;
  void onDestroy() override;
  void onStep() override;
  void onTimer(int n) override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;
  // How far shut it stands, 0 open to 1 shut, at a frame of its life.
  static double shutAt(double frame);
};

namespace cafe_art {
SpriteId door();  // frames as GoToCafeBtn::Frame
}  // namespace cafe_art

SoundId cafeDoorCreateSound();

}  // namespace glorp
