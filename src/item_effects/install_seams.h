// What the item effects install at boot: the routine behind the item engine's effect seam.
#pragma once

namespace glorp {

// Puts the base and upgraded effect routines behind the seam (InstallSeams does it at boot;
// tests that put a recording routine there call it to bring the real ones back).
void InstallItemEffectsSeams();

}  // namespace glorp
