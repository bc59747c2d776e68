// The Mind's Eye assist: a button on the HUD switches it; while it is on, a panel beside
// the board lists the shot's counters and a tag under each held item says how often it
// fired. The panel is live (green) while a shot's numbers are still moving and resting
// (grey) once they show the last shot's result.
#pragma once

#include <string>

#include "core/cursor.h"
#include "platform/audio.h"
#include "platform/sprite.h"

namespace glorp {

class LvlMGMT;

// Live while a ball is in play, and between shots of a later round until the last shot's
// fire counts have been moved; resting otherwise.
bool mindsEyeLive(const LvlMGMT& l, double gameMode, double round);
// The tag under an item: "x" and its count.
std::string mindsEyeTag(double count);

class AssistModeBtn : public Interactable {
  GLORP_ENTITY(AssistModeBtn, Interactable)
 public:
  void onCreate() override;
  void onStep() override;

 private:
  void followState();
  void announce(bool on);
};

// Exists while the assist is on; no fields of its own.
class MindsEyeMGMT : public Entity {
  GLORP_ENTITY(MindsEyeMGMT, Entity)
 public:
  void onCreate() override;
  void onDraw() override;

 private:
  void drawPanel(const LvlMGMT& l, bool live);
  void drawTags(bool live);
};

namespace minds_eye_art {
SpriteId off();
SpriteId on();
SpriteId offHover();
SpriteId onHover();
SoundId switchedOn();
SoundId switchedOff();
}  // namespace minds_eye_art

}  // namespace glorp
