// The abort button: offered once a shot has run for a while, it ends the shot by force
// when pressed. It grows in over four frames and hides once pressed.
#pragma once

#include "core/cursor.h"
#include "platform/audio.h"
#include "platform/sprite.h"

namespace glorp {

class AbortRndBtn : public Interactable {
  GLORP_ENTITY(AbortRndBtn, Interactable)
 public:
  bool PressedAbort = false;

  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;

 private:
  void abortShot();
};

namespace abort_art {
SpriteId button();  // 0 idle, 1 hovered
SoundId sound();
}  // namespace abort_art

}  // namespace glorp
