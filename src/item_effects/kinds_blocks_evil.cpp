// What the T-Block, Flibby Flobbies and the evil items do when they fire. The evil ones
// come as penalties and work against the player: they halve, flatten, break, steal points,
// switch items off and end shots early.
#include <cmath>
#include <vector>

#include "board/ball.h"
#include "board/board_art.h"
#include "board/layout.h"
#include "board/peg.h"
#include "board/pop.h"
#include "core/game.h"
#include "core/item_kinds.h"
#include "core/lvl_mgmt.h"
#include "core/seams.h"
#include "core/summons.h"
#include "fx/board_cues.h"
#include "fx/flash_fx.h"
#include "item_effects/beams.h"
#include "item_effects/effect_steps.h"
#include "item_effects/falling_particles.h"
#include "item_effects/item_sounds.h"
#include "item_effects/kinds_blocks_evil_sounds.h"
#include "item_effects/summons.h"
#include "items/item_engine.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

namespace {

using namespace item_kind;

ItemMGMT* items() { return rt().first<ItemMGMT>(); }

// The slots beside one: only the inner neighbour at either end, else left then right.
std::vector<int> neighbourSlots(int slot) {
  if (slot <= 1) return {2};
  if (slot >= kItemSlots) return {kItemSlots - 1};
  return {slot - 1, slot + 1};
}

// Forces both neighbours with odds that fall with each firing that went ahead in this
// shot: always the first time, (cap - f) in cap after f of them, never from `cap` on. A
// firing that does not go ahead takes itself back off the count, so only real ones lower
// the odds, and a chain of blocks ends.
void tBlock(ItemParent& self, int cap) {
  const int f = static_cast<int>(self.RndFireNum);
  const bool goes = f <= 0 || (f < cap && rt().rng().irandomRange(1, cap) <= cap - f);
  if (!goes) {
    self.RndFireNum -= 1;
    return;
  }
  for (int s : neighbourSlots(static_cast<int>(self.WhatSlot))) ForceSlotAs(self, s, 1, item_snd::block());
}

// Every perk, stack copies included, forces the left neighbour: once, or with `twiceIn`
// odds of 1 in that many, twice (0: always once).
void flibby(ItemParent& self, int twiceIn) {
  const int left = static_cast<int>(self.WhatSlot) - 1;
  if (left < 1 || !ItemInSlot(left)) return;
  std::vector<Id> perks;
  for (Entity* p : seams::OwnedPerkEntities()) perks.push_back(p->id());
  if (perks.empty()) return;
  ItemSound(item_snd::flibby());
  for (Id id : perks) {
    Entity* perk = rt().find(id);
    if (!perk) continue;
    const int times = twiceIn > 0 && rt().rng().irandomRange(1, twiceIn) == 1 ? 2 : 1;
    ForceSlotAs(*perk, left, times);
  }
}

void antimatter(ItemParent& self) {
  if (ParPeg* peg = RandomLivePegByShuffle()) {
    auto* shot = rt().createAtDepth<Antiparticle>(self.x, self.y, self.depth() - 1);
    shot->setSpeed(40);
    shot->setDirection(pointDirection(self.x, self.y, peg->x, peg->y));
  }
  ItemSound(item_snd::antimatter(), 1, {0.5});
}

void bottledTears(ItemParent&) {
  const LvlMGMT* l = lvl();
  if (!l || l->Initial_FirstPegNum == l->Initial_HighPegNum) return;
  for (ParPeg* peg : ShuffledLivePegs(3, false)) {
    const double x = peg->x, y = peg->y;
    SpawnPeg(1, peg, 1);
    if (ParPeg* now = LivePegAt(x, y)) Part_PegSet(*now, 20);
  }
}

// Blows up the neighbours for good, with whatever a temporary transformation hides behind
// them; evil neighbours are spared.
void brokenFigurine(ItemParent& self) {
  ItemMGMT* im = items();
  if (!im) return;
  for (int s : neighbourSlots(static_cast<int>(self.WhatSlot))) {
    ItemParent* victim = ItemInSlot(s);
    if (!victim || im->isEvil(victim->MyItemID)) continue;
    const auto i = static_cast<std::size_t>(s);
    FX_ItemExplosion(*victim, 1);
    im->Item[i] = -1;
    im->ItemInst[i] = kNone;
    if (i < im->TempMutate.size() && im->TempMutate[i] != kNone) {
      if (Entity* hidden = rt().findAny(im->TempMutate[i]); hidden && hidden->alive()) {
        if (auto* h = hidden->as<ItemParent>()) h->HiddenByMutate = false;
        rt().activate(hidden);
        hidden->destroy();
      }
      im->TempMutate[i] = kNone;
    }
    victim->destroy();
  }
}

// Ends the shot at once when its score stands at twice the goal or more.
void dollHead(ItemParent& self) {
  const LvlMGMT* l = lvl();
  // A goal of 0 would make every score "twice the goal": nothing fires then.
  if (!l || Goal <= 0 || !rt().exists<ParGlorp>() || std::floor(l->PotentialNum / Goal) < 2) return;
  ItemSound(item_snd::doll());
  ItemSound(board_snd::deathLaser());
  rt().createAtDepth<GlorpDeathLaser>(self.x, self.y, self.depth() - 1);
}

void homunculus(ItemParent& self, double share) {
  const LvlMGMT* l = lvl();
  if (l) seams::AddNumber(-share * l->PotentialNum, self.id(), "");
}

void rodentBones(ItemParent& self) {
  for (int s = 1; s <= kItemSlots; ++s) {
    if (s == static_cast<int>(self.WhatSlot)) continue;
    if (ItemParent* item = ItemInSlot(s); item && !item->DisableItem) {
      DisableItem(item->id(), s);
      return;
    }
  }
}

void hairyFingore(ItemParent&) {
  const LvlMGMT* l = lvl();
  if (!l) return;
  const int n = static_cast<int>(l->Initial_FirstPegGCell);
  if (n < 1 || n > 21 || static_cast<std::size_t>(n) >= l->GridInst.size()) return;
  if (const auto* cell = rt().find<GridCell>(l->GridInst[static_cast<std::size_t>(n)]))
    rt().create<HairyFingoreProj>(cell->x, 441, "Prompts");
}

const EffectRows kRows{
    {1, kTBlock, [](ItemParent& self) { tBlock(self, 5); }},
    {2, kTBlockUp, [](ItemParent& self) { tBlock(self, 10); }},
    {1, kFlibbyFlobbies, [](ItemParent& self) { flibby(self, 0); }},
    {2, kFlibbyFlobbiesUp, [](ItemParent& self) { flibby(self, 4); }},
    {1, kAntimatter, antimatter},
    {1, kBottledTears, bottledTears},
    {1, kBrokenFigurine, brokenFigurine},
    {1, kDollHead, dollHead},
    {1, kHomunculus, [](ItemParent& self) { homunculus(self, 0.5); }},
    {1, kRodentBones, rodentBones},
    {1, kPsychicSpider, [](ItemParent& self) { SummonEntity(19, &self); }},
    {1, kHairyFingore, hairyFingore},
    {1, kHomunculusAlpha, [](ItemParent& self) { homunculus(self, 0.75); }},
};

}  // namespace

}  // namespace glorp
