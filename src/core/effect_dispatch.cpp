/*
 * Routes item effects through a shared seam and food effects through a routine held here; running
 * either before its routine is installed does nothing.
 */
#include "core/effect_dispatch.h"

#include <utility>

#include "core/seams.h"

namespace glorp {

namespace {

ItemEffectRoutine& foodRoutine() {
  // Built on first use, so installing during static initialisation works too.
  static ItemEffectRoutine r;
  return r;
}

}  // namespace

void setItemEffectRoutine(ItemEffectRoutine r) { seams::ItemEffect.install(std::move(r)); }
void setFoodEffectRoutine(ItemEffectRoutine r) { foodRoutine() = std::move(r); }

void RunItemEffect(ItemParent& self, int kind, bool upgraded) {
  if (seams::ItemEffect.installed()) seams::ItemEffect(self, kind, upgraded);
}

void RunFoodEffect(ItemParent& self, int kind, bool upgraded) {
  if (foodRoutine()) foodRoutine()(self, kind, upgraded);
}

}  // namespace glorp
