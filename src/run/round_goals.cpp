#include "run/round_goals.h"

#include <algorithm>
#include <cmath>

#include "board/board_util.h"
#include "board/layout.h"
#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "modes/dwarf_rounds.h"
#include "modes/supervisors.h"
#include "persistence/autosave.h"
#include "platform/world.h"
#include "shop/bm_door.h"

namespace glorp {

namespace {

constexpr double kCutOff = 1000000000;

// Bands 0..8 divide the board's value, 9..16 multiply it.
constexpr double kDivisors[9] = {4.25, 3, 2.25, 1.8, 1.75, 1.6, 1.45, 1.25, 1.1};
constexpr double kFactors[8] = {1, 1.1, 1.15, 1.25, 1.5, 1.6, 1.75, 1.95};

// Values at or above the cut-off are left unrounded.
double wholeBelow(double v, double cutOff) { return v < cutOff ? roundHalfEven(v) : v; }

// The shop screens passed, with this round's own when it is due but not counted yet: the plain
// shop is counted in the frame the goal is worked out, before it, while the black-market door
// counts at a button press and a venue put off by a pause opens a frame later. So a round has
// one goal whichever way its venue comes. Supervisor 11's venue opens a frame after the goal
// and counts from the next goal on.
double shopsPassed(const LvlMGMT& l) {
  if (rt().exists<SV11Manager>()) return l.ShopsHit;
  const bool due = l.timerRunning(LvlMGMT::kVenue) || BMDoorVisitPending();
  return l.ShopsHit + (due ? 1 : 0);
}

}  // namespace

// A board worth 90 gives 30 with one shop passed (90 / 3) and 90 with nine (90 * 1). From 17
// shops, or after round 80, stepMult applies instead.
double goalFactorGoal(double boardValue, double shopsHit, double round, double stepMult) {
  double band = round > 80 ? 17 : shopsHit;
  if (band >= 17) return boardValue * stepMult;
  int b = clampToInt(band, 0, 16);
  return b <= 8 ? boardValue / kDivisors[b] : boardValue * kFactors[b - 9];
}

void RGCalc::onCreate() { setTimer(kCalc, 1); }

void RGCalc::onTimer(int n) {
  if (n != kCalc) return;
  LvlMGMT* l = lvl();
  if (!l) {
    destroy();
    return;
  }
  const double cut = l->RoundNumCutOff > 0 ? l->RoundNumCutOff : kCutOff;
  l->RGReady = 1;
  const double v = CountAllPegs();
  auto r = static_cast<std::size_t>(std::max(0.0, CurrentRnd));
  if (l->RoundGoal.size() <= r) l->RoundGoal.resize(r + 1, -1);
  const double shops = shopsPassed(*l);
  const bool steep = CurrentRnd > 80 || shops >= 17;
  if (steep || l->RoundGoal[r] == -1) {
    double mult = l->RoundGoalMult.empty() ? 2 : l->RoundGoalMult[std::min(r, l->RoundGoalMult.size() - 1)];
    l->RoundGoal[r] = wholeBelow(goalFactorGoal(v, shops, CurrentRnd, mult), cut);
  }
  if (SV4Manager* sv4 = rt().first<SV4Manager>()) l->RoundGoal[r] = wholeBelow(l->RoundGoal[r] * sv4->RGMultiplier, cut);
  if (rt().exists<SV10Manager>() && Prestige > 0)
    l->RoundGoal[r] = roundHalfEven(l->RoundGoal[r] * (1 + 0.6 * Prestige));
  // A goal below 1 would be met by any shot, or by none at all.
  l->RoundGoal[r] = std::max(1.0, l->RoundGoal[r]);
  Goal = l->RoundGoal[r];
  l->ClearedScreen = false;
  Save_AutoSave(true);
  destroy();
}

GLORP_REGISTER(RGCalc)

}  // namespace glorp
