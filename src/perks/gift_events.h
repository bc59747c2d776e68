// The perk gift screen and the event manager of special and boss rounds, as the round flow
// opens them.
#pragma once

#include "shop/venue_open.h"

namespace glorp {

// Freezes the board and opens the gift screen (unless one is open) with the preset perks
// that are not -1.
void GivePerk(double preset1, double preset2);

class GiftMGMT : public ParVenueScreen {
  GLORP_ENTITY(GiftMGMT, ParVenueScreen)
 public:
  double Preset1 = -1, Preset2 = -1;
  void onCreate() override;
  void onDrawGui() override;
  void close() override;
  void reflect(FieldVisitor& v) override;
};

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
