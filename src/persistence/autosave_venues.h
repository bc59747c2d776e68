// The venue of the round in the autosave: the shop with its bought offers and the cafe's
// parked foods, the black market or its door, and the reroll budgets; and putting the
// player back into that venue when the run is continued.
#pragma once

#include <string>

#include "platform/data.h"

namespace glorp {

// A_ScreenInitiated (unless the round's event already set it), A_ShopItems,
// A_BoughtItems, A_CafeItems, A_BMItems, A_SkippedBMSeq and the three reroll budgets.
void writeVenue(Json& rec);

// Whether those members can be restored; `why` names the first member at fault.
bool venueUsable(const Json& rec, std::string* why);

// The door decision and the reroll budgets, before anything reopens.
void restoreVenueBudgets(const Json& rec);

// Opens the shop-round venue the record was written in, as it stood: the shop with its
// offers, bought cells gone and the cafe's foods kept, the black market with its offers
// and rerolls, or the door. A shop round saved before its venue opened opens it now.
void reopenVenue(const Json& rec);

}  // namespace glorp
