// The hunter supervisor: the board stands 40 pixels higher, and a bullseye target glides
// below it. A ball that strikes the target scores its shot again and throws coins.
#pragma once

#include "platform/audio.h"
#include "platform/entity.h"

namespace glorp {

// How far up the hunter's board stands.
inline constexpr double kHunterRaise = 40;

// Made at the main room's start: raises the board and brings the target. Tested for:
// restocks make no coin, and the aiming hint and reaction banner sit higher.
class SV6Manager : public Entity {
  GLORP_ENTITY(SV6Manager, Entity)
 public:
  double TargetSpd = 6;      // pixels a frame the target glides
  double BullseyeCoins = 6;  // coins a hit throws
  void onCreate() override;
  void onDraw() override {}
  void reflect(FieldVisitor& v) override;
};

// The bullseye target below the board. It glides to and fro on its own track, fades while
// the zone door stands, and on a ball's touch plays its hit: the shot's score once more,
// coins, a cheer and a wobble, during which further touches count for nothing.
class HunterTarget : public Entity {
  GLORP_ENTITY(HunterTarget, Entity)
 public:
  static constexpr double kTrackHalf = 250;  // the track runs this far either side of its start

  double DisableTarget = 0;  // 1 from a hit until a frame after its wobble ends
  double TrackPos = 0;       // offset from xstart along the track
  double TrackDir = 1;       // +1 right, -1 left

  // 0 plays a hit the frame after a touch; 1 makes the target hittable again.
  enum Timer : int { kHit = 0, kRearm = 1 };

  void onCreate() override;
  void onStep() override;
  void onTimer(int n) override;
  void touchClasses(std::vector<const ClassInfo*>& out) const override;
  void onTouch(const ClassInfo& as, Entity& other) override;
  void reflect(FieldVisitor& v) override;

 private:
  void hit();
};

namespace hunter_art {
SpriteId targetIdle();
SpriteId targetHit();  // the wobble after a hit, back to the idle look at its end
SoundId hitSound(int variant);  // 0..3
SoundId coinSpill();
inline constexpr int kHitSounds = 4;
}  // namespace hunter_art

}  // namespace glorp
