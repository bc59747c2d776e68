// The routines the perks and enchantments provide to the layers below them.
#pragma once

namespace glorp {

// Installs the perks' rows of the seam list: binding and triggering enchantments, the perk
// texts, and what item effects ask of the owned perks.
void InstallPerksSeams();

}  // namespace glorp
