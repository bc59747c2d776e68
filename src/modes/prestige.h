// The prestige badge on the board of a supervisor-10 run: the run's prestige level, with a
// burst and a sound when it comes in. Invisible and silent at level 0.
#pragma once

#include "platform/audio.h"
#include "platform/entity.h"
#include "platform/sprite.h"

namespace glorp {

inline constexpr double kPrestigeIndicX = 1378, kPrestigeIndicY = 492;
// The medallion sits this much below its place, clear of the round box above it.
inline constexpr double kBadgeFaceDrop = 18;

class PrestigeIndic : public Entity {
  GLORP_ENTITY(PrestigeIndic, Entity)
 public:
  void onCreate() override;
  void onDraw() override;
};

// Makes the badge at its place on "GAME" unless one exists.
void CreatePrestigeIndic();

namespace prestige_art {
SpriteId badge();
SoundId fanfare();  // the badge coming in at a level above 0
}  // namespace prestige_art

}  // namespace glorp
