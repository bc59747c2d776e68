// Perks with conditions and counters: a chance, the state of the shot or of the run, or a
// count that grows with the run decides what they force. Charity also takes its cut.
#include <cmath>

#include "core/game.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "fx/flash_fx.h"
#include "perks/par_perk.h"
#include "perks/perk_mgmt.h"
#include "perks/perks.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

namespace {

using P = ForceRule::Pick;
using W = ForceRule::When;
using Count = ForceRule::Count;

// The first entry decides whether slots are picked at all: a leading 0 gives Pick::None, as
// rule({0}, 0) does below. Entries the braces leave out are 0. a and b are the parameters that go
// with the condition.
ForceRule rule(std::array<int, 4> s, int times, W when = W::Always, int a = 0, int b = 0) {
  ForceRule r;
  r.pick = s[0] ? P::Slots : P::None;
  r.slots = s;
  r.fixed = times;
  r.when = when;
  r.a = a;
  r.b = b;
  return r;
}

// Starts from a one-slot rule with 0 fixed firings and names what is to be counted instead.
ForceRule counted(int slot, Count c, ForceRule::Cue cue = ForceRule::Cue::Always) {
  ForceRule r = rule({slot}, 0);
  r.count = c;
  r.cue = cue;
  return r;
}

// A rich shot gives: every item fires, then a quarter of the score goes.
bool charity(ParPerk& perk) {
  const LvlMGMT* l = lvl();
  // With a Goal of 100, a shot at 199 does nothing and one at 200 gives; the result is true either
  // way.
  if (!l || l->PotentialNum < 2 * Goal) return true;
  for (int s : perk_fx::heldSlots()) perk_fx::force(perk, s, 1);
  perk_fx::takePoints(perk, 0.25);
  return true;
}

// A row carries a rule or, as charity does, an empty rule and a function of its own.
PerkClassData gConditions[] = {
    {perk_kind::kRayGun, rule({3}, 1, W::Chance, 4, 10)},
    {perk_kind::kSpeedy, rule({1, 2, 3}, 1, W::ShortShot, 90)},
    {perk_kind::kBuckshot, rule({1, 2}, 2, W::FirstPegTop)},
    {perk_kind::kCandle, rule({5}, 2, W::ScoreGoal, 1)},
    {perk_kind::kCharity, {}, charity},
    {perk_kind::kCubey, rule({4}, 4, W::FewItems, 4)},
    {perk_kind::kCroissant, rule({3}, 1, W::Lives)},
    {perk_kind::kCroissantJelly, rule({3}, 1, W::Lives)},
    {perk_kind::kPingPong, rule({0}, 0)},
    {perk_kind::kPenny, counted(4, Count::MoneyDiv7, ForceRule::Cue::IfCount)},
    {perk_kind::kVoid, counted(7, Count::EmptySlotsTwice)},
    {perk_kind::kEnlightened, counted(3, Count::Perks)},
    {perk_kind::kGourmet, counted(7, Count::FoodsDiv10)},
    {perk_kind::kLunar, counted(6, Count::RoundDiv7)},
};

// The initialiser runs for its side effect of registering the table; the value itself is not read.
[[maybe_unused]] const bool kRegistered = RegisterPerkClasses(gConditions, std::size(gConditions));

void growthCue(const ClassInfo* cls) {
  if (!cls) return;
  for (Entity* p : rt().all(*cls)) PerkEffectUpFX(p->x, p->y, *p, true);
}

}  // namespace

void UpdatePerkDesc(DescKey key, bool showEffect) {
  PerkMGMT* pm = perkMgmt();
  if (!pm) return;
  int row = 0;
  std::vector<TextArg> fills{TextArg("\n")};
  bool grew = false;
  if (key == DescKeyFoodsEaten) {
    const LvlMGMT* l = lvl();
    const long foods = l ? static_cast<long>(l->CounterFoodsEaten) : 0;
    row = 28;
    fills.insert(fills.end(), {7, 10, foods});
    grew = foods % 10 == 0;
  } else if (key == DescKeyRound) {
    // Round 21 fills in 3 and counts as growth; round 22 also fills in 3 and does not.
    const long round = static_cast<long>(CurrentRnd);
    row = 29;
    fills.insert(fills.end(), {6, 7, round / 7});
    grew = round % 7 == 0;
  } else {
    return;
  }
  // The table row is rebuilt first because the loop below copies the finished text from it into
  // perks already made, which hold their own description.
  pm->setDescBase(row, TextWithArgs("perk_desc" + std::to_string(row), fills));
  const ClassInfo* cls = ClassInfo::byName(pm->PerkObj[static_cast<std::size_t>(row)]);
  if (!cls) return;
  for (Entity* e : rt().all(*cls))
    if (auto* p = e->as<ParPerk>()) p->MyDesc = pm->PerkDesc[static_cast<std::size_t>(row)];
  if (showEffect && grew) growthCue(cls);
}

}  // namespace glorp
