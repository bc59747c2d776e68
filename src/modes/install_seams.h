// The game modes' seams, installed while the game boots.
#pragma once

namespace glorp {

void InstallModesSeams();

}  // namespace glorp
