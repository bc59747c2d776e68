// The play area of a board room: the pointer aims and launches only below the top edge of
// the board's frame (the presentation's PlaySpace entity).
#pragma once

namespace glorp {

// Where the item band ends: the play area's edge in rooms without a board frame.
inline constexpr double kItemBandBottom = 196;

// The top edge of the board frame's box, or kItemBandBottom in a room without a frame.
double PlaySpaceTop();

}  // namespace glorp
