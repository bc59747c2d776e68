#include "modes/challenges.h"

#include <algorithm>

#include "core/item_mgmt.h"
#include "core/lvl_mgmt.h"
#include "modes/pool_edits.h"
#include "perks/perk_mgmt.h"

namespace glorp {

GLORP_REGISTER_ABSTRACT(ChManagerPar)
GLORP_REGISTER(CH0Manager)
GLORP_REGISTER(CH1Manager)
GLORP_REGISTER(CH2Manager)
GLORP_REGISTER(CH3Manager)
GLORP_REGISTER(CH5Manager)
GLORP_REGISTER(CH8Manager)
GLORP_REGISTER(CH10_1Manager)
GLORP_REGISTER(CH10_2Manager)
GLORP_REGISTER(CH10_3Manager)
GLORP_REGISTER(CH10_4Manager)
GLORP_REGISTER(CH10_5Manager)

namespace {

using perk_kind::kPenny, perk_kind::kMysteryBox;

}  // namespace

void CH0Manager::onCreate() { takeOutOfCafePool({129}); }

void CH1Manager::onCreate() { takeOutOfPools({50, 136, 146}); }

void CH1Manager::reflect(FieldVisitor& v) { v.field("FreeJumble", FreeJumble); }

void CH2Manager::onCreate() {
  if (LvlMGMT* l = lvl()) l->MaxMoney = 10;
  if (ItemMGMTRecord* im = itemCatalogue())
    for (double& price : im->ItemPrice) price = std::min(price, 10.0);
  if (PerkMGMT* pm = perkMgmt()) pm->leavePool(kPenny);
}

void CH3Manager::onCreate() {
  setItemOdds(1000, 0, 0);
  if (ItemMGMTRecord* im = itemCatalogue())
    for (std::size_t k = 0; k < im->ItemTier.size() && k < im->InItemPool.size(); ++k)
      if (im->ItemTier[k] == 1 || im->ItemTier[k] == 2) im->InItemPool[k] = 0;
  takeOutOfCafePool({46, 137, 138, 148});
  if (LvlMGMT* l = lvl()) {
    l->PerkComnOdds = 1000;
    l->PerkRareOdds = 0;
    l->PerkUltraRareOdds = 0;
  }
  if (PerkMGMT* pm = perkMgmt()) {
    pm->leavePoolOfTier(1);
    pm->leavePoolOfTier(2);
  }
}

void CH5Manager::onCreate() {
  takeOutOfCafePool({136});
  putInPool({147}, 3);
}

void CH5Manager::reflect(FieldVisitor& v) { v.field("UpOneLife", UpOneLife); }

void CH8Manager::onCreate() { takeOutOfPools({54}); }

void CH10_2Manager::onCreate() {
  if (PerkMGMT* pm = perkMgmt()) pm->leavePool(kMysteryBox);
}

}  // namespace glorp
