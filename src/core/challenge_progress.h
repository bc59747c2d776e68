// What the player has won of the challenges and the trials, read and written by the
// challenge screen, the won panel, the end screens and the console alike.
#pragma once

namespace glorp {

class GAME;

// All ten challenges and all five trial levels beaten. Entries 10 and 11 of BeatChallenge
// take no part: nothing sets them.
bool ReturnBeatAllChallengesBoolean(const GAME& g);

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
