/*
 * Answers questions about challenge and trial progress straight from GAME, keeping no copy, so a
 * change to the record shows at the next call. Levels are numbered in two ways: the readers take 1
 * to 5, while trialRecord and TrialBallSkin take ids 0 to 4, which levelOf cleans up first.
 * Without a running game the readers answer 0 or false.
 */
#include "core/challenge_progress.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "core/game.h"

namespace glorp {

namespace {

constexpr int kFirstTrialSkin = 15;

// Drops the fraction, then clamps: 2.9 gives 2 and 7 gives 4. NaN and infinities give 0, since
// they have no int value to cast to.
int levelOf(double trialId) {
  if (!std::isfinite(trialId)) return 0;
  return std::clamp(static_cast<int>(trialId), 0, kTrialLevels - 1);
}

double levelBeaten(const GAME& g, int level) {
  switch (level) {
    case 1:
      return g.BeatGlorpTrialsLvl1;
    case 2:
      return g.BeatGlorpTrialsLvl2;
    case 3:
      return g.BeatGlorpTrialsLvl3;
    case 4:
      return g.BeatGlorpTrialsLvl4;
    case 5:
      return g.BeatGlorpTrialsLvl5;
    default:
      return 0;
  }
}

}  // namespace

double trialLevelBeaten(int level) {
  const GAME* g = game();
  return g ? levelBeaten(*g, level) : 0;
}

// The flags are added as numbers, so only a record of ones adds up to the count.
bool ReturnBeatAllChallengesBoolean(const GAME& g) {
  double beaten = 0;
  for (std::size_t id = 0; id < kChallengeKinds && id < g.BeatChallenge.size(); ++id) beaten += g.BeatChallenge[id];
  for (int level = 1; level <= kTrialLevels; ++level) beaten += levelBeaten(g, level);
  return beaten == ChallengesCount;
}

bool ReturnBeatAllChallengesBoolean() {
  const GAME* g = game();
  return g && ReturnBeatAllChallengesBoolean(*g);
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

// The members are references into g, so assigning through them changes the record itself; they
// must not outlive g. Id 1 reaches the Lvl2 fields.
TrialRecord trialRecord(GAME& g, double trialId) {
  switch (levelOf(trialId)) {
    case 1:
      return {g.BeatGlorpTrialsLvl2, g.GlorpTrialsWinsLvl2, g.GlorpTrialsHSLvl2};
    case 2:
      return {g.BeatGlorpTrialsLvl3, g.GlorpTrialsWinsLvl3, g.GlorpTrialsHSLvl3};
    case 3:
      return {g.BeatGlorpTrialsLvl4, g.GlorpTrialsWinsLvl4, g.GlorpTrialsHSLvl4};
    case 4:
      return {g.BeatGlorpTrialsLvl5, g.GlorpTrialsWinsLvl5, g.GlorpTrialsHSLvl5};
    default:
      return {g.BeatGlorpTrialsLvl1, g.GlorpTrialsWinsLvl1, g.GlorpTrialsHSLvl1};
  }
}

int TrialBallSkin(double trialId) { return kFirstTrialSkin + levelOf(trialId); }

}  // namespace glorp
