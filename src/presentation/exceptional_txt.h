// The batch banner of a long run of restocks played at once: it rises from below the
// screen with the super, ultra or divine score word, bursts into big fireworks when its
// kBurst runs out and lets the restock sequence finish.
#pragma once

#include "platform/audio.h"
#include "platform/entity.h"
#include "platform/sprite.h"

namespace glorp {

class ExceptionalTxt : public Entity {
  GLORP_ENTITY(ExceptionalTxt, Entity)
 public:
  static constexpr double kTargetX = 960, kTargetY = 576;

  double ExceptTxtType = 0;  // 0 none yet, 1 super, 2 ultra, 3 divine
  double ShownType = 0;      // the word it shows, picked a frame after creation
  double FlySpd = 26;
  double Grow = 0;  // 0..1, the scale it has grown to

  void onCreate() override;
  enum Timer : int { kPickWord = 0, kBurst = 1 };
  void onTimer(int n) override;
  void onStep() override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;
};

// The colour of a banner type: cyan, green, yellow.
int exceptionalColour(double type);

// Left and right edge of a banner at its y; banners without a picture span 400 pixels.
void bannerEdges(const Entity& banner, double& left, double& right);

namespace exceptional_art {
SpriteId banner();  // one frame per type
SoundId bigFireworks();
}  // namespace exceptional_art

}  // namespace glorp
