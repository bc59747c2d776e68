#include "core/challenge_progress.h"

#include <cstddef>

#include "core/game.h"

namespace glorp {

double trialLevelBeaten(int level) {
  const GAME* g = game();
  if (!g) return 0;
  switch (level) {
    case 1:
      return g->BeatGlorpTrialsLvl1;
    case 2:
      return g->BeatGlorpTrialsLvl2;
    case 3:
      return g->BeatGlorpTrialsLvl3;
    case 4:
      return g->BeatGlorpTrialsLvl4;
    case 5:
      return g->BeatGlorpTrialsLvl5;
    default:
      return 0;
  }
}

// The flags are added as numbers, so only a record of ones adds up to the count.
bool ReturnBeatAllChallengesBoolean() {
  const GAME* g = game();
  if (!g) return false;
  double beaten = 0;
  for (std::size_t id = 0; id < kChallengeKinds && id < g->BeatChallenge.size(); ++id) beaten += g->BeatChallenge[id];
  for (int level = 1; level <= kTrialLevels; ++level) beaten += trialLevelBeaten(level);
  return beaten == ChallengesCount;
}

// Every entry counts here, the two that play never sets included.
bool ReturnGlorpTrialsWholeUnlocked() {
  const GAME* g = game();
  if (!g) return false;
  int count = 0;
  for (double b : g->BeatChallenge)
    if (b == 1) ++count;
  return count >= 5;
}

}  // namespace glorp
