// The one door through which points reach the shot in play.
#pragma once

#include <string_view>

#include "platform/entity.h"

namespace glorp {

// Adds `value` points from `source` (the entity the floating number rises from, or -1)
// of the given kind ("Glorp", "Confetti", "Eggsac"...; empty for none). Does nothing
// unless a ball is in play and a run controller exists.
void AddNumber(double value, Id source, std::string_view kind);

// The amount a kind turns `value` into before any rounding.
double ScoreKindRule(double value, std::string_view kind);

}  // namespace glorp
