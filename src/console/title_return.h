// The console's way back to the title from any room: the title theme from its start, the
// title room, the pause and the run undone, and a fresh run controller. Unlike the end
// screens' way back it keeps the prestige level the run stood at.
#pragma once

namespace glorp {

void ReturnToTitle();

}  // namespace glorp
