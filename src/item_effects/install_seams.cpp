#include "item_effects/install_seams.h"

#include "item_effects/effect_steps.h"

namespace glorp {

void InstallItemEffectsSeams() { InstallItemEffects(); }

[[maybe_unused]] static const bool kSeams = (InstallItemEffectsSeams(), true);  // until InstallSeams calls it

}  // namespace glorp
