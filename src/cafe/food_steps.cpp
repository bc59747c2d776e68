/*
 * Carries out the shared steps behind the food cases, reaching the item, perk and cafe managers
 * afresh through the world on each call instead of keeping state here. A case usually changes
 * slots, plates or perks first and then answers through the speech bubble, whose sound depends on
 * the bubble being made. Slot searches build on one ordered list of live items, and plate changes
 * on one ordered list of offers. Missing managers or unknown kinds mostly end a step early, so
 * callers must heed null, false, zero or empty results.
 */
#include "cafe/food_steps.h"

#include <algorithm>
#include <string>

#include "board/coins.h"
#include "cafe/cafe.h"
#include "cafe/cafe_mouth.h"
#include "cafe/food_sounds.h"
#include "core/seams.h"
#include "core/shared.h"
#include "fx/board_cues.h"
#include "fx/particles_fx.h"
#include "items/item_art.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "items/item_transform.h"
#include "perks/par_perk.h"
#include "perks/perk_flight.h"
#include "perks/perk_mgmt.h"
#include "platform/audio.h"
#include "platform/rng.h"
#include "platform/world.h"
#include "shop/offer_drag_art.h"

namespace glorp {

namespace {

// Coins and perks leave from the cafe's counter, under the mouth.
constexpr double kCounterX = 940, kCounterY = 563;
constexpr double kPerkFromX = 950, kPerkFromY = 560;

// Slots and kinds are often held as doubles. A negative value has no valid conversion here, so
// range checks must come before the call.
std::size_t at(double v) { return static_cast<std::size_t>(v); }

}  // namespace

double pitchOf(LinePitch p) {
  switch (p) {
    case LinePitch::Success:
      return 1;
    case LinePitch::Partial:
      return 0.9;
    case LinePitch::Refusal:
      // Leaves the switch for the 0.8 below, the lowest of the three pitches.
      break;
  }
  return 0.8;
}

void ShowFoodLine(const FoodRun& run, LinePitch pitch, std::string_view key, const std::string& text) {
  if (!SayAtMouth(text)) {
    log("food", run.kind, "answered", key, "with no cafe mouth to show it");
    return;
  }
  rt().audio().play(run.upgraded ? food_snd::upgradedEffect() : food_snd::effect(), 1, false, 1, pitchOf(pitch));
}

// After a noodle passes true, RecentEatenFood still names the food it replayed, so a second noodle
// replays that same food.
void RecordEaten(ItemMGMT& im, int kind, bool displayOnly) {
  if (!im.validKind(kind)) return;
  im.RecentEatenFoodDisp = im.ItemID[at(kind)];
  im.RecentEatenFoodDispID = kind;
  if (!displayOnly) im.RecentEatenFood = kind;
}

void ScatterCoins(int n) {
  const ItemMGMT* im = rt().first<ItemMGMT>();
  const double depth = im ? im->depth() - 1 : 0;
  Rng& r = rt().rng();
  for (int i = 0; i < n; ++i) {
    // Separate statements fix the order of the two draws; each coin takes two from the shared
    // generator, and n of zero or less takes none.
    const double dx = static_cast<double>(r.irandomRange(-64, 64));
    const double dy = static_cast<double>(r.irandomRange(-64, 64));
    auto* coin = rt().createAtDepth<GhostCoin>(kCounterX + dx, kCounterY + dy, depth);
    if (coin->alive()) coin->GCSpd = 40;
  }
}

void DoubleMoneyCoin() { rt().create<GhostCoinBig>(kCounterX, kCounterY, "Prompts"); }

bool DeliverPerk(int perk) {
  return LaunchPerkFlight(perk, kPerkFromX, kPerkFromY, World::layerDepthOf("UnderCursor")) != nullptr;
}

int NewestPerk() {
  const PerkMGMT* pm = perkMgmt();
  if (!pm) return 0;
  // Walks from the back and skips ids whose perk no longer exists.
  for (auto it = pm->PerkInst.rbegin(); it != pm->PerkInst.rend(); ++it)
    if (const auto* p = rt().find<ParPerk>(*it)) return static_cast<int>(p->MyPerkID);
  return 0;
}

std::string PerkName(int perk) {
  const PerkMGMT* pm = perkMgmt();
  if (!pm || perk < 0 || at(perk) >= pm->PerkID.size()) return {};
  return pm->PerkID[at(perk)];
}

std::vector<ItemParent*> HeldItems(ItemMGMT& im) {
  std::vector<ItemParent*> out;
  // Ascending order matters: the leftmost and rightmost lookups simply take the front and back of
  // this list.
  for (int s = 1; s <= kItemSlots && at(s) < im.ItemInst.size(); ++s)
    if (auto* item = rt().find<ItemParent>(im.ItemInst[at(s)])) out.push_back(item);
  return out;
}

ItemParent* LeftmostItem(ItemMGMT& im) {
  const std::vector<ItemParent*> held = HeldItems(im);
  return held.empty() ? nullptr : held.front();
}

// With a single item held this returns the same pointer as LeftmostItem, which callers compare to
// spot a lone item.
ItemParent* RightmostItem(ItemMGMT& im) {
  const std::vector<ItemParent*> held = HeldItems(im);
  return held.empty() ? nullptr : held.back();
}

bool IsEvil(const ItemMGMT& im, const ItemParent& item) { return im.isEvil(item.MyItemID); }

void EmptySlot(ItemMGMT& im, const ItemParent& item) {
  for (int s = 1; s <= kItemSlots && at(s) < im.ItemInst.size(); ++s) {
    // Matches the instance, not the kind, so a second item of the same kind keeps its slot.
    if (im.ItemInst[at(s)] != item.id()) continue;
    im.Item[at(s)] = -1;
    im.ItemInst[at(s)] = kNone;
  }
}

ItemParent* UpgradeHeldItem(ItemMGMT& im, ItemParent& item) {
  seams::GameEv(ev::UpgradeItem);
  Part_Fireworks(item, PartAmt(20));
  rt().audio().play(dnd_snd::merge(), 1, false);
  if (!im.validKind(item.MyItemID)) return nullptr;
  // ItemPair links the two forms both ways, so an already upgraded item would turn back into its
  // base; callers check the level first. The cues come earlier because the old item must still be
  // there to place them.
  return MutateItem(item, 0, static_cast<int>(im.ItemPair[at(item.MyItemID)]));
}

CafeMGMT* OpenCafe() { return rt().first<CafeMGMT>(); }

std::vector<ItemOfferCellCafe*> CafeOffers() {
  std::vector<ItemOfferCellCafe*> out;
  rt().forEach<ItemOfferCellCafe>([&out](ItemOfferCellCafe& c) { out.push_back(&c); });
  // Sorting a gathered list also lets callers destroy offers while looping, outside the world's
  // own iteration.
  std::stable_sort(out.begin(), out.end(),
                   [](const ItemOfferCellCafe* a, const ItemOfferCellCafe* b) { return a->ItemSlotNum < b->ItemSlotNum; });
  return out;
}

bool RefillEatenPlate(int f) {
  ItemMGMT* im = rt().first<ItemMGMT>();
  CafeMGMT* cafe = OpenCafe();
  // The kind is checked first because the later log lines index the catalogue with it.
  if (!im || !im->validKind(f)) {
    log("cafe refill: kind", f, "is not in the catalogue");
    return false;
  }
  if (!cafe) {
    log("cafe refill: no cafe is open for", im->ItemID[at(f)]);
    return false;
  }
  const int s = static_cast<int>(cafe->RecentlyBoughtSlot);
  double* field = cafe->offerField(s);
  if (!field) {
    log("cafe refill: no plate was eaten from, so", im->ItemID[at(f)], "is not offered");
    return false;
  }
  // A reroll clicked on the frame the mouth freed may have laid a food here already: the
  // plate keeps one offer, the one its field names, or the food shown would not be the
  // food carried off it.
  for (ItemOfferCellCafe* c : CafeOffers())
    if (static_cast<int>(c->ItemSlotNum) == s) c->destroy();
  // Shown two frames later, without the staggered reveal of a fresh roll.
  if (!createCafeCell(s, f, false)) return false;
  *field = f;
  return true;
}

void ChangeOffer(ItemOfferCellCafe& cell, int k) {
  ItemMGMT* im = rt().first<ItemMGMT>();
  if (!im || !im->validKind(k)) return;
  if (CafeMGMT* cafe = OpenCafe())
    if (double* field = cafe->offerField(static_cast<int>(cell.ItemSlotNum))) *field = k;
  // The cell and its plate's field must name the same kind, so both change together.
  cell.OfferHeldItem = k;
  cell.sprite = ItemSprite(im->ItemObj[at(k)], im->ItemTier[at(k)], im->ItemAugment[at(k)]);
  // A catalogue price of 1200 would be offered at 1000.
  cell.IOCPrice = std::clamp(im->ItemPrice[at(k)], 0.0, 1000.0);
  cell.MyDesc = im->ItemDesc[at(k)];
}

void AddCafeRerolls(int n) {
  ItemMGMT* im = rt().first<ItemMGMT>();
  if (!im) return;
  if (auto* btn = rt().first<RerollBtnCafe>()) {
    btn->RerollLimit += n;
    im->RerollInfoCafe = btn->RerollLimit;
    return;
  }
  // No button to show it: the budget it takes at its creation grows instead.
  log("cafe rerolls: no reroll button; the visit's budget grows by", n);
  // A negative value means no budget is set yet: with BaseRerolls 3 and n 2, -1 becomes 5, while a
  // budget of 4 becomes 6.
  im->RerollInfoCafe = (im->RerollInfoCafe < 0 ? im->BaseRerolls : im->RerollInfoCafe) + n;
}

std::vector<int> PoolKinds(const ItemMGMT& im, int pool, int tier) {
  std::vector<int> out;
  // Stops at the shorter of the two tables, so neither is read past its end.
  for (std::size_t k = 0; k < im.InItemPool.size() && k < im.ItemTier.size(); ++k)
    if (im.InItemPool[k] == pool && im.ItemTier[k] == tier) out.push_back(static_cast<int>(k));
  return out;
}

}  // namespace glorp
