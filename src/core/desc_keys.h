// The run counters that descriptions show. Whoever moves one has the texts that show it
// rebuilt (UpdateDesc, items/item_descriptions.h; from the board through its seam).
#pragma once

namespace glorp {

enum DescKey {
  DescKeyRestocks,
  DescKeyJumbles,
  DescKeyGlorpDeaths,
  DescKeyFoodsEaten,
  DescKeyRound,
  DescKeyRecentPerk,
  DescKeyMaxMoney,
  DescKeyTriggers,
  DescKeyRecentBoughtItem,
};

}  // namespace glorp
