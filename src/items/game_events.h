// Game events: the one way reactions spread. Any code raises an event by its id; the held
// items, then the owned perks, then the statuses are offered it and queue fire tokens, and
// each fires from its own timer, never inside the call that announced the event.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/event_names.h"

namespace glorp {

// The 109 names GameEv knows, in the order of their families (core/event_names.h).
const std::vector<std::string>& GameEvNames();
bool IsGameEvName(std::string_view name);

// Offers the event to every listener family in order, then does the event's own work:
// the timer events start their charge bars, "GlorpLaunchPerk" prepares the shot, and
// "GlorpBounce" and "PassGoal" roll the seeded generator for their rarer companions
// (whether or not anything listens). "SellMe", and anything raised while the run
// controller forces the shot to end, reach nobody.
void GameEv(GameEvent event);
// The same for a name made at run time. A name outside the vocabulary reaches nobody; a
// debug build logs the first time each such name is raised.
void GameEv(std::string_view name);

// The three listener families, visited in this order. The items' routine is the item
// engine's own; the perks and statuses install theirs. Installing a routine replaces the
// family's (tests record offers that way); nullptr puts the default back (the item engine
// for items, no listeners for the others).
enum class GameEvFamily { Items = 0, Perks = 1, Statuses = 2 };
using GameEvOffer = std::function<void(std::string_view name)>;
void setGameEvFamily(GameEvFamily family, GameEvOffer offer);

// The perks' offer alone: a firing item offers its slot word to the perks past the gate.
void OfferToPerks(std::string_view name);

}  // namespace glorp
