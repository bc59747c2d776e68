/*
 * Applies supervisor rules by overwriting state the whole run shares: the item catalogue, the
 * level manager's odds and money cap, the perk triggers and Money itself. The edits are made as a
 * manager is created, except the lives cap, which waits for a timer. No step here puts the old
 * values back, so a table keeps its edits after the manager is gone. Descriptions are put together
 * from trigger texts and a base text, so the trigger texts have to be right first.
 */
#include "modes/supervisors.h"

#include <algorithm>
#include <cmath>

#include "board/layout.h"
#include "board/peg.h"
#include "board/restock.h"
#include "core/event_names.h"
#include "core/game.h"
#include "core/item_mgmt.h"
#include "core/lives_money.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "core/shared.h"
#include "core/seams.h"
#include "items/item_descriptions.h"
#include "modes/pool_edits.h"
#include "modes/prestige.h"
#include "perks/enchant_queue.h"
#include "perks/enchantments.h"
#include "perks/perk_mgmt.h"
#include "platform/gfx.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

GLORP_REGISTER(SV1Manager)
GLORP_REGISTER(SV2Manager)
GLORP_REGISTER(SV3Manager)
GLORP_REGISTER(SV4Manager)
GLORP_REGISTER(SV5Manager)
GLORP_REGISTER(SV7Manager)
GLORP_REGISTER(SV8Manager)
GLORP_REGISTER(SV9Manager)
GLORP_REGISTER(SV10Manager)

namespace {
// Kind ids, which serve directly as indexes into the catalogue's tables.
constexpr int kSquid = 31, kMollusk = 39;
}  // namespace

void SV1Manager::onCreate() {
  // NewSquidPrice is an offset for the tier rule, not the price itself.
  setPriceOffset(kSquid, NewSquidPrice);
  putInPool({kMollusk}, 1);
}

void SV1Manager::reflect(FieldVisitor& v) { v.field("NewSquidPrice", NewSquidPrice); }

void SV2Manager::onCreate() {
  Money = 15;
  setItemOdds(900, 100, 6);
  if (LvlMGMT* l = lvl()) {
    // Perk odds are separate fields that setItemOdds does not touch, so they are set here to the
    // same three numbers.
    l->PerkComnOdds = 900;
    l->PerkRareOdds = 100;
    l->PerkUltraRareOdds = 6;
  }
}

void SV3Manager::onCreate() {
  // The cap goes in ahead of the description refresh below, so the text cannot be redone on the
  // old cap.
  if (LvlMGMT* l = lvl()) l->MaxMoney = 200;
  // The one description that states the cap.
  UpdateDesc(DescKeyMaxMoney, false);
}

void SV4Manager::onCreate() {
  ItemMGMTRecord* im = itemCatalogue();
  if (!im) return;
  // The shortest of the five tables bounds the loop, so one index is good for all of them.
  // ItemLevel and ItemPair are not in this bound and are tested for each kind.
  const std::size_t n = std::min({im->ItemType.size(), im->ItemDesc.size(), im->ItemDescBase.size(),
                                  im->ItemTrigText.size(), im->MutantTrigText.size()});
  for (std::size_t k = 0; k < n; ++k) {
    if (im->ItemType[k] == 1) continue;
    // An upgraded kind reads its base kind's triggers (a true pair: each names the other).
    std::size_t base = k;
    if (k < im->ItemLevel.size() && im->ItemLevel[k] == 2 && k < im->ItemPair.size() &&
        im->validKind(im->ItemPair[k])) {
      const auto b = static_cast<std::size_t>(im->ItemPair[k]);
      // If kind 90 is level 2 and names 12, kind 12 counts as its base only when it names 90 in
      // return. A one-sided pair leaves 90 on its own triggers. Being below k also keeps the base
      // inside the loop's tables.
      if (b < k && im->ItemPair[b] == static_cast<double>(k)) base = b;
    }
    const std::string& first = im->ItemTrigText[base];
    const std::string& second = im->MutantTrigText[base];
    // Starts from ItemDescBase and not from the present ItemDesc, so running it again would not
    // pile up trigger lines. An empty second trigger drops its line break too.
    im->ItemDesc[k] = (second.empty() ? first : first + "\n" + second) + im->ItemDescBase[k];
  }
}

void SV4Manager::reflect(FieldVisitor& v) { v.field("RGMultiplier", RGMultiplier); }

void SV5Manager::onTimer(int n) {
  if (n == kLives) EditMaxLives(false, false, true, kMostLives);
}

const std::vector<std::string>& sv7PerkTriggers() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static const std::vector<std::string> list = [] {
    std::vector<std::string> names;
    for (GameEvent e : {ev::PegFullPop,  ev::HighestPop,    ev::HalfSecond, ev::Second1,   ev::Second1andHalf,
                        ev::Second2,     ev::Second3,       ev::Second4,    ev::GlorpBounce5, ev::GlorpBounce10,
                        ev::HitWall5,    ev::Popped5,       ev::Popped10,   ev::Popped15,  ev::Popped20,
                        ev::Popped30,    ev::Popped2,       ev::Popped2,    ev::PegHalve2, ev::PegHalve3,
                        ev::PegHalve4,   ev::PegHalve5,     ev::PegHalve10, ev::PegDouble2, ev::PegDouble3,
                        ev::PegDouble5,  ev::S1Trigger10,   ev::S5Trigger5, ev::S6Trigger4})
      names.emplace_back(gameEventName(e));
    return names;
  }();
  return list;
}

const std::vector<std::string>& sv7ItemTriggers() {
  static const std::vector<std::string> list = [] {
    std::vector<std::string> names;
    // Repeats act as weights: with three of the 36 places, Popped2 is drawn 1 time in 12. Adding
    // or dropping an entry changes the odds of all the others.
    for (GameEvent e : {ev::PegFullPop, ev::HighestPop,  ev::HalfSecond,   ev::Second1,      ev::Second1andHalf,
                        ev::Second2,    ev::Second3,     ev::Second4,      ev::FirstPop,     ev::GlorpDies,
                        ev::GlorpBounce5, ev::GlorpBounce10, ev::HitWall2, ev::HitWall3,     ev::HitWall5,
                        ev::Popped2,    ev::Popped5,     ev::Popped10,     ev::Popped15,     ev::Popped20,
                        ev::Popped30,   ev::Popped2,     ev::Popped2,      ev::PegHalve2,    ev::PegHalve3,
                        ev::PegHalve4,  ev::PegHalve5,   ev::PegHalve10,   ev::PegDouble2,   ev::PegDouble3,
                        ev::PegDouble5, ev::S1Trigger3,  ev::S1Trigger10,  ev::S3Trigger5,   ev::S4Trigger2,
                        ev::S6Trigger4})
      names.emplace_back(gameEventName(e));
    return names;
  }();
  return list;
}

void drawItemTriggers(ItemMGMTRecord& im, const std::vector<std::string>& list) {
  // An empty list has no index to draw, since the range below would run from 0 to -1.
  if (list.empty()) return;
  // Draws come from rng(), not cosmeticRng(), in id order. Foods and kinds that copy their base
  // take no draw, so a change to the order or to the skips gives later kinds different triggers.
  Rng& r = rt().rng();
  const std::size_t n = std::min({im.ItemTrig.size(), im.ItemType.size(), im.ItemLevel.size(), im.ItemPair.size(),
                                  im.ItemTrigText.size(), im.ItemDesc.size(), im.ItemDescBase.size()});
  for (std::size_t k = 0; k < n; ++k) {
    if (im.ItemType[k] == 1) continue;  // foods keep their own word
    // An upgraded kind listens to what its base drew; the base has the lower id, so it
    // has drawn already.
    const double pair = im.ItemPair[k];
    // Kind 40 paired with 12 copies what 12 drew, while kind 40 paired with 50 draws for itself,
    // because 50 has not had its turn.
    if (im.ItemLevel[k] == 2 && pair >= 0 && pair < static_cast<double>(k))
      im.ItemTrig[k] = im.ItemTrig[static_cast<std::size_t>(pair)];
    else
      im.ItemTrig[k] = list[static_cast<std::size_t>(r.irandomRange(0, static_cast<int>(list.size()) - 1))];
    // The text has to be renewed before the description that begins with it.
    im.ItemTrigText[k] = Text(im.ItemTrig[k]);
    im.ItemDesc[k] = im.ItemTrigText[k] + im.ItemDescBase[k];
  }
}

void SV7Manager::onCreate() {
  // One made while its room is being left goes with that room's tables.
  if (!rt().nextRoom().empty()) return;
  // The pool edits come ahead of the GameLoaded test, so a continued run gets them too and skips
  // only the draw.
  putInPool({81}, 3);
  takeOutOfPools({60});
  // A continued run has taken its restore's first pass before this room started; its
  // drawn triggers come back in the second. Any other start draws them afresh, whatever
  // autosave is kept.
  const LvlMGMT* l = lvl();
  if (l && l->GameLoaded) return;
  if (ItemMGMTRecord* im = itemCatalogue()) drawItemTriggers(*im, sv7ItemTriggers());
  if (PerkMGMT* pm = perkMgmt()) pm->drawTriggers(sv7PerkTriggers());
}

// A kind holds a single pool number, so these take the joint pool 4; pool 1 would remove them from
// the black market.
void SV8Manager::onCreate() { putInPool({6, 15, 27, 34, 42, 43, 47, 49, 51, 54, 58, 60, 66, 151}, 4); }

void SV9Manager::onCreate() {
  Money = 200;
  if (LvlMGMT* l = lvl()) l->MaxMoney = 200;
  UpdateDesc(DescKeyMaxMoney, false);
  takeOutOfPools({7, 36, 38});
  // The catalogue gave the flat weights as it was built for this supervisor's run; a
  // modifier made on a catalogue built otherwise flattens them itself.
  if (ItemMGMTRecord* im = itemCatalogue()) {
    for (std::size_t k = 0; k < im->ItemLevel.size() && k < im->OddsWeightEarly.size(); ++k) {
      // Level 1 kinds get 5 and all others 0, alike in the early, mid and end tables, so the stage
      // of the run makes no difference to these weights.
      const double w = im->ItemLevel[k] == 1 ? 5 : 0;
      im->OddsWeightEarly[k] = im->OddsWeightMid[k] = im->OddsWeightEnd[k] = w;
    }
  }
}

void SV10Manager::onCreate() { CreatePrestigeIndic(); }

}  // namespace glorp
