// The backdrop behind the board. The presentation implements it (presentation/backdrops.cpp);
// the run flow, venues and the restore call it here.
#pragma once

namespace glorp {

// 0 title, 1 Factory, 2 Stratosphere, 3 Moon, 4 Sun Temple, 5 Victory, 6 Galaxy. Without
// `fade` the holder shows the picture at once with its decorations; with it the picture
// cross-fades in over 50 frames and, for zones 2 to 4, the zone music follows `Zone`.
void PickBackground(int backdrop, bool fade);

}  // namespace glorp
