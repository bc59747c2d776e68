// Judges a settled shot: its score joins the round total, each whole goal in it is one
// restock, the first restock advances the round; a miss with no life left ends the run.
#pragma once

#include <string_view>

namespace glorp {

void CalcWinRound();

// The host's emote and cycles for the restocks a shot earned.
struct EmoteAsk {
  std::string_view emote;
  double cycles;
};
EmoteAsk emoteForRestocks(double restocks);

}  // namespace glorp
