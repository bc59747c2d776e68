// The road from the menus into a classic run: classic on a fresh seed, no challenge,
// supervisor 0, opened through the zone door.
#pragma once

namespace glorp {

// What the tutorial's stand-in leaves behind once its fade is over: the run is seeded
// afresh, the run controller takes the run type, the autosave goes, and the main board room
// is asked for behind a fade-in.
void StartClassicRunFromModes();

// Leaves the run in progress for the menus: a fresh run controller and the run's values
// back where a new run finds them.
void LeaveRunForMenus();

}  // namespace glorp
