// The routines the item effects provide to the layers below them.
#pragma once

namespace glorp {

// Installs the item effects' row of the seam list: what an item does when it fires.
void InstallItemEffectsSeams();

}  // namespace glorp
