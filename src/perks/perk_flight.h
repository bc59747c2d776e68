// Every perk gained in a run reaches the row by one flight: the perk's icon glides from
// where it was gained to its place and, on landing, the perk is made, listed and counted.
// Whether it lands as a new icon or as a copy on an owned one is decided as it lands, so
// two flights in the air at once never take one place twice.
#pragma once

#include <vector>

#include "platform/entity.h"

namespace glorp {

class ParPerk;

class PerkSelMove : public Entity {
  GLORP_ENTITY(PerkSelMove, Entity)
 public:
  double HeldPerk = 0;
  double TarX = 0, TarY = 0;
  bool CountAsDispUp = false;
  bool PerkFromBoss = false;
  bool FromGift = false;  // a gift's choice: its landing ends the gift screen

  void onStep() override;
  void reflect(FieldVisitor& v) override;
  // Points the flight at where its perk would land now.
  void aim();
};

// Launches the flight of perk `id` (1..32) from (x, y) at `depth`; nullptr without a perk
// manager or for an id outside the table.
PerkSelMove* LaunchPerkFlight(int id, double x, double y, double depth);
// The same from the middle of the screen, over the board and its panels: how a perk given
// by hand arrives.
PerkSelMove* LaunchPerkFromCentre(int id);

// Takes the perk as a landing does, the latest perk named in the item texts (with their
// sparkle when `cue` is set).
ParPerk* GainPerk(int id, bool cue);

// The perks of the flights still in the air, in launch order.
std::vector<int> PerksInFlight();

}  // namespace glorp
