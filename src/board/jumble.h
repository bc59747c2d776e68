// The jumble button: between shots it shuffles the board model within the charges the
// run allows per aiming phase, then rebuilds the pegs and enchantments from it.
#pragma once

#include "core/cursor.h"
#include "platform/audio.h"
#include "platform/sprite.h"

namespace glorp {

class JumbleBtn : public Interactable {
  GLORP_ENTITY(JumbleBtn, Interactable)
 public:
  static constexpr int kCoolDown = 17;
  // Running while the button cools down after a jumble.
  enum Timer : int { kCooling = 0 };

  double JumbleCharges = 1;  // uses per aiming phase, refreshed from the run controller
  double JumbleCharge = 0;   // uses spent on this button
  double JumbleState = 1;    // 0 ball in play, 1 available, 2 spent

  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;

  // Every condition a press needs besides being on the button.
  bool canJumble() const;

 private:
  void jumble();
  void tutorialPress();
};

// Shuffles the rungs over the 21 cells and deals the enchantments out again over the
// occupied ones, on the model only.
void JumbleBoardModel();

namespace jumble_art {
SpriteId button();  // 0 idle, 1 highlighted, 2 pressed, 3 restocking
SoundId sound();
}  // namespace jumble_art

}  // namespace glorp
