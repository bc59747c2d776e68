#include "cafe/food_effects.h"

#include <map>

#include "cafe/food_steps.h"
#include "core/effect_dispatch.h"
#include "core/seams.h"
#include "core/shared.h"
#include "items/item_mgmt.h"
#include "platform/world.h"

namespace glorp {

namespace {

constexpr int kNoodle = 1, kNoodleUp = 153;

// Every case by kind, gathered once from the family files; the catalogue's level of the kind
// says which of the two routines runs it.
const std::map<int, FoodCase>& cases() {
  static const std::map<int, FoodCase> t = [] {
    std::map<int, FoodCase> out;
    for (const auto* family : {&CoinFoodRows(), &PerkFoodRows(), &SlotFoodRows(), &OfferFoodRows()})
      for (const FoodCaseRow& row : *family) out[row.kind] = row.run;
    return out;
  }();
  return t;
}

void runTable(int kind, bool upgraded) {
  ItemMGMT* im = rt().first<ItemMGMT>();
  const auto it = cases().find(kind);
  const bool known = im && it != cases().end() && im->isFood(kind) &&
                     im->ItemLevel[static_cast<std::size_t>(kind)] == (upgraded ? 2 : 1);
  if (!known) {
    log(upgraded ? "UpgrFoodEffect:" : "FoodEffect:", "kind", kind, "is no", upgraded ? "upgraded" : "base",
        "food; nothing eaten");
  } else {
    it->second(FoodRun{*im, kind, upgraded});
    // The noodles record only what they show; the food they replayed recorded itself.
    if (kind != kNoodle && kind != kNoodleUp) RecordEaten(*im, kind, false);
  }
  seams::Save_AutoSave(true);
}

}  // namespace

void FoodEffect(int kind) { runTable(kind, false); }
void UpgrFoodEffect(int kind) { runTable(kind, true); }

void InstallFoodEffects() {
  setFoodEffectRoutine([](ItemParent&, int kind, bool upgraded) {
    if (upgraded)
      UpgrFoodEffect(kind);
    else
      FoodEffect(kind);
  });
}

}  // namespace glorp
