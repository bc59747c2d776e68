// Making summons: the spawn places and conditions of every summon kind.
#pragma once

#include "core/summons.h"

namespace glorp {

// Creates the summons of the kind (1..19) at their spawn places, each counted as it is
// made; a kind whose condition fails, or any other number, makes nothing. The caller is the
// firing item or enchantment.
void SummonEntity(int kind, Entity* caller);

// Moves the entity, by its box, inside the board's walls: under the top rail and clear of
// the side walls. For things born on the board whose given place lies on or beyond a wall.
void keepInsideWalls(Entity& e);

}  // namespace glorp
