/*
 * Writes pool numbers, prices and odds straight into the live item and level managers, which are
 * looked up afresh on each call and left alone when absent.
 */
#include "modes/pool_edits.h"

#include "core/item_mgmt.h"
#include "core/lvl_mgmt.h"
#include "platform/world.h"

namespace glorp {

namespace {

// The pool table's length stands for the catalogue's size, so kind -1 or one past the end is
// refused.
bool has(const ItemMGMTRecord& im, int kind) {
  return kind >= 0 && static_cast<std::size_t>(kind) < im.InItemPool.size();
}

}  // namespace

ItemMGMTRecord* itemCatalogue() { return rt().first<ItemMGMTRecord>(); }

void takeOutOfPools(std::initializer_list<int> kinds) { putInPool(kinds, 0); }

void putInPool(std::initializer_list<int> kinds, double pool) {
  ItemMGMTRecord* im = itemCatalogue();
  if (!im) return;
  for (int k : kinds)
    if (has(*im, k)) im->InItemPool[static_cast<std::size_t>(k)] = pool;
}

void setPriceOffset(int kind, double offset) {
  ItemMGMTRecord* im = itemCatalogue();
  if (!im || !has(*im, kind) || static_cast<std::size_t>(kind) >= im->ItemPrice.size()) return;
  const auto k = static_cast<std::size_t>(kind);
  im->OffsetPrice[k] = offset;
  const double price = im->priceFor(im->ItemTier[k], offset);
  // A negative answer means no price: the old one stands, though the new offset is kept.
  if (price >= 0) im->ItemPrice[k] = price;
}

void setItemOdds(double common, double rare, double ultraRare) {
  if (LvlMGMT* l = lvl()) {
    l->ComnOdds = common;
    l->RareOdds = rare;
    l->UltraRareOdds = ultraRare;
  }
}

}  // namespace glorp
