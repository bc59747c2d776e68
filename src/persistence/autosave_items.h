// The possessions of a run in the autosave: the held items with their fire counts and
// ages, and the carried keys. Lists are stored as numbers joined by commas.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/data.h"

namespace glorp {

// The most keys a record may carry: far past any run, small enough to refuse a flood.
inline constexpr std::size_t kMaxSavedKeys = 32;

// Numbers joined by single commas; "" is the empty list.
std::string joinedNumbers(const std::vector<double>& values);

// The list a member holds: a text of whole numbers in lo..hi joined by commas, between
// minLen and maxLen entries. nullopt for anything else.
std::optional<std::vector<double>> wholeNumberList(const Json& member, double lo, double hi, std::size_t minLen,
                                                   std::size_t maxLen);

// A_Items, A_ItemTrigsPrevTurn, A_ItemRoundsAlive and A_UniqueItems, from the live run.
void writeItemsAndKeys(Json& rec);

// Whether those members can be restored: the right lengths, kinds of the catalogue, no
// item in a slot the run has not bought, key ids that name a key. `why` names the first
// member at fault.
bool itemsAndKeysUsable(const Json& rec, std::string* why);

// Puts the saved items into their slots, with their fire counts and ages, opens the bought
// slots and brings the keys back into their row. Needs the board room's managers.
void restoreItemsAndKeys(const Json& rec);

}  // namespace glorp
