// What the round flow asks of the game modes: the supervisor and challenge modifiers of a
// run, the gem placement of one supervisor and the trials boss (the tiers: modes/trials_run.h).
// A modifier is in force while its entity exists (core/game_modes.h tests for it).
#pragma once

#include "platform/entity.h"

namespace glorp {

class LvlMGMT;

// Creates the modifier of supervisor 1..11 at (0, 0) on "GAME"; -1 for none.
Id CreateSupervisorManager(double svid);
// Creates the challenge modifier of modes 0..9 at (1446, 238) on "GAME" (mode 10: the trial
// level's modifier and the in-run trials state) and stores it in ChManager; -1 creates none.
void InitChallengeManager(double mode, LvlMGMT& l);
// Under supervisor 11 the round's gem pegs are placed after `delay` frames.
void TriggerGemRockPegSpawn(int delay);
// On a trials-boss round, starts the boss event of the run's trial level.
void TriggerGlorpTrialsBoss();

}  // namespace glorp
