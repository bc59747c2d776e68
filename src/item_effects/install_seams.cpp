/*
 * Routes each call on the item effect seam to the upgraded or the base routine, by its flag.
 */
#include "item_effects/install_seams.h"

#include "core/seams.h"
#include "item_effects/effect_steps.h"

namespace glorp {

void InstallItemEffectsSeams() {
  seams::ItemEffect.install([](ItemParent& self, int kind, bool upgraded) {
    if (upgraded)
      L2_ItemEffect(self, kind);
    else
      L1_ItemEffect(self, kind);
  });
}

}  // namespace glorp
