// The one-shot effect entities: they show that something happened and remove themselves.
// None holds game state; removing one early changes nothing but the picture.
#pragma once

#include "fx/flash_fx.h"
#include "platform/entity.h"

namespace glorp {

// An image that lives `life()` frames from its creation (kGone) and then goes.
class TimedFX : public Entity {
  GLORP_ENTITY(TimedFX, Entity)
 public:
  enum Timer : int { kGone = 0 };

  void onCreate() override;
  void onTimer(int n) override;

 protected:
  virtual int life() const = 0;
};

#define GLORP_TIMED_FX(Name)      \
  class Name : public TimedFX {   \
    GLORP_ENTITY(Name, TimedFX)   \
   public:                        \
    void onCreate() override;     \
                                  \
   protected:                     \
    int life() const override;    \
  };

GLORP_TIMED_FX(ExplosionFX)
GLORP_TIMED_FX(IchorHitPegFX)
GLORP_TIMED_FX(MOAPFX)
GLORP_TIMED_FX(SniperFX)
GLORP_TIMED_FX(ZaruExplodeFX)
GLORP_TIMED_FX(ItemExplodeFX)  // sun flares at its birth
GLORP_TIMED_FX(PerkExplodeFX)  // hearts at its birth

#undef GLORP_TIMED_FX

// Full size for its first 9 updates, then alpha and scale drop by 0.2 a frame to nothing.
class PegSmackFx : public TimedFX {
  GLORP_ENTITY(PegSmackFx, TimedFX)
 public:
  void onCreate() override;
  void onStep() override;

 protected:
  int life() const override { return 15; }
};

// A spinning target on a marked peg: spin 2 rising by 0.5 a frame up to 13, fading over its
// last 10 frames; four little fireworks at its birth.
class MarkFX : public TimedFX {
  GLORP_ENTITY(MarkFX, TimedFX)
 public:
  double SpinSpd = 2;
  void onCreate() override;
  void onStep() override;
  void reflect(FieldVisitor& v) override;

 protected:
  int life() const override { return 30; }
};

// The mark on a cafe offer a jelly upgraded: 32 frames, gone at once when the cafe closes.
class JellyNonUpgrFX : public TimedFX {
  GLORP_ENTITY(JellyNonUpgrFX, TimedFX)
 public:
  void onCreate() override;
  void onStep() override;

 protected:
  int life() const override { return 32; }
};
// The same for an offer made permanently upgraded, in the upgraded look.
class JellyUpgrFX : public JellyNonUpgrFX {
  GLORP_ENTITY(JellyUpgrFX, JellyNonUpgrFX)
 public:
  void onCreate() override;
};

// A line from where it started to its head, cyan to white, that flies 175 px a frame to
// the score box and ends within 175 px of it with fireworks and a sound.
class MultScoreBeamFX : public Entity {
  GLORP_ENTITY(MultScoreBeamFX, Entity)
 public:
  double StartX = 0, StartY = 0, TarX = 0, TarY = 0;
  void onStep() override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;
};

// The marker a peg cue leaves on the peg: alpha drops by 0.1 an update, gone at 0.
class PegFX : public Entity {
  GLORP_ENTITY(PegFX, Entity)
 public:
  void onStep() override;
};

// One streamer thrown by Part_StreamerCol: falls at half the ball gravity while it slows,
// emits StreamIntensity particles of StreamerCol a frame, and goes after 45 frames.
class StreamerFX : public Entity {
  GLORP_ENTITY(StreamerFX, Entity)
 public:
  int StreamerCol = 0xFFFFFF;
  double StreamIntensity = 0;
  enum Timer : int { kGone = 0 };
  void onCreate() override;
  void onStep() override;
  void onTimer(int n) override;
  void onDraw() override {}
  void reflect(FieldVisitor& v) override;
};

}  // namespace glorp
