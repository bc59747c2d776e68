// The mystery-box perk: at each launch it fills an empty first slot with a drawn item for
// the length of the shot and fires it three times; a second box that finds the item made
// fires it three times more.
#include <vector>

#include "core/game.h"
#include "core/game_modes.h"
#include "core/lvl_mgmt.h"
#include "fx/particles_fx.h"
#include "items/item_art.h"
#include "items/item_cues.h"
#include "items/item_engine.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "perks/par_perk.h"
#include "platform/gfx.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

namespace {

// Base-level kinds the box may draw from, in the order the draw indexes them.
std::vector<int> startPool() {
  std::vector<int> pool = {0,  2,  3,  4,  5,  9,  8,  10, 11, 12, 14, 16, 17, 20, 21, 22,
                           23, 24, 28, 29, 30, 32, 33, 37, 40, 41, 52, 59, 35, 55, 65};
  // The challenge that takes kind 5 from the shops gives the box kind 25 in its place.
  if (modifierInForce(RunModifier::CH7))
    for (int& k : pool)
      if (k == 5) k = 25;
  return pool;
}

bool chargeBarAt(double x, double y) {
  for (Entity* bar : rt().all(ItemChargeBar::classInfo()))
    if (bar->x == x && bar->y == y) return true;
  return false;
}

// Places the drawn kind in slot 1 for this shot; nullptr when no kind of the pool is
// pooled now (a draw would never end).
ItemParent* makeItem(ParPerk& perk, const std::vector<double>& pool) {
  ItemMGMT* im = rt().first<ItemMGMT>();
  LvlMGMT* l = lvl();
  if (!im || !l) return nullptr;
  std::vector<int> pooled;
  for (double k : pool)
    if (im->validKind(k) && im->InItemPool[static_cast<std::size_t>(k)] != 0) pooled.push_back(static_cast<int>(k));
  if (pooled.empty()) return nullptr;
  const int kind = rt().rng().choose(pooled);
  ItemParent* item = PlaceItem(*im, kind, 1);
  if (!item) return nullptr;
  item->ItemTemporary = true;
  l->MysteryBoxInstID = item->id();
  item->MyDesc = im->ItemDesc[static_cast<std::size_t>(kind)];
  // The launch gave the other timed items their bars before this one arrived.
  const double x = im->ItemX[1], y = im->ItemY[1];
  if (const int frames = ChargeTimeFor(item->EvType);
      frames > 0 && GameMode == 1 && !item->DisableItem && !chargeBarAt(x, y))
    ItemChargeBar::make(*item, x, y, frames);
  rt().audio().play(item_snd::spawn(), 1, false, 1, 1.5);
  Part_ColFireworks(perk, PartAmt(25), rgb(255, 230, 90));
  return item;
}

}  // namespace

namespace {

// Its pool is fixed when it is made: a modifier arriving later does not change it.
void fixPool(ParPerk& perk) {
  perk.MystBoxPool.clear();
  for (int k : startPool()) perk.MystBoxPool.push_back(k);
}

bool mysteryBox(ParPerk& perk) {
  LvlMGMT* l = lvl();
  if (!l) return true;
  if (l->MysteryBoxInstID == kNone) {
    if (!perk_fx::slotItem(1) && makeItem(perk, perk.MystBoxPool)) perk_fx::force(perk, 1, 3);
  } else if (Entity* made = rt().find(l->MysteryBoxInstID); made && made->isA<ItemParent>()) {
    perk_fx::force(perk, static_cast<int>(made->as<ItemParent>()->WhatSlot), 3);
  }
  return true;
}

PerkClassData gBox[] = {{perk_kind::kMysteryBox, {}, mysteryBox, fixPool}};

[[maybe_unused]] const bool kRegistered = RegisterPerkClasses(gBox, std::size(gBox));

}  // namespace

}  // namespace glorp
