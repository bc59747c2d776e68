// The perk gift screen, as the round flow opens it.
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

// Opens the perk gift later, when its timer 0 fires, if the round reached is a gift round.
class FakePeg_Buffer : public Entity {
  GLORP_ENTITY(FakePeg_Buffer, Entity)
 public:
  void onTimer(int n) override;
  void onDraw() override {}
};

}  // namespace glorp
