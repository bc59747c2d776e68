// The road from the menus into a classic run: classic on a fresh seed, no challenge,
// supervisor 0, opened through the zone door.
#pragma once

namespace glorp {

// A classic run straight from the menus, as the tools and benches start one: the run is
// seeded afresh, the run controller takes the run type, the autosave goes, and the main
// board room is asked for behind a fade-in.
void StartClassicRunFromModes();

}  // namespace glorp
