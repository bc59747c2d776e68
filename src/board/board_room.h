// What the two board rooms hold: the layout first, then the 21 cells in order, the
// launcher, the kill zone, the walls and the coin counter's arrival point.
#pragma once

#include "platform/world.h"

namespace glorp {

// Where the board's fixed pieces stand.
inline constexpr double kLauncherX = 945, kLauncherY = 405;
inline constexpr double kFieldLeft = 640, kFieldRight = 1250, kFieldTop = 368, kKillZoneTop = 1052;
// Coins fly to the coin beside the HUD's money.
inline constexpr double kCoinIndicX = 492, kCoinIndicY = 394;

// The room with the board's placements appended.
RoomDef withBoard(RoomDef room);

}  // namespace glorp
