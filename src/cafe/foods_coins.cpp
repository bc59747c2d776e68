// The foods of coins, lives, budgets and odds: strawberry, hot dog dog, Dave, the chips,
// starfruit, pickle rat and avocado, each with its upgraded form.
#include <algorithm>

#include "cafe/cafe_mouth.h"
#include "cafe/food_steps.h"
#include "core/game.h"
#include "core/lives_money.h"
#include "core/lvl_mgmt.h"
#include "core/seams.h"
#include "core/game_modes.h"
#include "items/item_mgmt.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

namespace {

// Every strawberry of the run counts, both forms together; the plain one pays one coin per
// strawberry up to seven, the upgraded one two per strawberry up to the purse's cap.
void strawberry(const FoodRun& run) {
  LvlMGMT* l = lvl();
  if (!l) return;
  l->StrawberryEaten += 1;
  int n = 0;
  if (run.upgraded) {
    n = static_cast<int>(std::clamp(2 * l->StrawberryEaten, 0.0, l->MaxMoney));
    ScatterCoins(n);
    FoodLine(run, LinePitch::Success, "food_eat_confirm2_plural", n);
    return;
  }
  n = static_cast<int>(std::min(l->StrawberryEaten, 7.0));
  ScatterCoins(n);
  if (n == 1)
    FoodLine(run, LinePitch::Success, "food_eat_confirm2_single");
  else
    FoodLine(run, LinePitch::Success, "food_eat_confirm2_plural", n);
}

// A coin a life; the upgraded one two a life and five more at full lives.
void hotDogDog(const FoodRun& run) {
  const int lives = static_cast<int>(Lives);
  const int n = run.upgraded ? 2 * lives : lives;
  ScatterCoins(n);
  const bool bonus = run.upgraded && Lives == MaxLives;
  if (bonus) ScatterCoins(5);
  // The line follows the coins paid: an upgraded one on its last life pays two, not one.
  if (n == 1)
    FoodLine(run, LinePitch::Success, "food_eat_confirm9_single");
  else if (bonus)
    FoodLine(run, LinePitch::Success, "food_eat_confirm9_bonus", n, 5);
  else
    FoodLine(run, LinePitch::Success, "food_eat_confirm9_plural", n);
}

// A coin toss on the run's seed: even odds, or eight in ten upgraded, of the coin that
// doubles the money; else the purse is emptied.
void dave(const FoodRun& run) {
  UpdateSeed();
  const bool wins = run.upgraded ? rt().rng().irandomRange(1, 10) > 2 : rt().rng().irandomRange(0, 1) == 1;
  if (!wins) {
    Money = 0;
    FoodLine(run, LinePitch::Refusal, "food_eat_confirm1_outcome1");
    return;
  }
  DoubleMoneyCoin();
  FoodLine(run, LinePitch::Success, "food_eat_confirm1_outcome2");
}

void gainLife() {
  seams::GameEv(ev::GainLife);
  EditLives(true, false, false, 1);
}

// A life when one is missing, else a cafe reroll; the upgraded chip gives both, with two
// rerolls, whatever the lives.
void chip(const FoodRun& run) {
  if (run.upgraded) {
    gainLife();
    AddCafeRerolls(2);
    FoodLine(run, LinePitch::Success, "food_eat_confirm4_upgraded");
    return;
  }
  if (Lives < MaxLives) {
    gainLife();
    FoodLine(run, LinePitch::Success, "food_eat_confirm4");
    return;
  }
  AddCafeRerolls(1);
  FoodLine(run, LinePitch::Success, "food_eat_confirm11");
}

void brokenChip(const FoodRun& run) {
  AddCafeRerolls(run.upgraded ? 2 : 1);
  FoodLine(run, LinePitch::Success, run.upgraded ? "food_eat_confirm11_upgraded" : "food_eat_confirm11");
}

// More jumbles in every aiming phase for the rest of the run.
void starfruit(const FoodRun& run) {
  if (LvlMGMT* l = lvl()) l->JumbleCharges += run.upgraded ? 2 : 1;
  FoodLine(run, LinePitch::Success, "food_eat_confirm15", "\"");
}

// Shop rerolls, paid out when the cafe is left.
void pickleRat(const FoodRun& run) {
  const int n = run.upgraded ? 3 : 1;
  AddPickleRatCharges(n);
  if (run.upgraded)
    FoodLine(run, LinePitch::Success, "food_eat_confirm7_upgraded", n);
  else
    FoodLine(run, LinePitch::Success, "food_eat_confirm7");
}

// Moves odds from common to rare for the rest of the run.
void avocado(const FoodRun& run) {
  LvlMGMT* l = lvl();
  if (!l) return;
  const double step = run.upgraded ? 30 : 10;
  const double comn = std::clamp(l->ComnOdds - step, 0.0, 1000.0);
  const double rare = std::clamp(l->RareOdds + step, 0.0, 1000.0);
  const bool changed = comn != l->ComnOdds || rare != l->RareOdds;
  l->ComnOdds = comn;
  l->RareOdds = rare;
  if (changed)
    FoodLine(run, LinePitch::Success, "food_eat_confirm12_valid");
  else
    FoodLine(run, LinePitch::Refusal, "food_eat_confirm12_invalid");
}

}  // namespace

const std::vector<FoodCaseRow>& CoinFoodRows() {
  static const std::vector<FoodCaseRow> rows = {
      {7, strawberry},   {154, strawberry}, {36, hotDogDog},  {158, hotDogDog}, {38, dave},
      {159, dave},       {136, chip},       {166, chip},       {147, brokenChip}, {170, brokenChip},
      {146, starfruit},  {169, starfruit},  {50, pickleRat},   {162, pickleRat},  {137, avocado},
      {167, avocado},
  };
  return rows;
}

}  // namespace glorp
