// The hostile kinds the boss events lay: armour, minus points, husks, and last pops that
// kill the balls, switch an item off or sell one. The bedrock's armour, the negative score
// and the husk's death are the peg's own business; these classes mostly count.
#include <climits>
#include <cmath>

#include "board/ball.h"
#include "board/board_art.h"
#include "board/coins.h"
#include "board/layout.h"
#include "board/peg.h"
#include "board/pop.h"
#include "core/game.h"
#include "core/game_modes.h"
#include "core/localisation.h"
#include "fx/board_cues.h"
#include "fx/particles_fx.h"
#include "items/game_events.h"
#include "items/item_engine.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "perks/enchant_art.h"
#include "perks/enchant_kinds.h"
#include "platform/audio.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

// effect() is called from ParEnchant::onTimer when kFire or kFireTemp comes due. TriggerEnchant
// queues just temporary copies for the kTrigLastPop kinds, so Spikey, Circuit and Burglar work
// from a copy that is destroyed right after its effect.
GLORP_REGISTER(Enchant_Bedrock)
GLORP_REGISTER(Enchant_Negative)
GLORP_REGISTER(Enchant_Electron)
GLORP_REGISTER(Enchant_Husk)
GLORP_REGISTER(Enchant_Nucleus)
GLORP_REGISTER(Enchant_Spikey)
GLORP_REGISTER(Enchant_Circuit)
GLORP_REGISTER(Enchant_SnowGlobe)
GLORP_REGISTER(Enchant_Burglar)

void Enchant_Bedrock::effect(bool) {}
// The base counts and logs a firing before this empty body runs, and for these three kTrigLastPop
// kinds that count lands on the temporary copy.
void Enchant_Electron::effect(bool) {}
void Enchant_Husk::effect(bool) {}
void Enchant_Nucleus::effect(bool) {}

// ---- 5: pops score minus ----

void Enchant_Negative::effect(bool) { Part_ColFireworks(*this, PartAmt(20), 255); }

// Replaces the base version, so the shared clock frame is not copied here. The number's frame is
// saved and written back so that the sprite swap cannot change which number shows.
void Enchant_Negative::everyFrame() {
  if (Entity* num = rt().instanceAt(PegNumber::classInfo(), x, y)) {
    const double frame = num->imageIndex;
    num->sprite = board_spr::pegNumberNeg();
    num->imageIndex = frame;
  }
}

// ---- 12: every ball dies ----

void Enchant_Spikey::effect(bool) {
  for (Entity* e : rt().all(ParGlorp::classInfo())) {
    if (!e->alive()) continue;
    // One squeal covers all the balls, because a sound still playing is not started again.
    if (ItemSfx != 0 && !rt().audio().isPlaying(ench_snd::ouch())) rt().audio().play(ench_snd::ouch(), 2, false);
    // Set before destroy(), so the mark is already there for whatever the destruction runs.
    static_cast<ParGlorp*>(e)->ForceKillGlorp = 1;
    Part_SunExplode(*e, PartAmt(20));
    e->destroy();
  }
}

// ---- 13: one item of slots 1 to 6 switched off ----

void Enchant_Circuit::effect(bool) {
  ItemMGMT* im = rt().first<ItemMGMT>();
  if (!im) return;
  std::vector<int> slots;
  for (int s = 1; s <= 6 && s < static_cast<int>(im->ItemInst.size()); ++s) {
    auto* item = rt().find<ItemParent>(im->ItemInst[static_cast<std::size_t>(s)]);
    // Items already off are no candidates, so a further firing hits another item or, with none
    // left, does nothing.
    if (item && !item->DisableItem) slots.push_back(s);
  }
  if (slots.empty()) return;
  rt().rng().shuffle(slots);
  DisableItem(im->ItemInst[static_cast<std::size_t>(slots.front())], slots.front());
}

// ---- 18: every other live peg copies this one's rung for the shot ----

void Enchant_SnowGlobe::effect(bool) {
  if (auto* mine = static_cast<ParPeg*>(pegHere())) {
    const double target = mine->MyPegID;
    // Ids are gathered before the first SpawnPeg, so the walk does not depend on pegs being
    // replaced under it. With this peg on rung 3, pegs on 3 are left out and the others are
    // spawned as 3.
    std::vector<Id> others;
    for (Entity* e : rt().all(ParPeg::classInfo())) {
      auto* p = static_cast<ParPeg*>(e);
      if (p->alive() && p != mine && !p->PegDead && p->MyPegID != target) others.push_back(p->id());
    }
    for (Id id : others) {
      auto* p = rt().find<ParPeg>(id);
      if (!p) continue;
      Part_PegCopy(*p, PartAmt(20), true);
      SpawnPeg(1, p, static_cast<int>(target));
    }
  }
  Part_ColFireworks(*this, PartAmt(20), 16777215);
}

// ---- 19: the item in slot 2 is sold ----

int BurglarCoins(int kind) {
  const ItemMGMT* im = rt().first<ItemMGMT>();
  if (!im || kind < 0) return 3;
  const auto k = static_cast<std::size_t>(kind);
  // A kind beyond the tables counts as tier 0 with no offset.
  const double tier = k < im->ItemTier.size() ? im->ItemTier[k] : 0;
  const double offset = k < im->OffsetPrice.size() ? im->OffsetPrice[k] : 0;
  const double price = (tier == 0 ? im->PriceCOMN : im->PriceRARE) + offset;
  // Rounding comes before doubling: a price of 5 gives 2.5, rounded to the even 2, then 4 for
  // level 2, while at other levels the 2 is raised to the minimum of 3.
  double coins = roundHalfEven(price / 2);
  if (k < im->ItemLevel.size() && im->ItemLevel[k] == 2) coins *= 2;
  return clampToInt(coins, 3, INT_MAX);
}

void Enchant_Burglar::effect(bool) {
  ItemMGMT* im = rt().first<ItemMGMT>();
  if (!im || im->ItemInst.size() <= 2) return;
  auto* item = rt().find<ItemParent>(im->ItemInst[2]);
  if (!item) return;
  const int kind = static_cast<int>(item->MyItemID);
  // An evil item stays in its slot, and no coins are paid for it.
  if (im->isEvil(kind)) return;
  // SV9 withholds just the coins; the sale below still goes through.
  if (!modifierInForce(RunModifier::SV9)) {
    const int coins = BurglarCoins(kind);
    for (int i = 0; i < coins; ++i) {
      const double cx = item->x + static_cast<double>(rt().rng().irandomRange(-64, 64));
      const double cy = item->y + static_cast<double>(rt().rng().irandomRange(-64, 64));
      auto* coin = rt().createAtDepth<GhostCoin>(cx, cy, im->depth() - 1);
      if (!coin->alive()) continue;
      coin->GCSpd = 40;
      coin->PlaySound = 1;
    }
  }
  GameEv(ev::SellItem);
  im->LastSold = item->id();
  // An item listening for its own sale must live on to handle it, so it is hidden and its fire
  // timer set; others are destroyed at once. The slot is emptied in both cases.
  if (item->listensTo(ev::SellMe)) {
    item->visible = false;
    item->ItemQueue.push_back(1);
    item->setTimer(ItemParent::kFire, 1);
  } else {
    item->destroy();
  }
  im->SelectItem = kNone;
  im->SelectSlot = -1;
  im->Item[2] = -1;
  im->ItemInst[2] = kNone;
  // The slot may also hold a hidden instance under TempMutate. It is activated before being
  // destroyed, and its entry cleared so that slot 2 keeps no stale id.
  if (im->TempMutate.size() > 2 && im->TempMutate[2] != kNone) {
    if (Entity* hidden = rt().findAny(im->TempMutate[2])) {
      hidden->activate();
      hidden->destroy();
    }
    im->TempMutate[2] = kNone;
  }
}

}  // namespace glorp
