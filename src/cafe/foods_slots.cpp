// The foods that work on the items in the slots: tart lard, soup crackers, lentil,
// tri-bagel and moldy sandwich, each with its upgraded form. No food destroys, replaces or
// upgrades an evil item.
#include <string>
#include <vector>

#include "cafe/food_steps.h"
#include "core/game_modes.h"
#include "core/seams.h"
#include "core/shared.h"
#include "fx/board_cues.h"
#include "fx/flash_fx.h"
#include "fx/particles_fx.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "items/item_transform.h"
#include "shop/offer_drag_art.h"
#include "platform/audio.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

namespace {

constexpr int kSquid = 31, kSquidUp = 99;

std::size_t at(double v) { return static_cast<std::size_t>(v); }

bool isBase(const ItemParent& item) { return item.ItemLevel == 0; }

// Blows the item out of its slot with its sound; the caller destroys it.
void giveUp(ItemMGMT& im, ItemParent& item) {
  EmptySlot(im, item);
  FX_ItemExplosion(item, 1);
}

// The leftmost item is given up to upgrade the rightmost. A lone item is given up and
// nothing is upgraded; a rightmost item already upgraded still costs the leftmost.
void tartLard(const FoodRun& run) {
  ItemMGMT& im = run.im;
  ItemParent* L = LeftmostItem(im);
  ItemParent* R = RightmostItem(im);
  if (!L) {
    FoodLine(run, LinePitch::Refusal, "food_eat_confirm3_invalid");
    return;
  }
  if (L == R) {
    if (IsEvil(im, *L)) {
      FoodLine(run, LinePitch::Refusal, "food_eat_confirm3_invalid2");
      return;
    }
    seams::GameEv(ev::UpgradeItem);
    FoodLine(run, LinePitch::Success, "food_eat_confirm3");
    Part_Fireworks(*L, PartAmt(20));
    rt().audio().play(dnd_snd::merge(), 1, false);
    giveUp(im, *L);
    L->destroy();
    return;
  }
  const bool leftGoes = !IsEvil(im, *L);
  if (leftGoes) giveUp(im, *L);
  if (!IsEvil(im, *R)) {
    if (isBase(*R)) {
      FoodLine(run, LinePitch::Success, "food_eat_confirm3");
      UpgradeHeldItem(im, *R);
    } else {
      FoodLine(run, LinePitch::Refusal, "food_eat_confirm3_invalid2");
    }
  } else if (leftGoes) {
    FoodLine(run, LinePitch::Success, "food_eat_confirm3");
  } else {
    FoodLine(run, LinePitch::Refusal, "food_eat_confirm3_invalid2_plural");
  }
  if (leftGoes) L->destroy();
}

// The upgraded tart lard upgrades the two rightmost items and gives none up.
void tartLardUp(const FoodRun& run) {
  ItemMGMT& im = run.im;
  // Searched from slot 7 down: the rightmost, then the next one left of it.
  ItemParent *R2 = nullptr, *R1 = nullptr;
  const std::vector<ItemParent*> held = HeldItems(im);
  for (auto it = held.rbegin(); it != held.rend(); ++it) {
    if (!R2)
      R2 = *it;
    else if (!R1)
      R1 = *it;
  }
  if (!R2) {
    FoodLine(run, LinePitch::Refusal, "food_eat_confirm3_invalid");
    return;
  }
  auto upgradable = [&](const ItemParent* item) { return item && isBase(*item) && !IsEvil(im, *item); };
  if (!R1) {
    if (!upgradable(R2)) {
      FoodLine(run, LinePitch::Refusal, "food_eat_confirm3_invalid2");
      return;
    }
    FoodLine(run, LinePitch::Partial, "food_eat_confirm3_upgraded_single");
    UpgradeHeldItem(im, *R2);
    return;
  }
  int u = 0;
  for (ItemParent* item : {R1, R2})
    if (upgradable(item)) {
      UpgradeHeldItem(im, *item);
      ++u;
    }
  if (u == 0)
    FoodLine(run, LinePitch::Refusal, "food_eat_confirm3_invalid2_plural");
  else if (u == 1)
    FoodLine(run, LinePitch::Partial, "food_eat_confirm3_upgraded_single");
  else
    FoodLine(run, LinePitch::Success, "food_eat_confirm3_upgraded_plural");
}

// The leftmost item is given up and the rightmost becomes a squid, upgraded when it was.
void soupCrackers(const FoodRun& run) {
  ItemMGMT& im = run.im;
  ItemParent* L = LeftmostItem(im);
  ItemParent* R = RightmostItem(im);
  if (!L) {
    FoodLine(run, LinePitch::Refusal, "food_eat_confirm3_invalid");
    return;
  }
  if (L == R) {
    if (IsEvil(im, *L)) {
      FoodLine(run, LinePitch::Refusal, "food_eat_confirm3_invalid2");
      return;
    }
    FoodLine(run, LinePitch::Success, "food_eat_confirm16");
    Part_Fireworks(*L, PartAmt(20));
    giveUp(im, *L);
    L->destroy();
    return;
  }
  if (!IsEvil(im, *L)) {
    giveUp(im, *L);
    L->destroy();
  }
  if (!IsEvil(im, *R)) {
    Part_Fireworks(*R, PartAmt(20));
    MutateItem(*R, 0, isBase(*R) ? kSquid : kSquidUp);
  }
  FoodLine(run, LinePitch::Success, "food_eat_confirm16");
}

// The upgraded crackers put an upgraded squid in the rightmost empty slot.
void soupCrackersUp(const FoodRun& run) {
  ItemMGMT& im = run.im;
  int t = 0;
  for (int s = kItemSlots; s >= 1 && t == 0; --s)
    if (!rt().exists(im.ItemInst[at(s)])) t = s;
  if (t == 0) {
    FoodLine(run, LinePitch::Refusal, "food_eat_confirm16_upgraded_invalid");
    return;
  }
  if (ItemParent* squid = PlaceItem(im, kSquidUp, t))
    Part_Fireworks(*squid, PartAmt(25));
  else
    log("soup crackers: the upgraded squid has no class to stand in slot", t);
  FoodLine(run, LinePitch::Success, "food_eat_confirm16_upgraded");
}

// Every item that is not evil turns into another kind the shops sell; upgraded, only the
// common ones do.
void lentil(const FoodRun& run) {
  ItemMGMT& im = run.im;
  UpdateSeed();
  std::vector<int> pool;
  for (std::size_t k = 0; k < im.InItemPool.size(); ++k)
    if (im.InItemPool[k] == 1 || im.InItemPool[k] == 2 || im.InItemPool[k] == 4) pool.push_back(static_cast<int>(k));
  int turned = 0;
  for (ItemParent* item : HeldItems(im)) {
    if (IsEvil(im, *item)) continue;
    if (run.upgraded && (!im.validKind(item->MyItemID) || im.ItemTier[at(item->MyItemID)] != 0)) continue;
    // Drawn among the other kinds only, each as likely.
    std::vector<int> others;
    for (int k : pool)
      if (k != item->MyItemID) others.push_back(k);
    if (others.empty()) {
      log("lentil: no other kind to turn", im.ItemID[at(item->MyItemID)], "into");
      continue;
    }
    if (MutateItem(*item, 0, rt().rng().choose(others))) ++turned;
  }
  if (run.upgraded && turned == 0)
    FoodLine(run, LinePitch::Refusal, "food_eat_confirm10_invalid");
  else
    FoodLine(run, LinePitch::Success, "food_eat_confirm10");
}

// The rightmost item becomes the last kind bought (its upgraded form, upgraded).
void triBagel(const FoodRun& run) {
  ItemMGMT& im = run.im;
  ItemParent* R = RightmostItem(im);
  int kind = -1;
  if (im.validKind(im.RecentBoughtItem))
    kind = run.upgraded ? static_cast<int>(im.ItemPair[at(im.RecentBoughtItem)]) : static_cast<int>(im.RecentBoughtItem);
  if (!R || IsEvil(im, *R) || !im.validKind(kind)) {
    FoodLine(run, LinePitch::Refusal, "food_eat_confirm3_invalid2");
    return;
  }
  if (ItemParent* made = MutateItem(*R, 0, kind)) Part_Fireworks(*made, PartAmt(25));
  FoodLine(run, LinePitch::Success, "food_eat_confirm19");
}

// The random triggers of the dwarf supervisor's list; "2Popped" stands three times.
const std::vector<std::string>& triggerPool() {
  static const std::vector<std::string> pool = {
      "PegFullPop",   "HighestPop",    "HalfSecond",  "1Second",     "1andHalfSecond", "2Second",
      "3Second",      "4Second",       "FirstPop",    "GlorpDies",   "GlorpBounce5",   "GlorpBounce10",
      "HitWall2",     "HitWall3",      "HitWall5",    "2Popped",     "2Popped",        "2Popped",
      "5Popped",      "10Popped",      "15Popped",    "20Popped",    "30Popped",       "PegHalve2",
      "PegHalve3",    "PegHalve4",     "PegHalve5",   "PegHalve10",  "PegDouble2",     "PegDouble3",
      "PegDouble5",   "S1Trigger3",    "S1Trigger10", "S3Trigger5",  "S4Trigger2",     "S6Trigger4",
  };
  return pool;
}

void setTrigger(ItemMGMT& im, std::size_t k, const std::string& t) {
  im.ItemTrig[k] = t;
  im.ItemTrigText[k] = Text(t);
  im.ItemDesc[k] = im.ItemTrigText[k] + im.ItemDescBase[k];
}

// The held kinds get new random triggers, both forms of each; upgraded, slot 1 is left out.
void moldySandwich(const FoodRun& run) {
  ItemMGMT& im = run.im;
  std::vector<std::size_t> kinds;
  for (int s = run.upgraded ? 2 : 1; s <= kItemSlots; ++s) {
    const auto* item = rt().find<ItemParent>(im.ItemInst[at(s)]);
    if (item && im.validKind(item->MyItemID) && !im.isFood(item->MyItemID)) kinds.push_back(at(item->MyItemID));
  }
  for (std::size_t k : kinds) {
    std::vector<std::string> pool = triggerPool();
    rt().rng().shuffle(pool);
    setTrigger(im, k, pool.front());
    if (im.validKind(im.ItemPair[k])) setTrigger(im, at(im.ItemPair[k]), pool.front());
  }
  rt().forEach<ItemParent>([&im](ItemParent& item) {
    if (im.validKind(item.MyItemID) && !im.isFood(item.MyItemID)) item.EvType = im.ItemTrig[at(item.MyItemID)];
  });
  seams::UpdateDesc(DescKeyTriggers, true);
  FoodLine(run, LinePitch::Success, "food_eat_confirm17");
}

}  // namespace

const std::vector<FoodCaseRow>& SlotFoodRows() {
  static const std::vector<FoodCaseRow> rows = {
      {13, tartLard},  {155, tartLardUp}, {148, soupCrackers},  {171, soupCrackersUp}, {61, lentil},
      {163, lentil},   {179, triBagel},   {180, triBagel},      {81, moldySandwich},   {164, moldySandwich},
  };
  return rows;
}

}  // namespace glorp
