// The routines the item engine provides to the layers below it.
#pragma once

namespace glorp {

// Installs the items' rows of the seam list: GameEv, UpdateDesc and DisableItem.
void InstallItemsSeams();

}  // namespace glorp
