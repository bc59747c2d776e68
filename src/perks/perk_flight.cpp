/*
 * Carries a gained perk's icon to its place in the row and turns it into an owned perk on arrival.
 * LaunchPerkFlight checks the id, sets up the icon and aims it; onStep aims again before every
 * move, because the row can change meanwhile. On landing GainPerk calls TakePerk, then records the
 * perk's name and refreshes the item texts.
 */
#include "perks/perk_flight.h"

#include <cmath>

#include "board/board_art.h"
#include "core/desc_keys.h"
#include "core/item_mgmt.h"
#include "fx/board_cues.h"
#include "fx/particles_fx.h"
#include "items/item_descriptions.h"
#include "items/item_mgmt.h"
#include "perks/gift_screen.h"
#include "perks/par_perk.h"
#include "perks/perk_mgmt.h"
#include "platform/world.h"

namespace glorp {

namespace {
constexpr double kLandingReach = 40;
constexpr double kCentreX = 950, kCentreY = 540;
}  // namespace

void PerkSelMove::aim() { CountAsDispUp = PerkAimPoint(static_cast<int>(HeldPerk), TarX, TarY); }

void PerkSelMove::onStep() {
  aim();
  if (std::hypot(TarX - x, TarY - y) > kLandingReach) {
    // Each step covers a quarter of what is left, rounded to whole pixels. From 100 away the
    // distance goes 75, 56, 42, 32, and 32 is within reach. Without that reach, rounding could
    // stall the icon just short of its target.
    x = roundHalfEven(x + (TarX - x) / 4);
    y = roundHalfEven(y + (TarY - y) / 4);
  } else {
    rt().audio().play(board_snd::giftFireworks(), 3, false);
    Part_Fireworks(*this, PartAmt(30));
    // The fields are copied out before destroy, as they are needed after it. Destroying first also
    // keeps this flight out of PerksInFlight while GainPerk runs, and the perk is owned before the
    // gift screen ends.
    const int id = static_cast<int>(HeldPerk);
    const bool gift = FromGift, boss = PerkFromBoss;
    destroy();
    GainPerk(id, true);
    if (gift) EndGiftScreen(boss);
    return;
  }
  Part_SparkleTrail(*this, PartAmt(6));
}

void PerkSelMove::reflect(FieldVisitor& v) {
  v.field("HeldPerk", HeldPerk);
  v.field("TarX", TarX);
  v.field("TarY", TarY);
  v.field("CountAsDispUp", CountAsDispUp);
  v.field("PerkFromBoss", PerkFromBoss);
  v.field("FromGift", FromGift);
}

PerkSelMove* LaunchPerkFlight(int id, double x, double y, double depth) {
  const PerkMGMT* pm = perkMgmt();
  if (!pm || !pm->validId(id)) return nullptr;
  auto* f = rt().createAtDepth<PerkSelMove>(x, y, depth);
  f->HeldPerk = id;
  f->sprite = PerkIcon(pm->PerkObj[static_cast<std::size_t>(id)]);
  f->xscale = f->yscale = pm->PerkScale;
  f->alpha = 1;
  f->aim();
  return f;
}

PerkSelMove* LaunchPerkFromCentre(int id) {
  return LaunchPerkFlight(id, kCentreX, kCentreY, World::layerDepthOf("UnderCursor"));
}

ParPerk* GainPerk(int id, bool cue) {
  ParPerk* p = TakePerk(id);
  if (!p) return nullptr;
  const PerkMGMT* pm = perkMgmt();
  // PerkID holds the perk's name, not its number. Without an item manager the perk is still
  // gained.
  if (ItemMGMT* im = rt().first<ItemMGMT>(); im && pm)
    im->RecentObtainedPerk = pm->PerkID[static_cast<std::size_t>(id)];
  UpdateDesc(DescKeyRecentPerk, cue);
  return p;
}

std::vector<int> PerksInFlight() {
  std::vector<int> out;
  for (Entity* e : rt().all(PerkSelMove::classInfo()))
    if (e->alive()) out.push_back(static_cast<int>(static_cast<PerkSelMove*>(e)->HeldPerk));
  return out;
}

GLORP_REGISTER(PerkSelMove)

}  // namespace glorp
