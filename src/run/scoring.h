// The one door through which points reach the shot in play. The layers below the run reach
// it through its seam (seams::AddNumber).
#pragma once

#include <string_view>

#include "platform/entity.h"

namespace glorp {

// Adds `value` points (negative for a loss) from `source` (the entity the floating number
// rises from, or -1) of the given kind ("Glorp", "Confetti", "Eggsac"...; empty or "-1"
// for none). Does nothing unless a ball is in play and a run controller exists. Below the
// controller's RoundNumCutOff the amount is rounded half to even. Raises "GainPoints" or
// "LosePoints", and "PassGoal" once whenever the score reaches a further whole multiple
// of Goal (never for a goal of 0 or less), "PassGoalOnce" the first time in a shot.
void AddNumber(double value, Id source, std::string_view kind);

// The amount a kind turns `value` into before any rounding.
double ScoreKindRule(double value, std::string_view kind);

}  // namespace glorp
