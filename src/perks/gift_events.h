// The event manager of special and boss rounds, and the buffer that opens the perk gift
// a little later.
#pragma once

#include "platform/entity.h"

namespace glorp {

inline constexpr int kSpecialEvents = 12;
inline constexpr int kBossEvents = 8;

// The manager of a special (MysteryOrBoss 0) or boss (1) round. Its creation makes a fresh
// enchantment queue; a frame later it picks the event (SpecifyId, or at random unlike the
// last one), and 15 frames after creation it goes.
class EventMGMT : public Entity {
  GLORP_ENTITY(EventMGMT, Entity)
 public:
  double MysteryOrBoss = 0;
  double SpecifyId = -1;
  double PickedEvent = -1;
  void onCreate() override;
  void onTimer(int n) override;
  void onDraw() override {}
  void reflect(FieldVisitor& v) override;
};

// Opens the perk gift later, when its timer 0 fires, if the round reached is a gift round.
class FakePeg_Buffer : public Entity {
  GLORP_ENTITY(FakePeg_Buffer, Entity)
 public:
  void onTimer(int n) override;
  void onDraw() override {}
};

}  // namespace glorp
