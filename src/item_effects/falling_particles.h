// Falling particles: small thrown entities that move under gravity and act on the pegs they
// reach. Nuclear and unstable waste rain down from a fan thrown upward; the ichor stream
// makes a peg count as a passed goal; the antiparticle halves the first peg in its way.
// Each is a projectile, so the shot waits for it, and each ends within 120 frames.
#pragma once

#include "core/summons.h"
#include "platform/audio.h"
#include "platform/sprite.h"

namespace glorp {

inline constexpr int kWasteCap = 256;  // pieces of each waste class alive at once

// Rises through pegs; once falling, pops the live peg it will cover next frame and goes.
// Gone below the room or after 120 frames. Its animation quickens as it flies.
class NuclearWaste : public ParProjectile {
  GLORP_ENTITY(NuclearWaste, ParProjectile)
 public:
  enum Timer : int { kGone = 0 };
  void onCreate() override;
  void onStep() override;
  void onTimer(int n) override;
};

// Lighter, bouncing: pops whatever peg it touches and counts every frame of contact with a
// peg or a wall; gone once that count is exactly 2, below the room, or after 120 frames,
// leaving sparks (unless the cap removed it at birth).
class UnstableWaste : public ParProjectile {
  GLORP_ENTITY(UnstableWaste, ParProjectile)
 public:
  double BounceCount = 0;
  bool ForceKill = false;
  void onCreate() override;
  void onStep() override;
  enum Timer : int { kGone = 0 };
  void onTimer(int n) override;
  void onDestroy() override;
  void touchClasses(std::vector<const ClassInfo*>& out) const override;
  void onTouch(const ClassInfo& as, Entity& other) override;
  void reflect(FieldVisitor& v) override;

 private:
  void nudgeUpward();
  void touched(Entity& other);  // a touch of a peg or a wall: counted, popped, bounced
};

// Thrown from an item: the first live peg it overlaps raises "PassGoal" (and the shot's
// first "PassGoalOnce") without points, and the stream goes. Its creator arms kEmitSound
// for the emit sound. Gone near the bottom of the room or after 45 frames.
class IchorStream : public ParProjectile {
  GLORP_ENTITY(IchorStream, ParProjectile)
 public:
  double StreamIntensity = 1;
  Id SummonedBy = kNone;
  bool PlayHitAu = false;
  void onCreate() override;
  void onStep() override;
  enum Timer : int { kGone = 0, kEmitSound = 1 };
  void onTimer(int n) override;
  void touchClasses(std::vector<const ClassInfo*>& out) const override;
  void onTouch(const ClassInfo& as, Entity& other) override;
  void reflect(FieldVisitor& v) override;
};

// Flies straight, turned to its flight; halves the first live ordinary peg it touches and
// goes. Gone 200 px outside the room or after 120 frames.
class Antiparticle : public ParProjectile {
  GLORP_ENTITY(Antiparticle, ParProjectile)
 public:
  enum Timer : int { kGone = 0 };
  void onCreate() override;
  void onStep() override;
  void onTimer(int n) override;
  void touchClasses(std::vector<const ClassInfo*>& out) const override;
  void onTouch(const ClassInfo& as, Entity& other) override;
};

// Six waste pieces (unstable or nuclear) from (x, y) at `speed`, one depth step behind
// `depth`, in the fan 105, 100, ... 80 degrees, in that order.
void ThrowWasteFan(bool unstable, double x, double y, double depth, double speed);

namespace falling_spr {
SpriteId nuclearWaste();   // 6 frames: a glowing green drum-shaped blob, bubbling
SpriteId unstableWaste();  // 4 frames: a violet shard that pulses
SpriteId enchantSpark();   // 3 frames: the little violet star the unstable waste leaves
SpriteId ichorStream();    // a white drop with a tail, tinted yellow
SpriteId antiparticle();   // 4 frames: a dark core in a white ring, with a wake, facing right
}  // namespace falling_spr

namespace falling_snd {
SoundId ichorEmit();  // a bright rising gush
SoundId ichorHit();   // a glassy drip
}  // namespace falling_snd

}  // namespace glorp
