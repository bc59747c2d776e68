// Descriptions that show a run counter are rebuilt whenever the counter moves: the
// catalogue's text of each kind that shows it, every held item of that kind and every
// offer cell. The item engine implements it; whoever moves a counter calls it.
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

// Rebuilds the texts of the key; with showEffect, items whose effect just grew show the
// growth cue.
void UpdateDesc(DescKey key, bool showEffect);

}  // namespace glorp
