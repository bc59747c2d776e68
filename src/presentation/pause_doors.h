// The doors of a board room's pause menu: opening it (the game held, the run's music
// paused under the menu's own, the menu's backdrop and main buttons), closing it again, and
// the page it shows. The pause key of the run controller and the pause button use them.
#pragma once

namespace glorp {

class LvlMGMT;

// The page of the pause menu in a board room: -1 closed, 0 main, 2 options, 3 key
// bindings, 4 advanced.
int PausePage();
void OpenPauseMenu(LvlMGMT& l);
void ClosePauseMenu(LvlMGMT& l);
// The four main buttons, back from a sub-page too.
void createMainButtons();

}  // namespace glorp
