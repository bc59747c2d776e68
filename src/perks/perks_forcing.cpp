// Perks that fire chosen items: fixed slots, every item passing a test, or one item by
// place or by chance. Snake eyes and the drainer do a little more than force.
#include "items/item_engine.h"
#include "items/item_mgmt.h"
#include "perks/par_perk.h"

namespace glorp {

namespace {

using P = ForceRule::Pick;
using W = ForceRule::When;
using C = ForceRule::Cue;

ForceRule slots(std::array<int, 4> s, int times = 1) {
  ForceRule r;
  r.pick = P::Slots;
  r.slots = s;
  r.fixed = times;
  return r;
}

ForceRule each(P pick) {
  ForceRule r;
  r.pick = pick;
  return r;
}

// Every item fires once; then the slot-2 item, which set this off, is switched off for the
// rest of the shot, so it cannot set it off again.
bool snakeEyes(ParPerk& perk) {
  const std::vector<int> held = perk_fx::heldSlots();
  for (int s : held) perk_fx::force(perk, s, 1);
  if (Entity* two = perk_fx::slotItem(2)) DisableItem(two->id(), 2);
  return true;
}

// The leftmost item fires, and the shot pays for it.
bool drainer(ParPerk& perk) {
  const std::vector<int> held = perk_fx::heldSlots();
  if (held.empty()) return false;
  perk_fx::force(perk, held.front(), 1);
  perk_fx::takePoints(perk, 0.03);
  return true;
}

ForceRule kebab() {
  ForceRule r = each(P::Rightmost);
  r.when = W::Chance;
  r.a = 1;
  r.b = 2;
  r.cue = C::IfCondition;
  return r;
}

ForceRule tornado() {
  ForceRule r = each(P::Leftmost);
  r.when = W::Jumbled;
  r.count = ForceRule::Count::JumblesTwice;
  r.cue = C::IfCondition;
  return r;
}

PerkClassData gForcing[] = {
    {perk_kind::kBattery, slots({4})},
    {perk_kind::kWaffle, slots({1, 3, 5, 7})},
    {perk_kind::kSpringy, slots({5})},
    {perk_kind::kTrophy, slots({3}, 3)},
    {perk_kind::kMeaty, slots({5, 6, 7}, 2)},
    {perk_kind::kCheesy, each(P::Every)},
    {perk_kind::kSnakeEyes, {}, snakeEyes},
    {perk_kind::kArchaic, each(P::BaseLevel)},
    {perk_kind::kEggy, each(P::Summoner)},
    {perk_kind::kZombie, each(P::OnFirstPop)},
    {perk_kind::kWarlock, each(P::OnGlorpDies)},
    {perk_kind::kCardTower, each(P::PopCounter)},
    {perk_kind::kChaotic, each(P::Random)},
    {perk_kind::kKebab, kebab()},
    {perk_kind::kKebabSpicy, each(P::Rightmost)},
    {perk_kind::kDrainer, {}, drainer},
    {perk_kind::kTornado, tornado()},
};

[[maybe_unused]] const bool kRegistered = RegisterPerkClasses(gForcing, std::size(gForcing));

}  // namespace

}  // namespace glorp
