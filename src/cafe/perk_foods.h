// The foods that give a perk: eating one sends its perk flying to the row.
#pragma once

#include <string>

namespace glorp {

// The perk a food kind gives (the croissants and the kebabs, plain and upgraded), 0 for
// every other kind.
int PerkOfFood(int kind);

// The note under a perk food's description on offer: the perk's name and its whole
// description; "" for every other kind.
std::string PerkFoodNote(int kind);

// Sends the perk of an eaten food flying from the cafe's counter to the row; false for a
// kind that gives no perk.
bool GivePerkOfFood(int kind);

}  // namespace glorp
