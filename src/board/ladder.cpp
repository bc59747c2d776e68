/*
 * Builds the lookup tables that layout and merge read through the level manager, indexed directly
 * by rung id with entry 0 kept for the wall. Each builder returns a fresh vector and shares no
 * state with the others, so they can run in any order.
 */
#include "board/ladder.h"

#include <cstdlib>
#include <string>

namespace glorp {

namespace {

// Written out rather than derived: the colours follow no rule.
constexpr int kPegColors[kTopPegId + 1] = {
    7566195,  255,      1734143,  65535,    65280,    10079232, 16763955, 16724787,  // 0-7
    16724889, 16718545, 16744703, 5066163,  3371212,  3003090,  9491879,  13415270,  // 8-15
    14525576, 8734535,  10901880, 11750814, 13996245, 10066431, 10079487, 10092543,  // 16-23
    10092467, 16777113, 16764057, 16757657, 16751001, 16751052, 16751103, 16777215,  // 24-31
    16777139, 16764108, 16770815, 14267391, 11777023, 13426175, 11790079, 13434879,  // 32-39
    11796454, 11796428, 15531955, 15790274, 15782338, 16764108, 16744576, 14247679,  // 40-47
    6723993,  13260,    26265,    19712,    5046272,  6684733,  4002898,  5059328,   // 48-55
    19789,    102,      19763,    8013,     2495289,  6684672,  10040115, 8388672,   // 56-63
    8388704,  5052749,  4202592,  2228326,  102,      6758,     102,      14408632,  // 64-71
    14406328, 13949880, 13622200, 13097912, 12114874, 12114891, 12114899, 12112859,  // 72-79
    12110299, 12105947, 9934783,  9939903,  9942463,  9944993,  12566423, 12556183,  // 80-87
    12556203, 12556223, 9945013,  10590143, 3544625,  3355392,  3345664,  13069,     // 88-95
    13107,    51,       865024,   3352064,  51,       13082,    15066623, 15071743,  // 96-103
    15073266, 15532005, 16777189, 16772325, 16770546, 16377343, 15525375, 16777215,  // 104-111
};

// The double nearest to m x 10^e, read from its decimal text so no rounding piles up.
double decimalValue(int m, int e) {
  // For m = 8 and e = 12 the text is 8e12. It has no decimal point, so the locale's point
  // character cannot affect the parse.
  return std::strtod((std::to_string(m) + "e" + std::to_string(e)).c_str(), nullptr);
}

}  // namespace

std::vector<double> makePegSpawn() {
  // One entry longer than the other tables: index 112 must exist, and it gives 111.
  std::vector<double> t(kTopPegId + 2, -1);
  for (int i = 2; i <= kTopPegId + 1; ++i) t[i] = i - 1;
  return t;
}

std::vector<double> makeBaseNum() {
  std::vector<double> t(kTopPegId + 1, -1);
  // The long long literal keeps the shift in 64 bits; id 30 gives 2^29 = 536870912.
  for (int id = 1; id <= 30; ++id) t[id] = static_cast<double>(1LL << (id - 1));
  for (int id = 31; id <= 110; ++id) {
    const int k = id - 31;
    // Id 44 has k = 13, so the factor is 1 << 3 = 8 and the exponent 9 + 3 = 12, giving 8e12.
    t[id] = decimalValue(1 << (k % 10), 9 + 3 * (k / 10));
  }
  t[kTopPegId] = decimalValue(1, 33);
  return t;
}

std::vector<std::vector<double>> makePegMerge() {
  std::vector<std::vector<double>> t(kTopPegId + 1, std::vector<double>(kTopPegId + 1, 0));
  // Zero means the pair does not merge, which ReturnMergeVal reports as -1. The loop stops short
  // of the top rung, whose i + 1 would lie outside the tables.
  for (int i = 1; i < kTopPegId; ++i) t[i][i] = i + 1;
  t[kTopPegId][kTopPegId] = kTopPegId;
  return t;
}

std::vector<std::string> makePegObj() {
  std::vector<std::string> t(kTopPegId + 1, kPegClass);
  // The class lookups in createPeg and putDownPeg reject rungs below 1 before they reach this
  // empty name.
  t[0].clear();
  return t;
}

std::vector<double> makePegColor() {
  return std::vector<double>(std::begin(kPegColors), std::end(kPegColors));
}

std::vector<std::string> makePegSprite() {
  std::vector<std::string> t(kTopPegId + 1, kPegSprite);
  t[0].clear();
  return t;
}

std::vector<double> makePegDep() {
  std::vector<double> t(kTopPegId + 1, 1);
  // A 0 here is what moves a created peg to layer LevelEnt2.
  t[0] = 0;
  return t;
}

std::vector<double> makePegImgId() {
  std::vector<double> t(kTopPegId + 1, -1);
  for (int id = 1; id <= kTopPegId; ++id) t[id] = id - 1;
  return t;
}

}  // namespace glorp
