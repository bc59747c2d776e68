// The venue of the round in the autosave: the shop with its bought offers and the cafe's
// parked foods, the black market or its door, the claw machine with its capsules and a
// play or prize under way, and the reroll budgets; and putting the player back into that
// venue when the run is continued.
#pragma once

#include <string>

#include "platform/data.h"
#include "platform/entity.h"

namespace glorp {

// A_ScreenInitiated (unless the round's event already set it), A_ShopItems,
// A_BoughtItems, A_CafeItems, A_BMItems, A_SkippedBMSeq, the three reroll budgets and the
// claw machine's play state, caught kind and capsules. True when the venue stands open with
// its offers drawn: Continue reopens it as it is, so the run's seed must be kept as it is.
bool writeVenue(Json& rec);

// Whether those members can be restored; `why` names the first member at fault.
bool venueUsable(const Json& rec, std::string* why);

// The door decision and the reroll budgets, before anything reopens. The decision comes
// back only while the round's venue is unfinished; after it, none was made (-1).
void restoreVenueBudgets(const Json& rec);

// Opens the shop-round venue the record was written in, as it stood: the shop with its
// offers, bought cells gone and the cafe's foods kept, the black market with its offers
// and rerolls, or the door; the claw machine with the saved capsules, its paid play
// aiming or its prize showing. A round saved before its venue opened opens it now.
void reopenVenue(const Json& rec);

// The same, once the continued board has landed: a venue opens over a board at rest, as
// after a round's merges, and not under the pegs still falling in.
void reopenVenueOnceSettled(const Json& rec);

// Holds the venue's members until the continued board stands, then reopens it with the
// generator as the record left it (nothing the settling drew comes between).
class VenueReopenWait : public Entity {
  GLORP_ENTITY(VenueReopenWait, Entity)
 public:
  std::string VenueRecord;  // the venue's members, as text
  std::string RngState;
  std::int64_t SeedAtRestore = 0;

  enum Timer : int { kReopen = 0 };

  void onStep() override;
  void onTimer(int n) override;
  void onDraw() override {}
  void reflect(FieldVisitor& v) override;
};

}  // namespace glorp
