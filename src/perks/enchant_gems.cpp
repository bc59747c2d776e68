// What each gem and rock does when it fires. Every effect reads the run as it stands at the
// firing, not at the hit; changes to the whole board visit the pegs live at that moment, so
// the temporary pegs a change makes are not changed again.
#include "perks/enchant_gems.h"

#include <algorithm>

#include "board/ball.h"
#include "board/board_art.h"
#include "board/coins.h"
#include "board/ladder.h"
#include "board/peg.h"
#include "board/pop.h"
#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "core/seams.h"
#include "fx/board_cues.h"
#include "fx/particles_fx.h"
#include "item_effects/summons.h"
#include "items/item_engine.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "perks/enchant_art.h"
#include "perks/par_perk.h"
#include "perks/perk_mgmt.h"
#include "platform/audio.h"
#include "platform/gfx.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

GLORP_REGISTER(Enchant_Dwarf_Ruby)
GLORP_REGISTER(Enchant_Dwarf_Garnet)
GLORP_REGISTER(Enchant_Dwarf_Sapphire)
GLORP_REGISTER(Enchant_Dwarf_Emerald)
GLORP_REGISTER(Enchant_Dwarf_Amethyst)
GLORP_REGISTER(Enchant_Dwarf_Topaz)
GLORP_REGISTER(Enchant_Dwarf_Opal)
GLORP_REGISTER(Enchant_Dwarf_Aventurine)
GLORP_REGISTER(Enchant_Dwarf_Diamond)
GLORP_REGISTER(Enchant_Dwarf_GoldenDiamond)
GLORP_REGISTER(Enchant_Dwarf_Malachite)
GLORP_REGISTER(Enchant_Dwarf_Tourmaline)
GLORP_REGISTER(Enchant_Dwarf_Peridot)
GLORP_REGISTER(Enchant_Dwarf_Amber)
GLORP_REGISTER(Enchant_Dwarf_Coal)
GLORP_REGISTER(Enchant_Dwarf_Slate)
GLORP_REGISTER(Enchant_Dwarf_FoolsGold)
GLORP_REGISTER(Enchant_Dwarf_Sulfur)
GLORP_REGISTER(Enchant_Dwarf_Sandstone)

#define GLORP_GEM_SPENT(Name) \
  SpriteId Enchant_Dwarf_##Name::spentLook() const { return ench_spr::spent(kKind); }
GLORP_GEM_SPENT(Ruby)
GLORP_GEM_SPENT(Garnet)
GLORP_GEM_SPENT(Sapphire)
GLORP_GEM_SPENT(Emerald)
GLORP_GEM_SPENT(Amethyst)
GLORP_GEM_SPENT(Topaz)
GLORP_GEM_SPENT(Opal)
GLORP_GEM_SPENT(Aventurine)
GLORP_GEM_SPENT(Diamond)
GLORP_GEM_SPENT(GoldenDiamond)
GLORP_GEM_SPENT(Malachite)
GLORP_GEM_SPENT(Tourmaline)
GLORP_GEM_SPENT(Peridot)
GLORP_GEM_SPENT(Amber)
GLORP_GEM_SPENT(Coal)
GLORP_GEM_SPENT(Slate)
GLORP_GEM_SPENT(FoolsGold)
GLORP_GEM_SPENT(Sulfur)
GLORP_GEM_SPENT(Sandstone)
#undef GLORP_GEM_SPENT

namespace {

// Item slots count from 1, so the loops over them run from 1 to kSlots inclusive.
constexpr int kSlots = 7;

// With ItemSfx at 0 a firing is silent; its particles are drawn by burst and still show.
void cueSound(SoundId s, double pitch = 1) {
  if (ItemSfx != 0) rt().audio().play(s, 2, false, 0.8, pitch);
}

void burst(const Entity& at, int count, int r, int g, int b) { Part_ColFireworks(at, PartAmt(count), rgb(r, g, b)); }

// Without a level manager this is 0, so the effects built on it hand AddNumber 0 instead of
// reading a null pointer.
double potential() {
  const LvlMGMT* l = lvl();
  return l ? l->PotentialNum : 0;
}

// The pegs not dead in this shot, the gem's own included, as they stand now.
std::vector<Id> livePegs() {
  // Ids are kept rather than pointers, because the change made to one peg may remove another that
  // is still waiting in the list.
  std::vector<Id> out;
  for (Entity* e : rt().all(ParPeg::classInfo()))
    if (e->alive() && !static_cast<ParPeg*>(e)->PegDead) out.push_back(e->id());
  return out;
}

// Applies the change once to each peg of the snapshot still standing.
template <class F>
void eachLive(const std::vector<Id>& pegs, F&& change) {
  // Each id is looked up again just before its turn, so a peg destroyed or killed by an earlier
  // change in the same sweep is passed over. Pegs made during the sweep are not in the list at
  // all.
  for (Id id : pegs) {
    auto* p = rt().find<ParPeg>(id);
    if (p && p->alive() && !p->PegDead) change(p);
  }
}

// Null for a slot below 1, past the end of ItemInst, or whose id no longer finds an item. Callers
// test the result before they trigger or disable the slot.
ItemParent* itemIn(int slot) {
  ItemMGMT* im = rt().first<ItemMGMT>();
  if (!im || slot < 1 || slot >= static_cast<int>(im->ItemInst.size())) return nullptr;
  return rt().find<ItemParent>(im->ItemInst[static_cast<std::size_t>(slot)]);
}

// Coins flying from the gem to the counter, each dropped a few pixels off it.
void coinsFrom(const Entity& gem, int coins) {
  // Each axis gets 0 to 12 pixels with a random sign, so a coin starts at most 12 pixels away
  // either way. A count of zero makes no coins, and the depth one lower draws them above the gem.
  Rng& r = rt().rng();
  for (int i = 0; i < coins; ++i) {
    const double dx = static_cast<double>(r.irandomRange(0, 12)) * (r.oneIn(2) ? -1 : 1);
    const double dy = static_cast<double>(r.irandomRange(0, 12)) * (r.oneIn(2) ? -1 : 1);
    rt().createAtDepth<GhostCoin>(gem.x + dx, gem.y + dy, gem.depth() - 1);
  }
}

}  // namespace

int GarnetCoins(double money, double maxMoney) {
  // The order of the limits matters: the purse caps the half first, then the floor of one applies,
  // so an empty purse still pays a coin. With room in the purse, 25 gives 12.5 and pays 12, while
  // 27 gives 13.5 and pays 14; with a purse of 10 both pay 10.
  const double half = roundHalfEven(std::max(0.0, money) / 2);
  return static_cast<int>(std::max(1.0, std::min(half, maxMoney)));
}

// ---- gems ----

void Enchant_Dwarf_Ruby::effect(bool) {
  // A fraction in CurrentRnd is cut off, and a negative value counts as no coins.
  coinsFrom(*this, static_cast<int>(std::max(0.0, CurrentRnd)));
  cueSound(board_snd::coin(), 1.1);
  burst(*this, 25, 255, 0, 0);
}

void Enchant_Dwarf_Garnet::effect(bool) {
  const LvlMGMT* l = lvl();
  // With no level manager the money itself stands in as the cap, which half of it does not exceed.
  coinsFrom(*this, GarnetCoins(Money, l ? l->MaxMoney : Money));
  cueSound(ench_snd::garnet());
  burst(*this, 25, 204, 0, 102);
}

void Enchant_Dwarf_Sapphire::effect(bool) {
  // The balls of this moment only: the twins made here are not twinned again.
  std::vector<Id> balls;
  for (Entity* e : rt().all(ParGlorp::classInfo()))
    if (e->alive()) balls.push_back(e->id());
  // The ball is looked up again by id, since making an earlier twin may have removed it.
  for (Id id : balls) {
    Entity* ball = rt().find(id);
    if (!ball) continue;
    // The twin starts exactly on its ball and is told apart by its push: a random whole degree at
    // speed 15. It may already be gone after its creation, so that is checked before the push.
    auto* twin = rt().createAtDepth<GlorpDupe>(ball->x, ball->y, ball->depth());
    if (twin->alive()) twin->addMotion(static_cast<double>(rt().rng().irandomRange(0, 359)), 15);
  }
  burst(*this, 25, 0, 0, 255);
}

void Enchant_Dwarf_Emerald::effect(bool) {
  std::vector<Id> pegs = livePegs();
  // Shuffling before the cut draws different pegs at random: four out of 30, or all three when
  // only three are live.
  rt().rng().shuffle(pegs);
  if (pegs.size() > 4) pegs.resize(4);
  eachLive(pegs, [](ParPeg* p) { DoublePeg(p); });
  burst(*this, 25, 102, 255, 153);
}

void Enchant_Dwarf_Amethyst::effect(bool) {
  // The perks are gathered before the first token is pushed, so whatever a token does to PerkInst
  // cannot disturb the walk. Ids that find no perk are left out.
  PerkMGMT* pm = perkMgmt();
  std::vector<ParPerk*> perks;
  if (pm)
    for (Id id : pm->PerkInst)
      if (Entity* e = rt().find(id))
        if (auto* p = e->as<ParPerk>()) perks.push_back(p);
  if (!perks.empty()) {
    for (ParPerk* p : perks) PushPerkToken(*p, 1);
  } else {
    // Only without a single standing perk do the items get the trigger instead, once for each
    // filled slot.
    for (int s = 1; s <= kSlots; ++s)
      if (itemIn(s)) ForceTrigger(*this, s, 1);
  }
  burst(*this, 25, 204, 51, 255);
}

void Enchant_Dwarf_Topaz::effect(bool) {
  // Two summons for each of these 13 kinds make 26 in all; kinds 2, 13 and 14 are not in the list.
  static constexpr int kKinds[] = {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 16};
  for (int k : kKinds) {
    SummonEntity(k, this);
    SummonEntity(k, this);
  }
  cueSound(ench_snd::topaz());
  burst(*this, 25, 255, 136, 77);
}

void Enchant_Dwarf_Opal::effect(bool) {
  eachLive(livePegs(), [](ParPeg* p) { DoubleDoublePeg(p); });
  // The potential is read after the pegs have changed, so the half is taken from whatever it is by
  // then: at 1000 this adds -500.
  seams::AddNumber(-potential() / 2, id(), "");
  burst(*this, 7, 204, 230, 255);
  burst(*this, 7, 255, 204, 204);
  burst(*this, 7, 230, 255, 230);
  burst(*this, 7, 255, 242, 230);
}

void Enchant_Dwarf_Aventurine::effect(bool) {
  const ItemMGMT* im = rt().first<ItemMGMT>();
  // Slots are collected, not items, because ForceTrigger takes a slot. validKind is asked before
  // the item's kind is used as an index into GeneralEffect. If no summoner is held, the gem only
  // sparkles.
  std::vector<int> summoners;
  for (int s = 1; s <= kSlots && im; ++s)
    if (const ItemParent* it = itemIn(s); it && im->validKind(it->MyItemID) &&
                                          im->GeneralEffect[static_cast<std::size_t>(it->MyItemID)] == "summoner")
      summoners.push_back(s);
  if (!summoners.empty()) ForceTrigger(*this, rt().rng().choose(summoners), 50);
  burst(*this, 25, 0, 128, 128);
}

void Enchant_Dwarf_Diamond::effect(bool) {
  if (itemIn(4)) ForceTrigger(*this, 4, 20);
  burst(*this, 25, 0, 255, 255);
}

void Enchant_Dwarf_GoldenDiamond::effect(bool) {
  // Each slot is checked right before its own triggers, so an item that an earlier slot's effect
  // removed or added is taken as it stands then.
  for (int s = 1; s <= kSlots; ++s)
    if (itemIn(s)) ForceTrigger(*this, s, 20);
  burst(*this, 15, 255, 255, 128);
  burst(*this, 15, 0, 255, 255);
}

void Enchant_Dwarf_Malachite::effect(bool) {
  LvlMGMT* l = lvl();
  if (l) {
    // The highest other peg by cell, ties to the lowest cell; a dead one still wins the search.
    const Entity* mine = pegHere();
    ParPeg* best = nullptr;
    // Cells count from 1, so a grid vector of 22 entries covers cells 1 to 21. A shorter vector
    // shortens the search, and an empty one gives -1 and no search.
    const int cells = std::min({21, static_cast<int>(l->GridX.size()) - 1, static_cast<int>(l->GridY.size()) - 1});
    for (int n = 1; n <= cells; ++n) {
      const double cx = l->GridX[static_cast<std::size_t>(n)], cy = l->GridY[static_cast<std::size_t>(n)];
      if (cx == x && cy == y) continue;
      auto* p = static_cast<ParPeg*>(rt().instanceAt(ParPeg::classInfo(), cx, cy));
      if (!p || p == mine) continue;
      // The strict comparison keeps the first peg found among equals, which is the one in the
      // lowest cell.
      if (!best || p->PegNum > best->PegNum) best = p;
    }
    // If the winner is dead the gem does nothing to the board; it does not fall back to the next
    // highest peg.
    if (best && best->alive() && !best->PegDead) {
      // The counters step once for each of the four doublings, even when the peg has fewer rungs
      // left or is already at the top.
      for (int i = 0; i < 4; ++i) StepDoubleCounters(*l);
      const int rung = static_cast<int>(best->MyPegID);
      if (rung < kTopPegId) {
        // The climb stops at the top rung: a peg two rungs below it rises by two, and
        // CounterPegsDub then grows by 2, not 4.
        const int to = std::min(rung + 4, kTopPegId);
        Part_PegDouble(*best, PartAmt(24));
        // The enchantment gains one life for the whole climb, however many rungs it covers. This
        // is done before SpawnPeg, while the peg still leads to its enchantment.
        if (auto* ench = rt().find<ParEnchantRecord>(best->MyEnchInst)) ench->EnchLife += 1;
        l->CounterPegsDub += to - rung;
        SpawnPeg(1, best, to);
      } else {
        // A peg already at the top is not spawned anew; it shows the top effect and counts as one
        // doubled peg.
        Part_PegMax(*best, PartAmt(24));
        l->CounterPegsDub += 1;
      }
    }
  }
  burst(*this, 25, 0, 179, 0);
}

void Enchant_Dwarf_Tourmaline::effect(bool) {
  // The same change to the pegs as the Opal's, but no potential is taken for it.
  eachLive(livePegs(), [](ParPeg* p) { DoubleDoublePeg(p); });
  burst(*this, 15, 0, 153, 0);
  burst(*this, 15, 230, 0, 115);
}

void Enchant_Dwarf_Peridot::effect(bool) {
  // All hundred summons are made within this one firing, not spread over later frames.
  for (int i = 0; i < 100; ++i) SummonEntity(9, this);
  burst(*this, 25, 179, 255, 26);
}

void Enchant_Dwarf_Amber::effect(bool) {
  // With a potential of 100 this hands AddNumber 300, on top of what is there.
  seams::AddNumber(3 * potential(), id(), "");
  FX_MultiplyScore(*this);
  burst(*this, 25, 255, 160, 64);
}

// ---- rocks ----

void Enchant_Dwarf_Coal::effect(bool) {
  // Adding the negative of the whole potential cancels it: 100 is met with -100.
  seams::AddNumber(-potential(), id(), "");
  burst(*this, 25, 0, 0, 0);
}

void Enchant_Dwarf_Slate::effect(bool) {
  ItemMGMT* im = rt().first<ItemMGMT>();
  // Empty slots among the three are skipped, and without an item manager nothing is disabled.
  for (int s : {3, 4, 5})
    if (ItemParent* it = itemIn(s); it && im) DisableItem(it->id(), s);
  burst(*this, 25, 64, 64, 64);
}

void Enchant_Dwarf_FoolsGold::effect(bool) {
  const LvlMGMT* l = lvl();
  const double cap = l ? l->MaxMoney : Money;
  // The 20 comes off first, then the purse's cap and the floor of zero apply: 50 becomes 30, and
  // 12 becomes 0 rather than -8.
  Money = std::max(0.0, std::min(Money - 20, cap));
  cueSound(ench_snd::foolsGold());
  burst(*this, 25, 153, 153, 0);
}

void Enchant_Dwarf_Sulfur::effect(bool) {
  std::vector<Id> pegs = livePegs();
  rt().rng().shuffle(pegs);
  // Cut after the shuffle as for the Emerald, so up to three different pegs are hit.
  if (pegs.size() > 3) pegs.resize(3);
  eachLive(pegs, [](ParPeg* p) {
    // A first-hit kind on a peg worth 1 fires through its copy, since the peg dies at the hit.
    if (auto* ench = rt().find<ParEnchantRecord>(p->MyEnchInst)) ench->EnchBaseLife = 1;
    // The particles are placed before SpawnPeg, while the peg they are drawn at still stands.
    Part_PegSet(*p, PartAmt(20));
    SpawnPeg(1, p, 1);
  });
  burst(*this, 15, 255, 255, 204);
  burst(*this, 15, 255, 255, 26);
}

void Enchant_Dwarf_Sandstone::effect(bool) {
  // The rock's own peg is halved with the others if it is not dead by now.
  eachLive(livePegs(), [](ParPeg* p) { HalvePeg(p); });
  burst(*this, 15, 255, 160, 64);
  burst(*this, 7, 255, 204, 0);
  burst(*this, 7, 204, 102, 0);
}

}  // namespace glorp
