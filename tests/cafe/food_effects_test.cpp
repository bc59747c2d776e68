// Every base and upgraded food eaten in an open cafe: the state going in, then what the meal
// changed (money and coins in flight, lives, slots, events, perks in flight, plates, odds,
// budgets), the one line it answered with and its pitch, the record of the last food eaten
// and the autosave asked for.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "cafe/food_steps.h"
#include "core/localisation.h"
#include "food_fixture.h"
#include "fx/effects.h"
#include "platform/rng.h"
#include "shop/shop_art.h"
#include "support/shop_player.h"

namespace glorp::test {
namespace {

// The base and upgraded forms of these items are 68 apart (0 and 68, 2 and 70, 31 and 99). Food
// pairs follow no such offset: 7 becomes 154 and 36 becomes 158, so an upgraded food's number has
// to be written out.
constexpr int kPants = 0, kPantsUp = 68, kCactus = 2, kCactusUp = 70, kClaw = 4, kEvil = 172;
constexpr int kSquid = 31, kSquidUp = 99;
// Pitch of the answering sound: 1 for a meal that worked, 0.9 when an upgraded tart lard could
// upgrade just one item, 0.8 for a refusal or a lost bet. The test compares them exactly, so they
// must equal the game's own values.
constexpr double kOk = 1, kPartial = 0.9, kNo = 0.8;

// GameSeed so that the next advance of the seed makes `draw` come out true.
double seedFor(const std::function<bool(Rng&)>& draw) {
  // The probe is built from g + 1 because the game advances the seed before it draws. If Rng(4) is
  // the first to satisfy the predicate, 3 is returned. The predicate gets a fresh generator, so it
  // has to repeat the food's draws with the same calls and ranges.
  for (std::uint64_t g = 0; g < 100000; ++g) {
    Rng probe(g + 1);
    if (draw(probe)) return static_cast<double>(g);
  }
  // ADD_FAILURE marks the test as failed without leaving the function. The fatal forms need a void
  // function, and this one returns a seed.
  ADD_FAILURE() << "no seed gives the draw";
  return 0;
}


// The name the perk table gives the perk.
std::string perkNameOf(int perk) {
  // The meal table asks for names while it is being built, before its test makes the first
  // boot(false) call. With no perk table at that moment the name is empty.
  const PerkMGMT* pm = perkMgmt();
  return pm ? pm->PerkID[static_cast<std::size_t>(perk)] : std::string();
}
// The cafe's foods of the tier.
std::vector<int> PoolKindsOf(const ItemMGMT& im, int tier) {
  // Kinds come out in ascending number. That order matters to the cafe box test, which shuffles
  // this list to predict a draw: another starting order would give another front food for the same
  // seed.
  std::vector<int> out;
  for (std::size_t k = 0; k < im.InItemPool.size(); ++k)
    if (im.InItemPool[k] == 3 && im.ItemTier[k] == tier) out.push_back(static_cast<int>(k));
  return out;
}
// Tells a pickle rat that adds to the helper already there from one that creates a second helper.
int countNamed() { return rt().count<PickleRatHelper>(); }

// One row of the table. The state change runs on a freshly booted cafe, then the food is eaten,
// then the checks common to the rows run, and the row's own checks come last.
struct Meal {
  const char* name;
  int food;
  // Receives the fixture as an argument instead of capturing it, since the table is static and
  // outlives a single fixture.
  std::function<void(CafeTable&)> in;
  // A null key also switches off the expected answering sound, so the row's pitch goes unread.
  const char* key;  // nullptr: no line at all
  // Arguments for the text, in the order TextWithArgs takes them; the bubble must match the
  // finished text exactly.
  std::vector<TextArg> args;
  double pitch;
  std::function<void(CafeTable&)> out;
};

// Seven slots, with -1 standing for an empty one.
std::vector<double> none7() { return std::vector<double>(7, -1); }
// Slots are counted from 1 here and stored from 0, so {4, kEvil} lands at index 3 and the other
// six stay -1. Slot numbers must be 1 to 7.
std::vector<double> with(std::vector<std::pair<int, double>> at) {
  std::vector<double> s = none7();
  for (auto [slot, kind] : at) s[static_cast<std::size_t>(slot - 1)] = kind;
  return s;
}

// Built once, on the first call, and shared from then on. Rows must therefore keep no state of
// their own between runs.
const std::vector<Meal>& meals() {
  static const std::vector<Meal> m = {
      // ---- coins ----
      {"first strawberry", 7, [](CafeTable&) {}, "food_eat_confirm2_single", {}, kOk,
       [](CafeTable& t) {
         // These are coins in flight, not Money. A single coin picks the line ending in _single,
         // which takes no number; a larger payout picks _plural with the count as its argument.
         EXPECT_EQ(t.coins(), 1);
         EXPECT_EQ(t.l().StrawberryEaten, 1);
       }},
      {"tenth strawberry", 7, [](CafeTable& t) { t.l().StrawberryEaten = 9; }, "food_eat_confirm2_plural", {7}, kOk,
       [](CafeTable& t) { EXPECT_EQ(t.coins(), 7); }},
      {"first upgraded strawberry", 154, [](CafeTable&) {}, "food_eat_confirm2_plural", {2}, kOk,
       [](CafeTable& t) { EXPECT_EQ(t.coins(), 2); }},
      {"upgraded strawberry under a cap of 10", 154,
       [](CafeTable& t) {
         // Seven eaten before makes this the eighth, enough for the payout to reach the cap.
         // MaxMoney 10 then gives ten coins, and the line must quote the capped number.
         t.l().StrawberryEaten = 7;
         t.l().MaxMoney = 10;
       },
       "food_eat_confirm2_plural", {10}, kOk, [](CafeTable& t) { EXPECT_EQ(t.coins(), 10); }},
      {"hot dog dog on 3 lives", 36, [](CafeTable&) { Lives = 3; }, "food_eat_confirm9_plural", {3}, kOk,
       [](CafeTable& t) { EXPECT_EQ(t.coins(), 3); }},
      {"hot dog dog on 1 life", 36, [](CafeTable&) { Lives = 1; }, "food_eat_confirm9_single", {}, kOk,
       [](CafeTable& t) { EXPECT_EQ(t.coins(), 1); }},
      {"hot dog dog on 5 of 5: no bonus", 36, [](CafeTable&) { Lives = 5; }, "food_eat_confirm9_plural", {5}, kOk,
       [](CafeTable& t) { EXPECT_EQ(t.coins(), 5); }},
      {"upgraded hot dog dog on 4 of 5", 158, [](CafeTable&) { Lives = 4; }, "food_eat_confirm9_plural", {8}, kOk,
       [](CafeTable& t) { EXPECT_EQ(t.coins(), 8); }},
      {"upgraded hot dog dog on 5 of 5", 158, [](CafeTable&) { Lives = 5; }, "food_eat_confirm9_bonus", {10, 5}, kOk,
       [](CafeTable& t) { EXPECT_EQ(t.coins(), 15); }},
      {"upgraded hot dog dog on 1 of 1", 158,
       [](CafeTable&) {
         // With one life at most, one life is full lives, so the bonus applies: 1 * 2 + 5 = 7
         // coins, quoted as 2 and 5. The same single life out of 5 pays just 2 in the next row.
         MaxLives = 1;
         Lives = 1;
       },
       "food_eat_confirm9_bonus", {2, 5}, kOk, [](CafeTable& t) { EXPECT_EQ(t.coins(), 7); }},
      {"upgraded hot dog dog on 1 of 5", 158, [](CafeTable&) { Lives = 1; }, "food_eat_confirm9_plural", {2}, kOk,
       [](CafeTable& t) { EXPECT_EQ(t.coins(), 2); }},
      {"Dave loses", 38,
       [](CafeTable&) {
         // The purse must hold something, or a lost bet and a won one would both leave Money at 0.
         Money = 10;
         GameSeed = seedFor([](Rng& r) { return r.irandomRange(0, 1) == 0; });
       },
       "food_eat_confirm1_outcome1", {}, kNo,
       [](CafeTable& t) {
         // A loss is taken at once: Money drops from 10 to 0 within the meal, and no big coin is
         // sent.
         EXPECT_EQ(Money, 0);
         EXPECT_EQ(t.bigCoins(), 0);
       }},
      {"Dave wins", 38,
       [](CafeTable&) {
         Money = 10;
         GameSeed = seedFor([](Rng& r) { return r.irandomRange(0, 1) == 1; });
       },
       "food_eat_confirm1_outcome2", {}, kOk,
       [](CafeTable& t) {
         EXPECT_EQ(Money, 10) << "the big coin doubles it on arrival";
         EXPECT_EQ(t.bigCoins(), 1);
         EXPECT_EQ(t.coins(), 0);
       }},
      {"upgraded Dave loses on 2 in 10", 159,
       [](CafeTable&) {
         Money = 10;
         // This row and the next pin the edge of the upgraded odds: a draw of 2 still loses
         // everything, a draw of 3 wins. The range is 1 to 10 here, against 0 to 1 for the base
         // food, so the two seeds are not interchangeable.
         GameSeed = seedFor([](Rng& r) { return r.irandomRange(1, 10) == 2; });
       },
       "food_eat_confirm1_outcome1", {}, kNo, [](CafeTable&) { EXPECT_EQ(Money, 0); }},
      {"upgraded Dave wins on 3 in 10", 159,
       [](CafeTable&) {
         Money = 10;
         GameSeed = seedFor([](Rng& r) { return r.irandomRange(1, 10) == 3; });
       },
       "food_eat_confirm1_outcome2", {}, kOk, [](CafeTable& t) { EXPECT_EQ(t.bigCoins(), 1); }},

      // ---- lives, budgets and odds ----
      {"chip with a life missing", 136, [](CafeTable&) { Lives = 3; }, "food_eat_confirm4", {}, kOk,
       [](CafeTable& t) {
         // The base chip does one thing or the other. With a life missing it goes from 3 to 4
         // lives and the reroll limit stays 1; at full lives no life is added and the limit
         // becomes 2.
         EXPECT_EQ(Lives, 4);
         EXPECT_EQ(t.raised["GainLife"], 1);
         EXPECT_EQ(t.rerollLimit(), 1);
       }},
      {"chip at full lives", 136, [](CafeTable&) { Lives = MaxLives; }, "food_eat_confirm11", {}, kOk,
       [](CafeTable& t) {
         EXPECT_EQ(Lives, MaxLives);
         EXPECT_EQ(t.raised["GainLife"], 0);
         EXPECT_EQ(t.rerollLimit(), 2);
         EXPECT_EQ(t.im().RerollInfoCafe, 2);
       }},
      {"upgraded chip at full lives", 166, [](CafeTable&) { Lives = MaxLives; }, "food_eat_confirm4_upgraded", {}, kOk,
       [](CafeTable& t) {
         EXPECT_EQ(Lives, MaxLives);
         // The event is raised although Lives cannot rise, unlike for the base chip at full lives.
         // The upgraded chip also gives two rerolls on top of the one the visit has, 1 + 2 = 3.
         EXPECT_EQ(t.raised["GainLife"], 1);
         EXPECT_EQ(t.rerollLimit(), 3);
         EXPECT_EQ(t.im().RerollInfoCafe, 3);
       }},
      {"broken chip", 147, [](CafeTable&) { Lives = 2; }, "food_eat_confirm11", {}, kOk,
       [](CafeTable& t) {
         EXPECT_EQ(Lives, 2) << "no life from a broken chip";
         EXPECT_EQ(t.rerollLimit(), 2);
         // The button's limit and the stored budget must move together, so both are checked.
         EXPECT_EQ(t.im().RerollInfoCafe, 2);
       }},
      {"upgraded broken chip", 170, [](CafeTable&) {}, "food_eat_confirm11_upgraded", {}, kOk,
       [](CafeTable& t) { EXPECT_EQ(t.im().RerollInfoCafe, 3); }},
      {"starfruit", 146, [](CafeTable& t) { t.l().JumbleCharges = 1; }, "food_eat_confirm15", {"\""}, kOk,
       [](CafeTable& t) { EXPECT_EQ(t.l().JumbleCharges, 2); }},
      {"upgraded starfruit", 169, [](CafeTable& t) { t.l().JumbleCharges = 2; }, "food_eat_confirm15", {"\""}, kOk,
       [](CafeTable& t) { EXPECT_EQ(t.l().JumbleCharges, 4); }},
      {"pickle rat", 50, [](CafeTable&) {}, "food_eat_confirm7", {}, kOk,
       [](CafeTable& t) { EXPECT_EQ(t.pickleCharges(), 1); }},
      {"upgraded pickle rat after a pickle rat", 162,
       [](CafeTable&) {
         // A helper with one charge stands in the room beforehand. The upgraded food adds its 3 to
         // that helper, giving 4, while the line quotes just the 3 added.
         rt().create<PickleRatHelper>(0, 0, "GAME")->PickleRatCharges = 1;
       },
       "food_eat_confirm7_upgraded", {3}, kOk,
       [](CafeTable& t) {
         EXPECT_EQ(t.pickleCharges(), 4);
         EXPECT_EQ(countNamed(), 1);
       }},
      {"avocado near the floor", 137, [](CafeTable& t) { t.l().ComnOdds = 5; }, "food_eat_confirm12_valid", {}, kOk,
       [](CafeTable& t) {
         // Common odds stop at 0 instead of going below it, while rare odds still reach 60. The
         // two fields therefore need not add up to 1000, as they do after an upgraded avocado on
         // untouched odds (920 + 80).
         EXPECT_EQ(t.l().ComnOdds, 0);
         EXPECT_EQ(t.l().RareOdds, 60);
       }},
      {"avocado with nothing left to move", 137,
       [](CafeTable& t) {
         // Both ends are set together: nothing left to take from and a rare value already at 1000.
         // The row does not tell which of the two makes the food refuse.
         t.l().ComnOdds = 0;
         t.l().RareOdds = 1000;
       },
       "food_eat_confirm12_invalid", {}, kNo,
       [](CafeTable& t) {
         EXPECT_EQ(t.l().ComnOdds, 0);
         EXPECT_EQ(t.l().RareOdds, 1000);
       }},
      {"upgraded avocado", 167, [](CafeTable&) {}, "food_eat_confirm12_valid", {}, kOk,
       [](CafeTable& t) {
         EXPECT_EQ(t.l().ComnOdds, 920);
         EXPECT_EQ(t.l().RareOdds, 80);
       }},

      // ---- perks ----
      {"croissant", 18, [](CafeTable&) {}, "food_eat_confirm14", {"\""}, kOk,
       [](CafeTable&) { EXPECT_EQ(PerksInFlight(), std::vector<int>{30}); }},
      {"upgraded croissant", 156, [](CafeTable&) {}, "food_eat_confirm14_upgraded", {"\""}, kOk,
       [](CafeTable&) { EXPECT_EQ(PerksInFlight(), std::vector<int>{31}); }},
      {"kebab", 45, [](CafeTable&) {}, "food_eat_confirm6", {"\""}, kOk,
       [](CafeTable&) { EXPECT_EQ(PerksInFlight(), std::vector<int>{2}); }},
      {"upgraded kebab", 160, [](CafeTable&) {}, "food_eat_confirm6_upgraded", {"\""}, kOk,
       [](CafeTable&) { EXPECT_EQ(PerksInFlight(), std::vector<int>{32}); }},
      {"donut with no perk", 19, [](CafeTable&) {}, "food_eat_confirm8_invalid", {}, kNo,
       [](CafeTable&) { EXPECT_TRUE(PerksInFlight().empty()); }},
      {"donut copies the perk that came last", 19,
       [](CafeTable& t) {
         // The order of these calls is the point: 7 is gained after 5, so 7 is the perk copied.
         t.own(5);
         t.own(7);
       },
       "food_eat_confirm8", {TextArg(perkNameOf(7)), "\""}, kOk,
       [](CafeTable&) { EXPECT_EQ(PerksInFlight(), std::vector<int>{7}); }},
      {"upgraded donut sends two at once", 157,
       [](CafeTable& t) {
         // The reverse order of the row for the base donut. Perk 5 now comes last and is the one
         // copied, so taking the highest perk number would fail here.
         t.own(7);
         t.own(5);
       },
       "food_eat_confirm8_upgraded", {TextArg(perkNameOf(5)), "\""}, kOk,
       [](CafeTable&) { EXPECT_EQ(PerksInFlight(), (std::vector<int>{5, 5})); }},
      {"upgraded donut with no perk", 157, [](CafeTable&) {}, "food_eat_confirm8_invalid", {}, kNo,
       [](CafeTable&) { EXPECT_TRUE(PerksInFlight().empty()); }},

      // ---- tart lard ----
      {"tart lard, no item", 13, [](CafeTable&) {}, "food_eat_confirm3_invalid", {}, kNo,
       [](CafeTable& t) { EXPECT_EQ(t.raised["UpgradeItem"], 0); }},
      {"tart lard, a lone base item goes and nothing is upgraded", 13, [](CafeTable& t) { t.put(4, kPants); },
       "food_eat_confirm3", {}, kOk,
       [](CafeTable& t) {
         // A lone item is both leftmost and rightmost. It is given up as the price, which leaves
         // nothing in the slot to upgrade, yet the event is still raised once and the meal answers
         // as a success.
         EXPECT_EQ(t.slots(), none7());
         EXPECT_EQ(t.raised["UpgradeItem"], 1);
       }},
      {"tart lard, a lone evil item stays", 13, [](CafeTable& t) { t.put(4, kEvil); }, "food_eat_confirm3_invalid2", {},
       kNo, [](CafeTable& t) { EXPECT_EQ(t.slots(), with({{4, kEvil}})); }},
      {"tart lard, leftmost feeds rightmost", 13,
       [](CafeTable& t) {
         // Slots 1 and 7 are left empty on purpose: the ends are the outermost items held, not the
         // outermost slots. Pants in 2 pay, the claw in 3 is skipped, and the cactus in 6 turns
         // from 2 into 70.
         t.put(2, kPants);
         t.put(3, kClaw);
         t.put(6, kCactus);
       },
       "food_eat_confirm3", {}, kOk,
       [](CafeTable& t) {
         EXPECT_EQ(t.slots(), with({{3, kClaw}, {6, kCactusUp}}));
         EXPECT_EQ(t.raised["UpgradeItem"], 1);
         int pants = 0;  // the leftmost is gone, not only out of its slot
         rt().forEach<ItemParent>([&pants](ItemParent& i) { pants += i.MyItemID == kPants; });
         EXPECT_EQ(pants, 0);
       }},
      {"tart lard, an evil leftmost stays and the rightmost is upgraded", 13,
       [](CafeTable& t) {
         // An evil item cannot be given up, but that does not stop the upgrade: the cactus becomes
         // 70 and nothing is paid for it.
         t.put(1, kEvil);
         t.put(7, kCactus);
       },
       "food_eat_confirm3", {}, kOk, [](CafeTable& t) { EXPECT_EQ(t.slots(), with({{1, kEvil}, {7, kCactusUp}})); }},
      {"tart lard, an upgraded rightmost still costs the leftmost", 13,
       [](CafeTable& t) {
         // The price is not handed back when the upgrade fails: the pants are gone, slot 5 is
         // unchanged, and the answer is still the refusal at pitch 0.8.
         t.put(1, kPants);
         t.put(5, kPantsUp);
       },
       "food_eat_confirm3_invalid2", {}, kNo, [](CafeTable& t) { EXPECT_EQ(t.slots(), with({{5, kPantsUp}})); }},
      {"tart lard, an evil rightmost: the leftmost goes", 13,
       [](CafeTable& t) {
         // Compare the row above: an evil rightmost also stays as it was, but here the meal
         // answers with the success line at pitch 1.
         t.put(1, kPants);
         t.put(5, kEvil);
       },
       "food_eat_confirm3", {}, kOk, [](CafeTable& t) { EXPECT_EQ(t.slots(), with({{5, kEvil}})); }},
      {"tart lard, both evil", 13,
       [](CafeTable& t) {
         t.put(1, kEvil);
         // A second evil kind, different from the first, so that a swap of the two slots would
         // show.
         t.put(5, 173);
       },
       "food_eat_confirm3_invalid2_plural", {}, kNo,
       [](CafeTable& t) { EXPECT_EQ(t.slots(), with({{1, kEvil}, {5, 173}})); }},
      {"upgraded tart lard, two base items", 155,
       [](CafeTable& t) {
         // The upgraded food takes no payment and works on the two rightmost items. The claw in
         // slot 1 is third from the right, so it is neither upgraded nor removed.
         t.put(1, kClaw);
         t.put(3, kPants);
         t.put(6, kCactus);
       },
       "food_eat_confirm3_upgraded_plural", {}, kOk,
       [](CafeTable& t) {
         EXPECT_EQ(t.slots(), with({{1, kClaw}, {3, kPantsUp}, {6, kCactusUp}}));
         EXPECT_EQ(t.raised["UpgradeItem"], 2);
       }},
      {"upgraded tart lard, rightmost upgraded already", 155,
       [](CafeTable& t) {
         // Two items are in reach but one is already upgraded, so one upgrade remains. That gives
         // the _single line at the partial pitch.
         t.put(2, kPants);
         t.put(6, kCactusUp);
       },
       "food_eat_confirm3_upgraded_single", {}, kPartial,
       [](CafeTable& t) { EXPECT_EQ(t.slots(), with({{2, kPantsUp}, {6, kCactusUp}})); }},
      {"upgraded tart lard, a lone base item", 155, [](CafeTable& t) { t.put(7, kPants); },
       "food_eat_confirm3_upgraded_single", {}, kPartial,
       [](CafeTable& t) { EXPECT_EQ(t.slots(), with({{7, kPantsUp}})); }},
      {"upgraded tart lard, a lone upgraded item", 155, [](CafeTable& t) { t.put(7, kPantsUp); },
       "food_eat_confirm3_invalid2", {}, kNo, [](CafeTable& t) { EXPECT_EQ(t.slots(), with({{7, kPantsUp}})); }},
      {"upgraded tart lard, the two rightmost cannot be upgraded", 155,
       [](CafeTable& t) {
         // These pants could be upgraded, but they are third from the right. The food does not
         // search further left for a replacement, so the meal is refused and every slot keeps its
         // item.
         t.put(1, kPants);
         t.put(4, kEvil);
         t.put(5, kPantsUp);
       },
       "food_eat_confirm3_invalid2_plural", {}, kNo,
       [](CafeTable& t) { EXPECT_EQ(t.slots(), with({{1, kPants}, {4, kEvil}, {5, kPantsUp}})); }},
      {"upgraded tart lard, no item", 155, [](CafeTable&) {}, "food_eat_confirm3_invalid", {}, kNo, [](CafeTable&) {}},

      // ---- soup crackers ----
      {"soup crackers, base rightmost", 148,
       [](CafeTable& t) {
         // The leftmost item is given up and the rightmost turns into a squid in its own slot, so
         // slot 4 holds 31.
         t.put(2, kPants);
         t.put(4, kCactus);
       },
       "food_eat_confirm16", {}, kOk, [](CafeTable& t) { EXPECT_EQ(t.slots(), with({{4, kSquid}})); }},
      {"soup crackers, upgraded rightmost", 148,
       [](CafeTable& t) {
         // The squid takes over the level of the item it replaces: 70 is upgraded, so slot 4 gets
         // 99 and not 31.
         t.put(2, kPants);
         t.put(4, kCactusUp);
       },
       "food_eat_confirm16", {}, kOk, [](CafeTable& t) { EXPECT_EQ(t.slots(), with({{4, kSquidUp}})); }},
      {"soup crackers, a lone item goes with no squid", 148, [](CafeTable& t) { t.put(3, kCactus); },
       "food_eat_confirm16", {}, kOk, [](CafeTable& t) { EXPECT_EQ(t.slots(), none7()); }},
      {"soup crackers, a lone evil item", 148, [](CafeTable& t) { t.put(3, kEvil); }, "food_eat_confirm3_invalid2", {},
       kNo, [](CafeTable& t) { EXPECT_EQ(t.slots(), with({{3, kEvil}})); }},
      {"soup crackers, no item", 148, [](CafeTable&) {}, "food_eat_confirm3_invalid", {}, kNo, [](CafeTable&) {}},
      {"upgraded soup crackers fill slot 7", 171,
       [](CafeTable& t) {
         // Leaves slot 7 as the one free place, so the squid can go nowhere else.
         for (int s = 1; s <= 6; ++s) t.put(s, kPants);
       },
       "food_eat_confirm16_upgraded", {}, kOk,
       [](CafeTable& t) {
         EXPECT_EQ(t.slots().back(), kSquidUp);
         EXPECT_EQ(t.slots().front(), kPants) << "nothing is given up";
       }},
      {"upgraded soup crackers fill slot 1", 171,
       [](CafeTable& t) {
         for (int s = 2; s <= 7; ++s) t.put(s, kPants);
       },
       "food_eat_confirm16_upgraded", {}, kOk,
       [](CafeTable& t) {
         EXPECT_EQ(t.slots().front(), kSquidUp);
         // ItemInst is indexed by slot number from 1, while slots() starts at 0: ItemInst[1] and
         // slots().front() are the same place. The item's own WhatSlot has to agree with both.
         auto* squid = rt().find<ItemParent>(t.im().ItemInst[1]);
         // In a lambda a failed ASSERT returns from the lambda alone. It guards the access below,
         // and the remaining meals still run.
         ASSERT_NE(squid, nullptr);
         EXPECT_EQ(squid->WhatSlot, 1);
       }},
      {"upgraded soup crackers, every slot full", 171,
       [](CafeTable& t) {
         for (int s = 1; s <= 7; ++s) t.put(s, kPants);
       },
       "food_eat_confirm16_upgraded_invalid", {}, kNo,
       [](CafeTable& t) {
         // Kept in a local so that begin and end belong to one vector. Seven pants afterwards show
         // that a refusal costs no item.
         const std::vector<double> s = t.slots();
         EXPECT_EQ(std::count(s.begin(), s.end(), kPants), 7);
       }},

      // ---- lentil and tri-bagel ----
      {"lentil turns every item but the evil one", 61,
       [](CafeTable& t) {
         t.put(1, kPants);
         t.put(2, kPantsUp);
         t.put(5, kEvil);
       },
       "food_eat_confirm10", {}, kOk,
       [](CafeTable& t) {
         const std::vector<double> s = t.slots();
         EXPECT_NE(s[0], kPants);
         EXPECT_EQ(t.im().ItemLevel[static_cast<std::size_t>(s[1])], 1) << "an upgraded item becomes a base kind";
         // A lentil may draw from pools 1, 2 and 4. Pool 3 holds the cafe's foods, which must not
         // end up in an item slot.
         for (double k : {s[0], s[1]}) {
           const double pool = t.im().InItemPool[static_cast<std::size_t>(k)];
           EXPECT_TRUE(pool == 1 || pool == 2 || pool == 4) << k;
         }
         EXPECT_EQ(s[4], kEvil);
       }},
      {"lentil with no item", 61, [](CafeTable&) {}, "food_eat_confirm10", {}, kOk, [](CafeTable&) {}},
      {"lentil never leaves an item its own kind", 61,
       [](CafeTable& t) {
         // With just pants and cactus left to draw, excluding an item's own kind leaves the cactus
         // as the sole result. Five items make a lucky pass rare: with an even draw between both
         // kinds, five cacti would come up once in 32.
         for (double& pool : t.im().InItemPool) pool = 0;
         t.im().InItemPool[kPants] = t.im().InItemPool[kCactus] = 1;
         for (int s = 1; s <= 5; ++s) t.put(s, kPants);
       },
       "food_eat_confirm10", {}, kOk,
       [](CafeTable& t) {
         EXPECT_EQ(t.slots(), with({{1, kCactus}, {2, kCactus}, {3, kCactus}, {4, kCactus}, {5, kCactus}}));
       }},
      {"lentil draws the kinds supervisor 8 shares between shop and market", 61,
       [](CafeTable& t) {
         for (double& pool : t.im().InItemPool) pool = 0;
         // Kind 6 is the one kind left in any pool, so the result is certain if pool 4 counts and
         // impossible if it does not.
         t.im().InItemPool[6] = 4;
         t.put(1, kPants);
       },
       "food_eat_confirm10", {}, kOk, [](CafeTable& t) { EXPECT_EQ(t.slots()[0], 6); }},
      {"upgraded lentil leaves rare items", 163,
       [](CafeTable& t) {
         // A claw counts as rare and is passed over, while the cactus beside it must change: one
         // meal shows both sides of the rule.
         t.put(1, kClaw);
         t.put(2, kCactus);
       },
       "food_eat_confirm10", {}, kOk,
       [](CafeTable& t) {
         EXPECT_EQ(t.slots()[0], kClaw);
         EXPECT_NE(t.slots()[1], kCactus);
       }},
      {"upgraded lentil with only rare items", 163, [](CafeTable& t) { t.put(1, kClaw); },
       "food_eat_confirm10_invalid", {}, kNo, [](CafeTable& t) { EXPECT_EQ(t.slots(), with({{1, kClaw}})); }},
      {"tri-bagel copies the last kind bought", 179,
       [](CafeTable& t) {
         // The recorded kind replaces the rightmost item alone. Slot 1 holds the same kind as slot
         // 3 to show that matching items are not swept along.
         t.im().RecentBoughtItem = kCactus;
         t.put(1, kPants);
         t.put(3, kPants);
       },
       "food_eat_confirm19", {}, kOk, [](CafeTable& t) { EXPECT_EQ(t.slots(), with({{1, kPants}, {3, kCactus}})); }},
      {"tri-bagel before anything was bought", 179, [](CafeTable& t) { t.put(3, kPants); },
       "food_eat_confirm3_invalid2", {}, kNo, [](CafeTable& t) { EXPECT_EQ(t.slots(), with({{3, kPants}})); }},
      {"tri-bagel on an evil rightmost", 179,
       [](CafeTable& t) {
         // A purchase is recorded so that the evil item, not a missing purchase, is what causes
         // the refusal.
         t.im().RecentBoughtItem = kCactus;
         t.put(3, kEvil);
       },
       "food_eat_confirm3_invalid2", {}, kNo, [](CafeTable& t) { EXPECT_EQ(t.slots(), with({{3, kEvil}})); }},
      {"upgraded tri-bagel copies the upgraded form", 180,
       [](CafeTable& t) {
         // The record holds the base kind 2, yet slot 3 must receive 70: the food turns the kind
         // into its upgraded form before placing it.
         t.im().RecentBoughtItem = kCactus;
         t.put(3, kPants);
       },
       "food_eat_confirm19", {}, kOk, [](CafeTable& t) { EXPECT_EQ(t.slots(), with({{3, kCactusUp}})); }},

      // ---- moldy sandwich ----
      {"moldy sandwich: a kind held twice keeps its later draw, both forms", 81,
       [](CafeTable& t) {
         // A trigger belongs to the kind, not to one item. Two copies mean two draws for the same
         // kind, and the later draw must hold for both items and for the upgraded kind 68.
         t.put(1, kPants);
         t.put(4, kPants);
       },
       "food_eat_confirm17", {}, kOk,
       [](CafeTable& t) {
         ItemMGMT& im = t.im();
         EXPECT_EQ(im.ItemTrig[kPants], im.ItemTrig[kPantsUp]);
         // The description is the trigger's text followed by the unchanging base text, so it must
         // be rebuilt when the trigger changes.
         EXPECT_EQ(im.ItemDesc[kPants], im.ItemTrigText[kPants] + im.ItemDescBase[kPants]);
         // Items in slots carry their own copies of trigger and description. Updating the kind
         // tables alone would leave them with the old ones.
         for (int s : {1, 4}) EXPECT_EQ(rt().find<ItemParent>(im.ItemInst[static_cast<std::size_t>(s)])->EvType, im.ItemTrig[kPants]);
         EXPECT_EQ(rt().find<ItemParent>(im.ItemInst[1])->MyDesc, im.ItemDesc[kPants]);
       }},
      {"upgraded moldy sandwich leaves slot 1 alone", 164,
       [](CafeTable& t) {
         t.put(1, kPants);
         // A known trigger put in place before the meal, so that it can be recognised afterwards.
         t.im().ItemTrig[kPants] = "PegPop";
       },
       "food_eat_confirm17", {}, kOk, [](CafeTable& t) { EXPECT_EQ(t.im().ItemTrig[kPants], "PegPop"); }},

      // ---- the plates ----
      {"kidney bean refills the plate eaten from with a rare food", 46, [](CafeTable&) {}, "food_eat_confirm5", {}, kOk,
       [](CafeTable& t) {
         // Index 1 is plate 2, the plate eaten from. The new food must appear both in this list
         // and as a cell numbered 2.
         const double f = t.offers()[1];
         // Has to hold before f is used as an index: an empty plate reads -1, which would become a
         // huge index after the cast.
         ASSERT_TRUE(t.im().validKind(f));
         EXPECT_EQ(t.im().InItemPool[static_cast<std::size_t>(f)], 3);
         EXPECT_EQ(t.im().ItemTier[static_cast<std::size_t>(f)], 1);
         ASSERT_EQ(rt().count<ItemOfferCellCafe>(), 1);
         const auto* c = rt().first<ItemOfferCellCafe>();
         EXPECT_EQ(c->ItemSlotNum, 2);
         EXPECT_EQ(c->OfferHeldItem, f);
         EXPECT_EQ(c->IOCReveal, 0);
         EXPECT_EQ(c->x, 792);
         EXPECT_EQ(c->y, 854);
       }},
      {"kidney bean offers the upgraded form of a food upgraded for good", 46,
       [](CafeTable& t) {
         // Which rare food gets drawn is left to chance, so each of them is marked; any draw must
         // then arrive at level 2.
         for (int k : PoolKindsOf(t.im(), 1)) t.im().PermaUpgrade[static_cast<std::size_t>(k)] = 1;
       },
       "food_eat_confirm5", {}, kOk, [](CafeTable& t) { EXPECT_EQ(t.im().ItemLevel[static_cast<std::size_t>(t.offers()[1])], 2); }},
      {"upgraded kidney bean offers an upgraded rare food", 161, [](CafeTable&) {}, "food_eat_confirm5", {}, kOk,
       [](CafeTable& t) {
         const auto f = static_cast<std::size_t>(t.offers()[1]);
         EXPECT_EQ(t.im().ItemLevel[f], 2);
         EXPECT_EQ(t.im().ItemTier[f], 1);
       }},
      {"fava bean refills with an ultra-rare food", 138, [](CafeTable&) {}, "food_eat_confirm13", {}, kOk,
       [](CafeTable& t) {
         const auto f = static_cast<std::size_t>(t.offers()[1]);
         EXPECT_EQ(t.im().ItemTier[f], 2);
         EXPECT_EQ(t.im().InItemPool[f], 3);
       }},
      {"upgraded fava bean", 168, [](CafeTable&) {}, "food_eat_confirm13", {}, kOk,
       [](CafeTable& t) { EXPECT_EQ(t.im().ItemLevel[static_cast<std::size_t>(t.offers()[1])], 2); }},
      {"kidney bean with no rare food in the cafe offers nothing", 46,
       [](CafeTable& t) {
         // Foods of the other tiers stay in the pool. The plate remaining empty shows that the
         // bean does not fall back to them, though it still answers with its usual line.
         for (int k : PoolKindsOf(t.im(), 1)) t.im().InItemPool[static_cast<std::size_t>(k)] = 0;
       },
       "food_eat_confirm5", {}, kOk,
       [](CafeTable& t) {
         EXPECT_EQ(t.offers()[1], -1);
         EXPECT_EQ(rt().count<ItemOfferCellCafe>(), 0);
       }},
      {"jelly upgrades the base foods still offered", 129,
       [](CafeTable& t) {
         t.offer(1, 7);
         t.offer(3, 158);
       },
       "food_eat_confirm18", {}, kOk,
       [](CafeTable& t) {
         // Plate 1 goes from 7 to 154, plate 3 was upgraded already and keeps 158, and the empty
         // plate between them stays -1.
         EXPECT_EQ(t.offers(), (std::vector<double>{154, -1, 158}));
         const auto* c = rt().first<ItemOfferCellCafe>();
         // The cell keeps its own food, price and description, and these must follow the change on
         // the plate.
         EXPECT_EQ(c->OfferHeldItem, 154);
         EXPECT_EQ(c->IOCPrice, t.im().ItemPrice[154]);
         EXPECT_EQ(c->MyDesc, t.im().ItemDesc[154]);
         EXPECT_EQ(t.pitchesOf("snd_Jelly").size(), 1u);
         // One mark for two offers: the plate that was upgraded already gets none.
         EXPECT_EQ(rt().count(*tableClass("JellyNonUpgrFX")), 1);
         EXPECT_EQ(t.im().PermaUpgrade[7], 0) << "for this visit only";
       }},
      {"jelly with every offer upgraded already", 129, [](CafeTable& t) { t.offer(1, 154); }, "food_eat_confirm18_invalid",
       {}, kNo, [](CafeTable& t) { EXPECT_TRUE(t.pitchesOf("snd_Jelly").empty()); }},
      {"jelly leaves a cafe box on its plate alone", 129, [](CafeTable& t) { t.offer(1, 141); },
       "food_eat_confirm18_invalid", {}, kNo, [](CafeTable& t) { EXPECT_EQ(t.offers()[0], 141); }},
      {"upgraded jelly upgrades no cafe box for good", 165, [](CafeTable& t) { t.offer(3, 64); },
       "food_eat_confirm18_invalid", {}, kNo,
       [](CafeTable& t) {
         EXPECT_EQ(t.offers()[2], 64);
         EXPECT_EQ(t.im().PermaUpgrade[64], 0);
       }},
      {"upgraded jelly upgrades for good, an upgraded offer's base form too", 165,
       [](CafeTable& t) {
         t.offer(1, 7);
         t.offer(3, 158);
       },
       "food_eat_confirm18_upgraded", {}, kOk,
       [](CafeTable& t) {
         EXPECT_EQ(t.offers(), (std::vector<double>{154, -1, 158}));
         // The lasting flag is kept on the base kind. Plate 3 shows 158, so its flag belongs at
         // 36, although the plate itself does not change.
         EXPECT_EQ(t.im().PermaUpgrade[7], 1);
         EXPECT_EQ(t.im().PermaUpgrade[36], 1);
         EXPECT_EQ(t.pitchesOf("snd_Jelly").size(), 1u);
       }},
      {"upgraded jelly with no offer left", 165, [](CafeTable&) {}, "food_eat_confirm18_invalid", {}, kNo,
       [](CafeTable&) {}},

      // ---- noodle ----
      {"noodle with nothing eaten yet says nothing", 1, [](CafeTable&) { Money = 4; }, nullptr, {}, 0,
       [](CafeTable& t) {
         EXPECT_EQ(Money, 4);
         // The food to replay is left untouched, so eating a noodle cannot make the noodle its own
         // replay.
         EXPECT_EQ(t.im().RecentEatenFood, -1);
       }},
  };
  return m;
}

// The whole table runs inside one test. Expectations that fail do not stop the loop, and the trace
// names the meal they belong to.
TEST_F(CafeTable, EveryFoodDoesWhatItSays) {
  for (const Meal& meal : meals()) {
    SCOPED_TRACE(meal.name);
    // Rows overwrite globals such as Lives, MaxLives and the item pools, so each needs a new cafe.
    // The row's setup must come after this call.
    boot(false);
    meal.in(*this);
    eat(meal.food);
    ItemMGMT& m = im();
    const bool noodle = meal.food == 1 || meal.food == 153;
    // One line, one answering sound at its pitch, the upgraded sound for an upgraded food.
    const std::string mine = m.ItemLevel[static_cast<std::size_t>(meal.food)] == 2 ? "snd_UpgrFoodEffect" : "snd_FoodEffect";
    const std::string other = mine == "snd_FoodEffect" ? "snd_UpgrFoodEffect" : "snd_FoodEffect";
    if (meal.key) {
      // Comparing whole lists also catches a second line or a repeated sound, not just a missing
      // one.
      EXPECT_EQ(bubbles(), std::vector<std::string>{TextWithArgs(meal.key, meal.args)});
      EXPECT_EQ(pitchesOf(mine), std::vector<double>{meal.pitch});
    } else {
      EXPECT_TRUE(bubbles().empty());
      EXPECT_TRUE(pitchesOf(mine).empty());
    }
    EXPECT_TRUE(pitchesOf(other).empty());
    // Recorded as the last food eaten; a noodle only as the one shown.
    EXPECT_EQ(m.RecentEatenFoodDispID, meal.food);
    EXPECT_EQ(m.RecentEatenFoodDisp, m.ItemID[static_cast<std::size_t>(meal.food)]);
    // The noodle is shown as the last food eaten but must not replace the one it replays.
    if (!noodle) {
      EXPECT_EQ(m.RecentEatenFood, meal.food);
    }
    // Exactly one save per meal, refused meals and the silent noodle included.
    EXPECT_EQ(autosaves, 1);
    meal.out(*this);
  }
}

// A cafe box is eaten as one food of its tier, drawn from the cafe's own pool: that food's
// base effect runs and counts, whatever the cafe's permanent upgrades, and the food, not the
// box, is what was eaten.
TEST_F(CafeTable, ACafeBoxIsEatenAsOneFoodOfItsTier) {
  // The box to eat, the tier it draws from, and the food the seed is chosen to bring out.
  struct Row {
    int box, tier, food;
    std::function<void(CafeTable&)> in, out;
  };
  const Row rows[] = {
      {64, 0, 7, [](CafeTable&) {},
       [](CafeTable& t) {
         EXPECT_EQ(t.l().StrawberryEaten, 1);
         EXPECT_EQ(t.coins(), 1);
       }},
      // The upgraded strawberry would pay two.
      {64, 0, 7, [](CafeTable& t) { t.im().PermaUpgrade[7] = 1; },
       [](CafeTable& t) {
         EXPECT_EQ(t.l().StrawberryEaten, 1);
         EXPECT_EQ(t.coins(), 1);
       }},
      {141, 1, 18, [](CafeTable&) {}, [](CafeTable&) { EXPECT_EQ(PerksInFlight(), std::vector<int>{30}); }},
      {145, 2, 19, [](CafeTable&) {}, [](CafeTable&) { EXPECT_TRUE(PerksInFlight().empty()); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.box);
    boot(false);
    row.in(*this);
    const std::vector<int> foods = PoolKindsOf(im(), row.tier);
    // Without the wanted food in the list no seed could bring it to the front, and the search
    // would run through its 100000 tries in vain.
    ASSERT_NE(std::find(foods.begin(), foods.end(), row.food), foods.end());
    // Repeats the box's draw: shuffle the tier's foods and take the first. Each try shuffles a new
    // copy, because a list already shuffled by an earlier try would no longer match the game's
    // starting order.
    GameSeed = seedFor([&](Rng& r) {
      std::vector<int> drawn = foods;
      r.shuffle(drawn);
      return drawn.front() == row.food;
    });
    eat(row.box);
    EXPECT_EQ(im().RecentEatenFood, row.food);
    EXPECT_EQ(bubbles().size(), 1u);
    EXPECT_EQ(autosaves, 1);
    row.out(*this);
  }
}

// A rare food stands on the rare border, an ultra-rare one on its own; a common one on none.
TEST_F(CafeTable, ARareOrUltraRareFoodStandsOnItsOwnBorder) {
  struct Row {
    int tier;
    SpriteId border;  // kNoSprite: none
  };
  for (const Row row :
       {Row{0, kNoSprite}, Row{1, shop_art::rareBorder()}, Row{2, shop_art::ultraRareBorder()}}) {
    SCOPED_TRACE(row.tier);
    const std::vector<int> kinds = PoolKindsOf(im(), row.tier);
    ASSERT_FALSE(kinds.empty());
    // Tiers 0, 1 and 2 go to plates 1, 2 and 3, so the three rows can share one cafe.
    ItemOfferCellCafe* c = offer(row.tier + 1, kinds.front());
    h->step(3);
    // The border is looked at once the cell is revealed; before that, a missing one would prove
    // nothing for the common food.
    ASSERT_TRUE(c->revealed);
    const Entity* border = rt().find(c->RareBord);
    if (row.border == kNoSprite) {
      EXPECT_EQ(border, nullptr);
      continue;
    }
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->sprite, row.border);
  }
}

// A price the purse meets exactly shows as affordable, in dark digits; a coin short, red.
TEST_F(CafeTable, APriceShowsAffordableFromExactlyItsMoney) {
  ItemOfferCellCafe* c = offer(1, 7);
  h->step(3);
  ASSERT_TRUE(c->revealed);
  const double price = c->IOCPrice;
  // Keeps the lowest purse tried, price - 1, from being negative.
  ASSERT_GT(price, 0);
  struct Row {
    double money;
    int colour;
  };
  for (const Row row : {Row{price - 1, rgb(255, 0, 0)}, Row{price, kBlack}, Row{price + 1, kBlack}}) {
    SCOPED_TRACE(row.money);
    Money = row.money;
    // The colour is read from recorded draws, so a frame has to be drawn after the purse changes.
    h->step();
    const DrawRecord* digits = nullptr;
    // The price goes through an integer because std::to_string on a double would add six decimals.
    // The filter then skips outline copies and the same number drawn elsewhere, keeping the text 6
    // left of the cell's x.
    for (const DrawRecord* r : h->drawsNamed(std::to_string(static_cast<long long>(price))))
      if (r->kind == DrawRecord::Kind::Text && !r->outline && r->x == c->x - 6) digits = r;
    ASSERT_NE(digits, nullptr);
    EXPECT_EQ(digits->colour, row.colour);
  }
}

// A reroll takes the jelly's marks away with the foods they marked.
TEST_F(CafeTable, ARerollTakesTheJellysMarksAway) {
  offer(1, 7);
  h->step(3);
  eat(129);
  ASSERT_EQ(rt().count<JellyNonUpgrFX>(), 1);
  releaseOn(*h, *rt().first<RerollBtnCafe>());
  // The limit falling from 1 to 0 proves that the click caused a reroll, so the missing mark below
  // can be put down to it.
  ASSERT_EQ(rerollLimit(), 0) << "the reroll was made";
  EXPECT_EQ(rt().count<JellyNonUpgrFX>(), 0);
}

// A noodle on a plate, plain or upgraded, names what it would replay as soon as another
// food is eaten.
TEST_F(CafeTable, ANoodleOnAPlateNamesTheFoodJustEaten) {
  for (const int noodle : {1, 153}) {
    SCOPED_TRACE(noodle);
    ItemOfferCellCafe* cell = offer(1, noodle);
    h->step(2);
    eat(7);
    h->step();
    EXPECT_EQ(cell->MyDesc, noodleDesc(noodle));
    // The check above compares with noodleDesc alone and would pass if both texts lacked the name.
    // This one requires the strawberry's name in it.
    EXPECT_NE(cell->MyDesc.find(im().ItemID[7]), std::string::npos) << cell->MyDesc;
    // The next round lays its noodle on the same plate, so the old cell is cleared first.
    cell->destroy();
    h->step();
  }
}

// The plates' foods come in the order of their plates, whatever order they were laid in.
TEST_F(CafeTable, TheOffersComeInTheOrderOfTheirPlates) {
  // Laid as 3, 1, 2, so a list in order of creation would fail.
  offer(3, 7);
  offer(1, 13);
  offer(2, 158);
  std::vector<double> order;
  for (const ItemOfferCellCafe* c : CafeOffers()) order.push_back(c->ItemSlotNum);
  EXPECT_EQ(order, (std::vector<double>{1, 2, 3}));
}

// Rerolls earned with no reroll button standing join the budget the next button takes,
// starting from the base budget when the visit has none yet.
TEST_F(CafeTable, RerollsEarnedWithNoButtonStartFromTheBaseBudget) {
  rt().first<RerollBtnCafe>()->destroy();
  h->step();
  // -1 means no budget yet. It must not be counted as a number: adding 2 to it would give 1
  // instead of the base budget plus 2.
  im().RerollInfoCafe = -1;
  AddCafeRerolls(2);
  EXPECT_EQ(im().RerollInfoCafe, im().BaseRerolls + 2);
}

}  // namespace
}  // namespace glorp::test
