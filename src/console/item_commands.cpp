// The console's commands for money, items, foods and perks. Each acts through the routine the
// game itself uses (placing an item, the perk flight, the cafe's offer change, the autosave);
// every typed value is read strictly and range-checked before it becomes an id or an index.
#include <array>
#include <string>

#include "cafe/cafe.h"
#include "cafe/food_steps.h"
#include "console/console_call.h"
#include "core/desc_keys.h"
#include "core/event_names.h"
#include "core/game.h"
#include "core/item_kinds.h"
#include "core/seams.h"
#include "fx/particles_fx.h"
#include "items/item_descriptions.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "items/item_transform.h"
#include "perks/par_perk.h"
#include "perks/perk_flight.h"
#include "perks/perk_kinds.h"
#include "perks/perk_mgmt.h"
#include "persistence/autosave.h"
#include "platform/world.h"

namespace glorp {

namespace {

constexpr double kQuickMoney = 999;
// Both ends are accepted, so givePerk takes 1 and 32 and refuses 0 and 33 before
// LaunchPerkFromCentre is asked.
constexpr int kFirstPerkId = 1, kLastPerkId = 32;
constexpr int kLastItemKind = 183;
constexpr double kGodBuildPerkScale = 0.5;

// Entry i goes into slot i + 1. A larger kItemSlots would fill the extra entries with 0, which
// godBuild would still hand over as an item kind, so the list has to grow along with the slots.
constexpr std::array<int, kItemSlots> kGodBuildItems = {
    item_kind::kPregnancyTestUp, item_kind::kSquidUp,        item_kind::kSquidUp,    item_kind::k3DGlassesUp,
    item_kind::kLaserPointerUp,  item_kind::kLaserPointerUp, item_kind::k3DGlassesUp};
constexpr std::array<int, 4> kGodBuildPerks = {perk_kind::kEnlightened, perk_kind::kEggy, perk_kind::kKebab,
                                               perk_kind::kWaffle};
// Copies made of each listed perk: with four perks in the list, one !godbuild adds up to 40.
constexpr int kGodBuildCopies = 10;

// Null when no item manager exists, so a caller tests it before use or relies on cafeReady having
// done so.
ItemMGMT* items() { return rt().first<ItemMGMT>(); }

// ---- money ----

// Money after the change, refused (with a reply) below 0, where a restored run would be
// lost, or past what the autosave keeps.
bool moneyAllowed(ConsoleCall& c, double after) {
  // Both limits are inclusive. With 50 moneys, giving -50 leaves 0 and passes, while -51 would
  // leave -1 and is refused with nothing changed.
  if (after < 0) {
    c.replyWithTail("Error: Money cannot go below 0.");
    return false;
  }
  if (after > kMostSavedCount) {
    c.replyWithTail("Error: Money cannot go past " + consoleNumberText(kMostSavedCount) + ".");
    return false;
  }
  return true;
}

void giveMoney(ConsoleCall& c) {
  if (!c.inMainRoomOrRefuse()) return;
  // The handler runs again for the answer. At step 0 it just asks; on the later call c.line()
  // holds the typed amount, and the room has been tested once more before that.
  if (c.step() == 0) {
    c.ask("Type in the amount of money you want to give youself.");
    return;
  }
  double v = 0;
  // The check gets the balance after the gift, not the gift itself. A negative amount therefore
  // takes money away: with 100 moneys, -30 is judged as 70 and allowed.
  if (!c.number(v) || !moneyAllowed(c, Money + v)) return;
  Money += v;
  c.replyWithTail("Success!\nYou gave yourself " + consoleNumberText(v) + " moneys.");
}

void setMoney(ConsoleCall& c) {
  if (!c.inMainRoomOrRefuse()) return;
  if (c.step() == 0) {
    c.ask("Type in the amount of money you want to set your balance at.");
    return;
  }
  double v = 0;
  // Here the typed value is already the final balance, so it is checked as it stands, without
  // adding Money.
  if (!c.number(v) || !moneyAllowed(c, v)) return;
  Money = v;
  c.replyWithTail("Success!\nYou set your money at " + consoleNumberText(v) + " moneys.");
}

void quickMoney(ConsoleCall& c) {
  // There is no question to ask, so a single call does it all. Within 999 of the upper limit the
  // gift is refused whole, not cut down to fit.
  if (!c.inMainRoomOrRefuse() || !moneyAllowed(c, Money + kQuickMoney)) return;
  Money += kQuickMoney;
  c.replyWithTail("Success!\nYou gave yourself 999 moneys.");
}

// ---- items ----

void giveItem(ConsoleCall& c) {
  if (!c.inMainRoomOrRefuse()) return;
  if (c.step() == 0) {
    c.ask("Type in the item id of the item you wish to spawn.");
    return;
  }
  // This command takes two answers. The first, the item id, is just echoed here without a check;
  // it is read and tested together with the slot once both have been typed.
  if (c.step() == 1) {
    c.askSecond("Spawning item ID - " + std::string(c.line()) +
                ".\nType in the slot number in which this item will be spawned in (1 through 7).");
    return;
  }
  // By this step firstArgument() is the item id and line() the slot. The tests below run left to
  // right and stop at the first failure: the manager must exist before isFood is called, both
  // numbers must be read before they are used, and GiveItemToSlot comes last because it is the one
  // that changes the inventory.
  int kind = -1, slot = -1;
  const ItemMGMT* im = items();
  // GiveItemToSlot refuses foods and the kinds no slot can hold, changing nothing.
  if (!im || !consoleWholeIn(c.firstArgument(), 0, kLastItemKind, kind) || im->isFood(kind) ||
      !consoleWholeIn(c.line(), 1, kItemSlots, slot) || !GiveItemToSlot(kind, slot)) {
    c.replyWithTail("Error: Could not spawn item (check item ID and slot number).");
    return;
  }
  c.replyWithTail("Success!\nSpawned item ID - " + c.firstArgument() + " in slot " + std::string(c.line()) + ".");
}

// Evil kinds, mystery boxes and the inert rows turn into something else entirely when paired,
// so they count as having no upgraded form.
bool upgradable(const ItemMGMT& im, double kind) {
  // validKind stands first because the kind becomes an index into ItemPair just below; a kind
  // outside the table has to leave here.
  if (!im.validKind(kind) || im.isEvil(kind) || im.isMysteryBox(kind) || im.isPlaceholder(kind)) return false;
  const double pair = im.ItemPair[static_cast<std::size_t>(kind)];
  // The pair comes from a table and may itself be no valid kind or an inert row; either way the
  // item has nothing to be upgraded to.
  return im.validKind(pair) && !im.isPlaceholder(pair);
}

void upgradeItem(ConsoleCall& c) {
  if (!c.inMainRoomOrRefuse()) return;
  if (c.step() == 0) {
    // Tested before the question so that the player isn't asked for a slot when no item exists at
    // all. It doesn't replace the lookup below, since the slot named in the answer may still be
    // empty.
    if (!rt().exists<ItemParent>()) {
      c.replyWithTail("Error: You must have at least 1 item in your inventory for this to work.");
      return;
    }
    c.ask("Type in the slot number of the item you wish to upgrade.");
    return;
  }
  double v = 0;
  if (!c.number(v)) return;
  int slot = -1;
  // Reading the number and testing its range are separate steps. An answer of 2.5 is a number, but
  // not a whole one from 1 to kItemSlots, so it gets the range error.
  if (!consoleWholeIn(v, 1, kItemSlots, slot)) {
    c.replyWithTail("Error: Must be within range.");
    return;
  }
  ItemMGMT* im = items();
  const auto s = static_cast<std::size_t>(slot);
  // ItemInst is indexed by the slot number itself, without subtracting 1, and holds instance ids.
  // A missing manager, a slot past the list and an id that finds no living item all end as null
  // and share one reply.
  ItemParent* item = im && s < im->ItemInst.size() ? rt().find<ItemParent>(im->ItemInst[s]) : nullptr;
  if (!item) {
    c.replyWithTail("Error: There is no item in that slot.");
    return;
  }
  // The pointer im can be used here because a null manager would have left item null, and that
  // case has already returned.
  if (!upgradable(*im, item->MyItemID)) {
    c.replyWithTail("Error: Specified item does not have an upgraded version of itself.");
    return;
  }
  // The event goes out before the change, so whatever reacts at once meets the item in its old
  // form.
  seams::GameEv(ev::UpgradeItem);
  UpgradeItem(*item);
  c.replyWithTail("Success!\nUpgraded item!");
}

// ---- perks ----

// A perk of the build made on the spot, placed by the count of owned perks and not shown in
// the row's list, as the build has always stood.
void godBuildPerk(PerkMGMT& pm, int id) {
  // The caller has to check the id with validId first, as it indexes PerkObj directly. The class
  // is then found by name, and a name that is unknown, can't be made or isn't a ParPerk adds
  // nothing and counts nothing.
  const ClassInfo* cls = ClassInfo::byName(pm.PerkObj[static_cast<std::size_t>(id)]);
  if (!cls || !cls->make || !cls->isA(ParPerk::classInfo())) return;
  double x = 0, y = 0;
  // The size is read before the new perk is appended, so it is the new perk's own position counted
  // from 0: with three perks owned it asks for place 3, and the list then grows to four.
  PerkRowPlace(static_cast<double>(pm.PerkInst.size()), x, y);
  Entity* perk = rt().create(*cls, x, y, "LevelEnt2");
  perk->xscale = perk->yscale = kGodBuildPerkScale;
  rt().create<PerkAligner>(0, 0, "GAME");
  // The list and the count go up together. The list's size also places the next copy, so leaving
  // this out would stack the copies on one spot.
  pm.PerkInst.push_back(perk->id());
  pm.PerkCount += 1;
}

void godBuild(ConsoleCall& c) {
  if (!c.inMainRoomOrRefuse()) return;
  // Slots count from 1 and the array from 0, hence s - 1. The items are placed before the perk
  // manager is looked for, so they are given even when there is none.
  for (int s = 1; s <= kItemSlots; ++s) GiveItemToSlot(kGodBuildItems[static_cast<std::size_t>(s - 1)], s);
  PerkMGMT* pm = perkMgmt();
  if (!pm) return;
  for (int id : kGodBuildPerks) {
    if (!pm->validId(id)) continue;
    for (int i = 0; i < kGodBuildCopies; ++i) {
      godBuildPerk(*pm, id);
      // Waffle alone goes on to the lines below, so it is what RecentObtainedPerk names after the
      // build; the description is refreshed after that value is set.
      if (id != perk_kind::kWaffle) continue;
      if (ItemMGMT* im = items()) im->RecentObtainedPerk = pm->PerkID[static_cast<std::size_t>(id)];
      UpdateDesc(DescKeyRecentPerk, true);
    }
  }
}

void givePerk(ConsoleCall& c) {
  if (!c.inMainRoomOrRefuse()) return;
  if (c.step() == 0) {
    c.ask("Type in the perk id of the perk you wish to spawn.");
    return;
  }
  int id = 0;
  // The range test comes first, so a text that is no whole number or lies outside the perk ids
  // never reaches the launch. A launch that returns false gets the same error.
  if (!consoleWholeIn(c.line(), kFirstPerkId, kLastPerkId, id) || !LaunchPerkFromCentre(id)) {
    c.replyWithTail("Error: Could not spawn perk (check perk ID and slot number).");
    return;
  }
  c.replyWithTail("Success!\nSpawned perk ID - " + std::string(c.line()) + ".");
}

void removeAllPerks(ConsoleCall& c) {
  if (!consoleInMainRoom()) return;  // elsewhere it says nothing at all
  TakeAllPerksAway();
  c.replyWithTail("Removed all perks!.");
}

// ---- the cafe ----

bool cafeReady(ConsoleCall& c) {
  // Testing items() here is what lets both cafe commands dereference it without a check of their
  // own.
  if (consoleInMainRoom() && rt().exists<CafeMGMT>() && rt().exists<ItemOfferCellCafe>() && items()) return true;
  c.replyWithTail("Error: You must be in-game and in the cafe with available foods for this command to work.");
  return false;
}

bool baseFood(const ItemMGMT& im, double kind) {
  // isFood comes first and guards the ItemLevel lookup. A base food is one at level 1.
  return im.isFood(kind) && im.ItemLevel[static_cast<std::size_t>(kind)] == 1;
}

// The upgraded kind of a base food, -1 when it has no food for a pair.
int upgradedFood(const ItemMGMT& im, double kind) {
  // A food that is already upgraded isn't at level 1, so it gives -1 too and its plate is left
  // alone.
  if (!baseFood(im, kind)) return -1;
  const double pair = im.ItemPair[static_cast<std::size_t>(kind)];
  return im.isFood(pair) ? static_cast<int>(pair) : -1;
}

void upCafeFoods(ConsoleCall& c) {
  if (!cafeReady(c)) return;
  const ItemMGMT& im = *items();
  for (ItemOfferCellCafe* cell : CafeOffers()) {
    const int up = upgradedFood(im, cell->OfferHeldItem);
    if (up < 0) continue;
    ChangeOffer(*cell, up);
    Part_Bubbles(*cell, PartAmt(30));
  }
  // Saved once after the loop, so the autosave holds the plates as they ended up.
  seams::Save_AutoSave(true);
  c.replyWithTail("Success!\nAll cafe foods upgraded.");
}

void upCafeFoodsPerma(ConsoleCall& c) {
  if (!cafeReady(c)) return;
  ItemMGMT& im = *items();
  for (ItemOfferCellCafe* cell : CafeOffers()) {
    const double k = cell->OfferHeldItem;
    if (!im.isFood(k)) continue;  // a box on a plate
    // The flag belongs to the base kind, whichever form is on the plate. Say 40 is a base food and
    // 41 its upgrade, each paired with the other: a plate with 41 leads back to 40, which gets the
    // flag, and upgradedFood then gives -1, so the plate stays 41. A plate with 40 gets the flag
    // and changes to 41.
    const double base = baseFood(im, k) ? k : im.ItemPair[static_cast<std::size_t>(k)];
    if (!baseFood(im, base)) continue;
    // PermaUpgrade has its own length, so the index is tested against it; a base past its end gets
    // no flag, yet its plate can still change.
    if (static_cast<std::size_t>(base) < im.PermaUpgrade.size()) im.PermaUpgrade[static_cast<std::size_t>(base)] = 1;
    if (const int up = upgradedFood(im, k); up >= 0) ChangeOffer(*cell, up);
  }
  seams::Save_AutoSave(true);
  c.replyWithTail("Success!\nAll cafe foods permanently upgraded.");
}

constexpr ConsoleCommand kCommands[] = {
    {"!givemoney", "!m", giveMoney},
    {"!setmoney", "", setMoney},
    {"!quickmoney", "!qm", quickMoney},
    {"!giveitem", "!i", giveItem},
    {"!upgradeitem", "!up", upgradeItem},
    {"!godbuild", "", godBuild},
    {"!upcafefoods", "", upCafeFoods},
    {"!upcafefoodsperma", "", upCafeFoodsPerma},
    {"!giveperk", "!p", givePerk},
    {"!removeallperk", "", removeAllPerks},
};

// Pins the four perk ids of the god build, so renumbering the perks stops the build here instead
// of quietly changing what !godbuild gives.
static_assert(perk_kind::kEnlightened == 25 && perk_kind::kEggy == 22 && perk_kind::kKebab == 2 &&
              perk_kind::kWaffle == 7);

}  // namespace

// The span owns nothing; it views a constant array that lives as long as the program.
std::span<const ConsoleCommand> consoleItemCommands() { return kCommands; }

}  // namespace glorp
