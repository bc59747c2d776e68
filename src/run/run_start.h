// Setting a run up when a board room starts, starting it through the zone door or
// straight in, laying the first board, and the two passes of a restore.
#pragma once

#include <vector>

namespace glorp {

class LvlMGMT;

inline constexpr double kFirstRoundGoal = 8;
inline constexpr int kGoalMultRounds = 1500;

// The goal table of a new run: round 1 is 8 and the rest unknown; the tutorial's rounds 1
// to 5 are fixed and the rest 0.
std::vector<double> makeRoundGoals(double roundLimit, bool tutorial);
// 2 up to round 80, then 1.3 times the round before.
std::vector<double> makeRoundGoalMult();
// The first board: every cell id 1 but cell 14 (id 2); the tutorial leaves five cells empty.
std::vector<double> firstBoard(bool tutorial);

void RunRoomStart(LvlMGMT& l);
void RunRoomEnd(LvlMGMT& l);
void RunStart(LvlMGMT& l);       // kRunStart
void LayFirstBoard(LvlMGMT& l);  // kFirstBoard
void RestoreRun(LvlMGMT& l);     // kRestore

}  // namespace glorp
