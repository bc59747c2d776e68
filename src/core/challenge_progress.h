// What the player has beaten of the challenges and trials, read from GAME: the challenge
// screen, its trials page and the win screen all ask.
#pragma once

namespace glorp {

inline constexpr int kChallengeKinds = 10;  // challenge ids 0..9; id 10 is the trials
inline constexpr int kTrialLevels = 5;

// 1 when trial level `level` (1..5) is beaten, else 0.
double trialLevelBeaten(int level);
// Every challenge 0..9 and every trial level beaten.
bool ReturnBeatAllChallengesBoolean();
// The trials open once five entries of BeatChallenge are beaten.
bool ReturnGlorpTrialsWholeUnlocked();

}  // namespace glorp
