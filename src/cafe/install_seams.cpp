/*
 * Forwards the boot call to InstallFoodEffects and keeps no state.
 */
#include "cafe/install_seams.h"

#include "cafe/food_effects.h"

namespace glorp {

void InstallCafeSeams() { InstallFoodEffects(); }

}  // namespace glorp
