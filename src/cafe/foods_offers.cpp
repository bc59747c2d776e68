// The foods that work on the cafe's own plates (the beans refill the one just eaten from,
// the jellies upgrade what is left) and the noodles, which replay the last food eaten.
#include <string>
#include <vector>

#include "cafe/cafe.h"
#include "cafe/food_effects.h"
#include "cafe/food_sounds.h"
#include "cafe/food_steps.h"
#include "core/game_modes.h"
#include "core/shared.h"
#include "fx/flash_fx.h"
#include "fx/floating_number.h"
#include "items/item_mgmt.h"
#include "platform/audio.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

namespace {

constexpr int kNoodle = 1, kNoodleUp = 153;
constexpr int kWhite = 16777215, kBlack = 0;

std::size_t at(double v) { return static_cast<std::size_t>(v); }

bool isBaseKind(const ItemMGMT& im, double k) { return im.validKind(k) && im.ItemLevel[at(k)] == 1; }

// A food of the cafe's tier drawn on the run's seed onto the plate just eaten from: plain
// beans offer what the cafe would (upgraded when upgraded for good), upgraded beans always
// its upgraded form.
void bean(const FoodRun& run, int tier, const char* key) {
  UpdateSeed();
  std::vector<int> list = PoolKinds(run.im, 3, tier);
  if (list.empty()) {
    log("bean: the cafe holds no food of tier", tier, "to offer");
  } else {
    rt().rng().shuffle(list);
    int f = list.front();
    f = static_cast<int>(run.upgraded ? run.im.ItemPair[at(f)] : PermaUpgrCafe(f));
    RefillEatenPlate(f);
  }
  FoodLine(run, LinePitch::Success, key);
}

void kidneyBean(const FoodRun& run) { bean(run, 1, "food_eat_confirm5"); }
void favaBean(const FoodRun& run) { bean(run, 2, "food_eat_confirm13"); }

void markOffer(const ItemOfferCellCafe& cell, bool forGood) {
  if (forGood)
    FX_JellyUpgr(cell, cell.x, cell.y);
  else
    FX_JellyNonUpgr(cell, cell.x, cell.y);
  FlyingNumberOutlined(cell.x, cell.y, kWhite, FlyValue(Text(forGood ? "permanentfoodupgrade" : "foodupgrade")), 3,
                       kBlack, 1, cell.depth() - 2);
}

// The plain jelly upgrades the base foods still offered, for this visit; the upgraded one
// also upgrades every offered food for good, an upgraded offer's base form included.
void jelly(const FoodRun& run) {
  ItemMGMT& im = run.im;
  int counted = 0;
  for (ItemOfferCellCafe* cell : CafeOffers()) {
    const double k = cell->OfferHeldItem;
    // A cafe box on a plate (the box challenge) is no food and has no upgraded form.
    if (!im.isFood(k) || !im.isFood(im.ItemPair[at(k)])) continue;
    const bool base = isBaseKind(im, k);
    if (run.upgraded) {
      const double b = base ? k : im.ItemPair[at(k)];
      if (im.validKind(b) && at(b) < im.PermaUpgrade.size()) im.PermaUpgrade[at(b)] = 1;
      markOffer(*cell, true);
      if (base) ChangeOffer(*cell, static_cast<int>(im.ItemPair[at(k)]));
      ++counted;
    } else if (base) {
      ChangeOffer(*cell, static_cast<int>(im.ItemPair[at(k)]));
      markOffer(*cell, false);
      ++counted;
    }
  }
  if (counted > 0) rt().audio().play(food_snd::jelly(), 1, false);
  if (counted == 0)
    FoodLine(run, LinePitch::Refusal, "food_eat_confirm18_invalid");
  else
    FoodLine(run, LinePitch::Success, run.upgraded ? "food_eat_confirm18_upgraded" : "food_eat_confirm18");
}

// Replays the last food eaten at the noodle's own level, in full; with nothing eaten yet it
// does nothing and says nothing, the price spent.
void noodle(const FoodRun& run) {
  ItemMGMT& im = run.im;
  const double r = im.RecentEatenFood;
  if (r == kNoodle || r == kNoodleUp) {
    // Noodles never record themselves as a food to replay; a saved one would replay forever.
    log("noodle: the last food eaten is a noodle; nothing replayed");
  } else if (im.validKind(r)) {
    const bool base = isBaseKind(im, r);
    const double other = im.ItemPair[at(r)];
    if (run.upgraded)
      UpgrFoodEffect(static_cast<int>(base ? other : r));
    else
      FoodEffect(static_cast<int>(base ? r : other));
  } else if (r != -1) {
    log("noodle: the last food eaten,", r, ", is not in the catalogue; nothing replayed");
  }
  RecordEaten(im, run.kind, true);
}

}  // namespace

const std::vector<FoodCaseRow>& OfferFoodRows() {
  static const std::vector<FoodCaseRow> rows = {
      {46, kidneyBean}, {161, kidneyBean}, {138, favaBean},    {168, favaBean},
      {129, jelly},     {165, jelly},      {kNoodle, noodle},  {kNoodleUp, noodle},
  };
  return rows;
}

}  // namespace glorp
