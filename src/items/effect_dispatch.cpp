/*
 * Keeps one replaceable routine for item effects and one for food effects; a run call forwards to
 * the routine set last and does nothing while none is set.
 */
#include "core/effect_dispatch.h"

#include <utility>

namespace glorp {

namespace {

ItemEffectRoutine& itemRoutine() {
  // Built on first use, so a setter may run during static initialisation.
  static ItemEffectRoutine r;
  return r;
}

ItemEffectRoutine& foodRoutine() {
  static ItemEffectRoutine r;
  return r;
}

}  // namespace

void setItemEffectRoutine(ItemEffectRoutine r) { itemRoutine() = std::move(r); }
void setFoodEffectRoutine(ItemEffectRoutine r) { foodRoutine() = std::move(r); }

void RunItemEffect(ItemParent& self, int kind, bool upgraded) {
  if (itemRoutine()) itemRoutine()(self, kind, upgraded);
}

void RunFoodEffect(ItemParent& self, int kind, bool upgraded) {
  if (foodRoutine()) foodRoutine()(self, kind, upgraded);
}

}  // namespace glorp
