// Small helpers the board code shares: the cyclic counters and a few conversions. Classes
// and fields of other parts of the game are reached by name through platform/fields.h.
#pragma once

#include <string_view>
#include <vector>

#include "core/event_names.h"
#include "core/names.h"
#include "platform/entity.h"

namespace glorp {

// A cyclic counter named after N: one more occurrence; on reaching N it raises its game
// event and starts again from 0.
void stepCyclic(double& counter, int n, GameEvent event);

// Entity references stored in double fields of older records.
inline Id asId(double v) { return static_cast<Id>(v); }

// A whole rung read from a table entry (tables hold doubles).
inline int asRung(double v) { return static_cast<int>(v); }

}  // namespace glorp
