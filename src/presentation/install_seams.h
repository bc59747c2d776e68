// The routines the presentation provides to the layers below it.
#pragma once

namespace glorp {

// Installs the host's reactions, the last-shot warning, the backdrop and the pause menu's
// main page into their seams.
void InstallPresentationSeams();

}  // namespace glorp
