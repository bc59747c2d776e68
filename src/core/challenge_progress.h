// What the player has won of the challenges and the trials, read from GAME and written by
// the challenge screen, the won panel, the end screens and the console alike.
#pragma once

namespace glorp {

class GAME;

inline constexpr int kChallengeKinds = 10;  // challenge ids 0..9; id 10 is the trials
inline constexpr int kTrialLevels = 5;

// 1 when trial level `level` (1..5) is beaten, else 0.
double trialLevelBeaten(int level);
// All ten challenges and all five trial levels beaten. Entries 10 and 11 of BeatChallenge
// take no part: nothing sets them. The no-argument form reads the running game's record.
bool ReturnBeatAllChallengesBoolean(const GAME& g);
bool ReturnBeatAllChallengesBoolean();
// The trials open once five entries of BeatChallenge are beaten.
bool ReturnGlorpTrialsWholeUnlocked();

// One trial level's lasting record; `trialId` is the run's trial id, 0..4 (clamped).
struct TrialRecord {
  double& beaten;
  double& wins;
  double& best;
};
TrialRecord trialRecord(GAME& g, double trialId);

// The ball skin a trial level unlocks when won: ids 0..4 give skins 15..19.
int TrialBallSkin(double trialId);

}  // namespace glorp
