// The foods that bring perks: croissant and kebab send their own perk flying, the donut a
// copy of the perk that came last (two, upgraded).
#include "cafe/food_steps.h"
#include "cafe/perk_foods.h"
#include "core/shared.h"

namespace glorp {

namespace {

void ownPerk(const FoodRun& run, const char* baseKey, const char* upgradedKey) {
  if (!GivePerkOfFood(run.kind)) log("food", run.kind, "found no perk row to send its perk to");
  FoodLine(run, LinePitch::Success, run.upgraded ? upgradedKey : baseKey, "\"");
}

void croissant(const FoodRun& run) { ownPerk(run, "food_eat_confirm14", "food_eat_confirm14_upgraded"); }
void kebab(const FoodRun& run) { ownPerk(run, "food_eat_confirm6", "food_eat_confirm6_upgraded"); }

// The newest perk is owned, so each copy lands on its shown icon as a hidden stack copy;
// the upgraded donut's two leave together, before either lands.
void donut(const FoodRun& run) {
  const int p = NewestPerk();
  if (p == 0) {
    FoodLine(run, LinePitch::Refusal, "food_eat_confirm8_invalid");
    return;
  }
  const int copies = run.upgraded ? 2 : 1;
  for (int i = 0; i < copies; ++i) DeliverPerk(p);
  FoodLine(run, LinePitch::Success, run.upgraded ? "food_eat_confirm8_upgraded" : "food_eat_confirm8", PerkName(p),
           "\"");
}

}  // namespace

const std::vector<FoodCaseRow>& PerkFoodRows() {
  static const std::vector<FoodCaseRow> rows = {
      {18, croissant}, {156, croissant}, {45, kebab}, {160, kebab}, {19, donut}, {157, donut},
  };
  return rows;
}

}  // namespace glorp
