#include "core/challenge_progress.h"

#include <algorithm>
#include <cmath>

#include "core/game.h"

namespace glorp {

namespace {

constexpr int kChallenges = 10, kTrialLevels = 5;
constexpr int kFirstTrialSkin = 15;

int levelOf(double trialId) {
  if (!std::isfinite(trialId)) return 0;
  return std::clamp(static_cast<int>(trialId), 0, kTrialLevels - 1);
}

}  // namespace

bool ReturnBeatAllChallengesBoolean(const GAME& g) {
  for (int ch = 0; ch < kChallenges; ++ch)
    if (static_cast<std::size_t>(ch) >= g.BeatChallenge.size() || g.BeatChallenge[static_cast<std::size_t>(ch)] == 0)
      return false;
  for (double beaten : {g.BeatGlorpTrialsLvl1, g.BeatGlorpTrialsLvl2, g.BeatGlorpTrialsLvl3, g.BeatGlorpTrialsLvl4,
                        g.BeatGlorpTrialsLvl5})
    if (beaten == 0) return false;
  return true;
}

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
