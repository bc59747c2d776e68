#include "modes/challenges.h"

#include "core/lvl_mgmt.h"
#include "perks/perk_mgmt.h"

namespace glorp {

GLORP_REGISTER_ABSTRACT(ChManagerPar)
GLORP_REGISTER(CH2Manager)
GLORP_REGISTER(CH3Manager)
GLORP_REGISTER(CH7Manager)
GLORP_REGISTER(CH8Manager)
GLORP_REGISTER(CH10_1Manager)
GLORP_REGISTER(CH10_2Manager)
GLORP_REGISTER(CH10_3Manager)
GLORP_REGISTER(CH10_4Manager)
GLORP_REGISTER(CH10_5Manager)

namespace {

using perk_kind::kPenny, perk_kind::kCheesy, perk_kind::kArchaic, perk_kind::kMysteryBox;

}  // namespace

void CH2Manager::onCreate() {
  if (PerkMGMT* pm = perkMgmt()) pm->leavePool(kPenny);
}

void CH3Manager::onCreate() {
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

void CH7Manager::onCreate() {
  if (PerkMGMT* pm = perkMgmt()) {
    pm->leavePool(kCheesy);
    pm->leavePool(kArchaic);
  }
}

void CH10_2Manager::onCreate() {
  if (PerkMGMT* pm = perkMgmt()) pm->leavePool(kMysteryBox);
}

}  // namespace glorp
