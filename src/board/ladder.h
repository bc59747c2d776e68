// The peg value ladder and the board's grid arrays. Rungs are ladder ids 1..111; id 0 is
// a wall. The run controller holds these tables; this file builds them.
#pragma once

#include <string>
#include <vector>

namespace glorp {

inline constexpr int kTopPegId = 111;
inline constexpr int kGridCells = 21;
inline constexpr int kLatticeLines = 5;

// Entry i: i - 1 for i = 2..112; entries 0 and 1 are -1 (a value-1 peg has no lower rung).
std::vector<double> makePegSpawn();
// Ids 1..30 double from 1; ids 31..110 are 2^(k mod 10) x 10^(9 + 3 (k div 10)), k = id - 31;
// id 111 is 10^33; entry 0 (the wall) is -1. Each value is the double nearest to it.
std::vector<double> makeBaseNum();
// 112 x 112: (i, i) gives i + 1 for i = 1..110, (111, 111) gives 111, every other pair 0.
std::vector<std::vector<double>> makePegMerge();
std::vector<std::string> makePegObj();     // class name per rung; "" for the wall
std::vector<double> makePegColor();        // 24-bit, red in the low byte
std::vector<std::string> makePegSprite();  // sprite name per rung; entry 0 unused
std::vector<double> makePegDep();          // 1 for pegs, 0 for the wall
std::vector<double> makePegImgId();        // number-image frame: id - 1; -1 for the wall

inline constexpr const char* kPegClass = "Peg";
inline constexpr const char* kPegSprite = "spr_Peg";

// The lattice the layouts pick their cells from.
inline constexpr double kLatticeX[kLatticeLines] = {725, 835, 945, 1055, 1165};
inline constexpr double kLatticeY[kLatticeLines] = {546, 656, 766, 876, 986};

}  // namespace glorp
