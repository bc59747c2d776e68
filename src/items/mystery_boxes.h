// Mystery boxes: shop and black-market boxes turn into a random item of their pool and tier
// one frame after they land in a slot; the duplicate box copies a held item; cafe boxes
// are eaten as a random food of their tier.
#pragma once

#include <vector>

namespace glorp {

class ItemMGMT;
class ItemParent;

// The kinds a box of the pool (1 shop, 2 black market, 3 cafe) and tier draws from, in
// ascending id, each once: exactly that pool, so kinds of both shops are never drawn.
std::vector<int> BoxDrawList(const ItemMGMT& im, int pool, int tier);
// The list a box actually draws from: its own, else the common kinds of its pool; a shop
// or market box then tries the market and both-shops kinds of its tier, then any common
// item of a shop. Empty only when the catalogue holds nothing of the sort.
std::vector<int> BoxDrawListWithFallback(const ItemMGMT& im, int pool, int tier);

// The box's own timer: a slot box becomes its draw, a cafe box is eaten.
void OpenMysteryBox(ItemParent& box);

}  // namespace glorp
