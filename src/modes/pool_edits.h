// The item catalogue's pools, prices and odds as the run modifiers edit them when they are
// made. Each edit does nothing while no item manager exists.
#pragma once

#include <initializer_list>

namespace glorp {

class ItemMGMTRecord;

// The run's item manager, or nullptr.
ItemMGMTRecord* itemCatalogue();
// The kinds leave every pool (shop, black market and cafe alike).
void takeOutOfPools(std::initializer_list<int> kinds);
// The kinds stand in pool `pool` (1 shop, 2 black market, 3 cafe, 4 shop and black market).
void putInPool(std::initializer_list<int> kinds, double pool);
// The kind's price offset, and its price by the tier rule.
void setPriceOffset(int kind, double offset);
// The item odds out of 1000 the shop, black market and cafe draw against.
void setItemOdds(double common, double rare, double ultraRare);

}  // namespace glorp
