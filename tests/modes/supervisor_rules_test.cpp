// Supervisors 1 to 5 and 8 as a player's run has them: what each one's making edits in that
// run's tables, the rules it changes elsewhere (each seen with and without it on one seed),
// and exactly one of it, its edits made once, after every way a run starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/coins.h"
#include "board/launcher.h"
#include "board/restock.h"
#include "core/game.h"
#include "core/lives_money.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "items/event_log.h"
#include "items/game_events.h"
#include "items/item_engine.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "modes/supervisors.h"
#include "modes/sv_select.h"
#include "perks/par_perk.h"
#include "perks/perk_mgmt.h"
#include "persistence/autosave.h"
#include "persistence/records.h"
#include "presentation/end_buttons.h"
#include "presentation/hud.h"
#include "run/calc_win.h"
#include "run/round_goals.h"
#include "run/skip_merge.h"
#include "run/zone_door.h"
#include "shell/front_fixture.h"
#include "shop/black_market.h"
#include "shop/shop_buttons.h"
#include "shop/venue_open.h"
#include "modes/board_run.h"
#include "support/harness.h"
#include "support/shop_player.h"
#include "support/title_player.h"

namespace glorp::test {
namespace {

// Drives both the table test and every start. A number added here also needs its edits in editsOf
// or descriptionsOf, or the run is expected to match the plain one.
constexpr int kSupervisors[] = {1, 2, 3, 4, 5, 8};
// A kind number, used as an index into the pool, price and offset tables.
constexpr int kSquid = 31;
constexpr int kFlameThrower = 3;  // "1Second", second trigger "FirstPop"

// Every supervisor's modifier alive in the run; a run holds one at most.
int modifiersAlive() {
  int n = 0;
  // Goes over all eleven numbers, not just the ones tested here, so a modifier left over from
  // another supervisor raises the count too.
  for (int sv = 1; sv <= 11; ++sv) {
    const std::string cls = "SV" + std::to_string(sv) + "Manager";
    // A name with no class is passed over. Comparing the entity's own class name counts it under
    // that name alone, even if the class query were to return derived entities.
    if (const ClassInfo* c = ClassInfo::byName(cls))
      for (Entity* e : rt().all(*c)) n += e->alive() && e->cls().name == cls;
  }
  return n;
}

// What the modifiers edit, as the run holds it.
struct Tables {
  std::vector<double> pool, price, offset;
  std::vector<std::string> desc;
  double money = 0, maxMoney = 0, lives = 0, maxLives = 0, goal = 0;
  std::array<double, 6> odds{};
};

// Copies the values, so the result can be kept after its harness is gone. The run must already
// have its ItemMGMT and LvlMGMT, as both are dereferenced unchecked.
Tables tablesNow() {
  const ItemMGMT& im = *rt().first<ItemMGMT>();
  const LvlMGMT& l = *lvl();
  // Filled by position: the order must follow the fields of Tables, since two swapped neighbours
  // of one type would still compile.
  return {im.InItemPool,
          im.ItemPrice,
          im.OffsetPrice,
          im.ItemDesc,
          Money,
          l.MaxMoney,
          Lives,
          MaxLives,
          Goal,
          {l.ComnOdds, l.RareOdds, l.UltraRareOdds, l.PerkComnOdds, l.PerkRareOdds, l.PerkUltraRareOdds}};
}

// Field by field, naming the first kind that differs rather than printing whole tables.
void expectSameTables(const Tables& got, const Tables& want) {
  auto rows = [](const auto& a, const auto& b, const char* what) {
    // The size check keeps b[k] in range. A failed ASSERT leaves only this lambda, so the tables
    // after it are still compared.
    ASSERT_EQ(a.size(), b.size()) << what;
    for (std::size_t k = 0; k < a.size(); ++k)
      if (a[k] != b[k]) {
        ADD_FAILURE() << what << " of kind " << k << ": " << ::testing::PrintToString(a[k]) << ", wanted "
                      << ::testing::PrintToString(b[k]);
        return;
      }
  };
  rows(got.pool, want.pool, "pool");
  rows(got.price, want.price, "price");
  rows(got.offset, want.offset, "price offset");
  rows(got.desc, want.desc, "description");
  EXPECT_EQ(got.money, want.money);
  EXPECT_EQ(got.maxMoney, want.maxMoney);
  EXPECT_EQ(got.lives, want.lives);
  EXPECT_EQ(got.maxLives, want.maxLives);
  EXPECT_EQ(got.goal, want.goal);
  EXPECT_EQ(got.odds, want.odds);
}

// A run straight into the main room under supervisor `sv`, as glorp-sim --supervisor
// starts it, stepped until its board has landed.
std::unique_ptr<Harness> runUnder(int sv, std::uint64_t seed = 7) {
  // The plain run and the supervised one share the default seed, so a difference in their tables
  // comes from the supervisor and not from the draws. An `sv` of 0 is the plain run.
  auto h = landedRun({.room = "Roo_Main", .seed = seed, .draw = false, .bootFirst = true, .supervisor = sv});
  EXPECT_EQ(lvl()->SVID, sv);
  return h;
}

// The edits each supervisor's making leaves on a fresh run's tables, over the plain run's.
void editsOf(int sv, Tables& t) {
  switch (sv) {
    case 1:
      // The offset and the price move together: the plain price of 10 less 5 gives 5. The plain 10
      // is asserted before these rows are used.
      t.offset[kSquid] = -5;
      t.price[kSquid] = 5;
      t.pool[39] = 1;
      break;
    case 2:
      // These are final values rather than differences, so edits applied on top of themselves
      // would show as a mismatch.
      t.money = 15;
      t.odds = {900, 100, 6, 900, 100, 6};
      break;
    case 3:
      t.maxMoney = 200;
      break;
    case 5:
      t.lives = t.maxLives = 2;
      break;
    case 8:
      // Only these kinds change; every other pool entry must still equal the plain run's.
      for (int k : {6, 15, 27, 34, 42, 43, 47, 49, 51, 54, 58, 60, 66, 151})
        t.pool[static_cast<std::size_t>(k)] = 4;
      break;
    default:
      // Supervisor 4 lands here: its making leaves the numbers alone and changes only
      // descriptions, which descriptionsOf handles.
      break;
  }
}

// The descriptions a supervisor rewrites, checked on their own and then taken as they stand.
void descriptionsOf(int sv, const Tables& got, Tables& want) {
  // Reads the live run's item tables, so it has to be called while the harness that produced `got`
  // still exists.
  const ItemMGMT& im = *rt().first<ItemMGMT>();
  if (sv == 3) {
    // The upgraded strawberry states the cap.
    EXPECT_NE(got.desc[154].find("200"), std::string::npos) << got.desc[154];
    // The plain text must lack the number, or finding it under the supervisor would prove nothing.
    EXPECT_EQ(want.desc[154].find("200"), std::string::npos) << want.desc[154];
    // Taking the text over makes the later table comparison pass for this kind, so the two checks
    // above are the only ones on it.
    want.desc[154] = got.desc[154];
  }
  if (sv != 4) return;
  const std::string both = Text("1Second") + "\n" + Text("FirstPop");
  // rfind with position 0 matches only at the very start, so this asks whether the description
  // begins with both triggers in order.
  EXPECT_EQ(got.desc[kFlameThrower].rfind(both, 0), 0u) << got.desc[kFlameThrower];
  const auto upgraded = static_cast<std::size_t>(im.ItemPair[kFlameThrower]);
  EXPECT_EQ(got.desc[upgraded].rfind(both, 0), 0u) << "the upgraded kind reads its base kind's triggers";
  int shown = 0;
  for (std::size_t k = 0; k < got.desc.size(); ++k) {
    // Skipped kinds keep the plain run's text in `want`, so the table comparison still proves that
    // they did not change.
    if (im.ItemType[k] == 1 || im.MutantTrig[k].empty()) continue;  // foods and one-trigger kinds stay
    // A negative pair is raised to 0 before the cast, since converting a negative double to an
    // unsigned type is undefined.
    const std::size_t pair = static_cast<std::size_t>(std::max(0.0, im.ItemPair[k]));
    // An upgraded kind takes its triggers from its base. The base must have a lower number and
    // point back: if kind 3 pairs with a level 2 kind k above it and k pairs with 3, base is 3 for
    // both. The link back also stops a pair that was raised to 0 from passing as an upgrade of
    // kind 0.
    const std::size_t base = im.ItemLevel[k] == 2 && pair < k && im.ItemPair[pair] == k ? pair : k;
    const std::string second = "\n" + Text(im.MutantTrig[base]);
    const std::size_t at = got.desc[k].find(second);
    EXPECT_NE(at, std::string::npos) << "kind " << k << ": " << got.desc[k];
    // The search resumes one character past the first hit, so a description that had the trigger
    // line added twice fails here.
    EXPECT_EQ(got.desc[k].find(second, at + 1), std::string::npos) << "kind " << k << " shows it twice";
    EXPECT_EQ(got.desc[k], Text(im.ItemTrig[base]) + second + im.ItemDescBase[k]) << "kind " << k;
    want.desc[k] = got.desc[k];
    ++shown;
  }
  // Guards the loop itself: if the skip condition ever passed over nearly everything, the checks
  // above would succeed without testing anything.
  EXPECT_GT(shown, 100);
}

// The copy is made before the harness is destroyed on return, so the plain run is over before a
// supervised one begins.
Tables plainTables() {
  auto h = runUnder(0);
  return tablesNow();
}

// The tables of a fresh run under `sv`, as the plain run's with that supervisor's edits.
Tables freshTablesUnder(int sv, const Tables& plain, const Tables& got) {
  // `got` supplies only the rewritten descriptions; the numbers come from the plain run and
  // editsOf, so a wrong number in `got` cannot slip into what is wanted.
  Tables want = plain;
  editsOf(sv, want);
  descriptionsOf(sv, got, want);
  return want;
}

// One modifier of `sv`'s class, the one the run controller keeps.
void expectOneModifier(int sv) {
  const std::string cls = "SV" + std::to_string(sv) + "Manager";
  // With exactly one alive, and SVManager leading to a live entity of the right class, the
  // controller's modifier must be that one.
  EXPECT_EQ(modifiersAlive(), 1);
  Entity* m = rt().find(lvl()->SVManager);
  ASSERT_NE(m, nullptr) << "SVManager keeps no modifier";
  EXPECT_EQ(m->cls().name, cls);
}

TEST(Supervisors, EachModifierEditsAFreshRunsTablesOnce) {
  const Tables plain = plainTables();
  // Pins the plain values that the expected edits start from, so a changed base price fails here
  // by name instead of as a puzzling supervisor row.
  ASSERT_EQ(plain.price[kSquid], 10);
  ASSERT_EQ(plain.goal, 8);
  for (int sv : kSupervisors) {
    SCOPED_TRACE("supervisor " + std::to_string(sv));
    auto h = runUnder(sv);
    expectOneModifier(sv);
    const Tables got = tablesNow();
    expectSameTables(got, freshTablesUnder(sv, plain, got));
  }
}

// ---- the rules elsewhere, each row once under its supervisor and once without ----

struct RuleRow {
  const char* what;
  // The supervisor for the in-force run; the other run uses 0.
  int sv;
  // Plays the row on a landed board; `inForce` says which of the two runs this is.
  std::function<void(Harness&, bool inForce)> play;
};

// Looks the manager up on each call, because every run has its own. A reference kept from an
// earlier run would dangle.
ItemMGMT& im() { return *rt().first<ItemMGMT>(); }

// Counts Fire entries only. Forced entries are a separate kind in the log, which the card tower
// row counts for itself.
std::vector<std::uint64_t> firesOf(int slot) {
  std::vector<std::uint64_t> frames;
  for (const EventLogEntry& e : EventLog::get().entries())
    if (e.kind == EventLogEntry::Kind::Fire && e.slot == slot) frames.push_back(e.frame);
  return frames;
}

// The item fires once, or twice three frames apart, after `cause`.
void expectFires(Harness& h, const std::function<void()>& cause, bool twice) {
  // Cleared before it starts, so fires from placing the item or from an earlier cause are not
  // counted. Ten frames leave room for a second fire three frames after the first.
  EventLog::get().clear();
  EventLog::get().start();
  cause();
  h.step(10);
  EventLog::get().stop();
  const std::vector<std::uint64_t> frames = firesOf(1);
  ASSERT_EQ(frames.size(), twice ? 2u : 1u);
  if (twice) {
    // Frames 100 and 103 would pass. The size is asserted first, so both entries exist when they
    // are read.
    EXPECT_EQ(frames[1] - frames[0], 3u);
  }
}

// RGCalc on a round whose goal stands already at `goal`.
double goalAfterCalc(Harness& h, double goal) {
  // Sets the goal afresh on each call, so a row can call this repeatedly without the growth
  // compounding. The round stays at 5 afterwards.
  CurrentRnd = 5;
  lvl()->RoundGoal[5] = goal;
  rt().createAtDepth<RGCalc>(0, 0, 100);
  h.step(2);
  return lvl()->RoundGoal[5];
}

int squidsOnOffer() {
  int n = 0;
  // Four offer fields are read, which is why the reroll row adds 4 to its offers for each press.
  for (double k : {im().ItemOfferId1, im().ItemOfferId2, im().ItemOfferId3, im().ItemOfferId5})
    n += k == kSquid;
  return n;
}

// A local static is built on first use, so the list is ready even when the suite's instantiation
// asks for its size during static initialisation.
const std::vector<RuleRow>& ruleRows() {
  static const std::vector<RuleRow> rows = {
      {"supervisor 1: rerolled offers turn into the squid about 1 in 7", 1,
       [](Harness& h, bool inForce) {
         im().InItemPool[kSquid] = 0;  // only the rule brings it
         // Matches the 24 presses of the loop below, each of which must be able to reroll.
         im().RerollInfoGlorpMart = 24;
         GiveItem(-1);
         ASSERT_TRUE(h.stepUntil([&] { return shopReady(h); }, 200));
         int squids = 0, offers = 0;
         for (int i = 0; i < 24; ++i) {
           releaseOn(h, *h.first("RerollBtn"));
           h.step(11);
           squids += squidsOnOffer();
           offers += 4;
         }
         EXPECT_EQ(offers, 96);
         if (inForce) {
           // 24 presses of 4 offers make 96, and 96 / 7 is about 13.7. The wide bounds allow for
           // chance while still ruling out a rule that hardly ever or nearly always acts.
           EXPECT_GE(squids, 6) << "about 14 expected";
           EXPECT_LE(squids, 26);
         } else {
           EXPECT_EQ(squids, 0);
         }
       }},
      {"supervisor 1: the black market's offers never turn", 1,
       [](Harness& h, bool) {
         GiveItemBM(-1);
         ASSERT_TRUE(h.stepUntil([] { return rt().exists<RerollBtnBM>(); }, 200));
         h.step(30);
         auto* bm = rt().first<BlackMarketMGMT>();
         ASSERT_NE(bm, nullptr);
         const auto seed = GameSeed;
         int squids = 0;
         for (int i = 0; i < 16; ++i) {
           // Set again before every press, so the limit never runs out during the sixteen.
           rt().first<RerollBtnBM>()->RerollLimit = 5;
           releaseOn(h, *h.first("RerollBtnBM"));
           h.step(11);
           for (double k : {bm->BMItemOfferId1, bm->BMItemOfferId2, bm->BMItemOfferId3})
             squids += k == kSquid;
         }
         // Each reroll moves the seed on by one. Without this check, presses that did nothing
         // would also give no squids and the row would pass emptily.
         EXPECT_EQ(GameSeed - seed, 16) << "every press rerolled";
         EXPECT_EQ(squids, 0);
       }},
      {"supervisor 2: the shop opens as round 1's board lands, before any shot", 2,
       [](Harness& h, bool inForce) {
         // Stops at whichever comes first, the shop or a board ready for a shot, so the same wait
         // serves both runs and the last line tells which it was.
         ASSERT_TRUE(h.stepUntil([&] { return shopShowing(h) || readyToShoot(); }, 600));
         EXPECT_EQ(CurrentRnd, 1);
         EXPECT_EQ(GameMode, 0) << "no shot taken";
         EXPECT_EQ(shopShowing(h), inForce);
       }},
      {"supervisor 3: a launch costs two lives, and one life left goes to 0", 3,
       [](Harness& h, bool inForce) {
         ASSERT_TRUE(h.stepUntil(readyToShoot, 600));
         ASSERT_EQ(Lives, 5);
         h.aimAndLaunch(960, 800);
         EXPECT_EQ(Lives, inForce ? 3 : 4);
         ASSERT_TRUE(h.stepUntil(readyToShoot, 1500));
         // From one life both runs must end at 0: the plain cost gives 1 - 1, while the cost of
         // two has to stop at 0 rather than reach -1.
         EditLives(false, false, true, 1);
         h.aimAndLaunch(960, 800);
         EXPECT_EQ(Lives, 0);
       }},
      {"supervisor 3: the last-shot warning shows at two lives, after the shop too", 3,
       [](Harness& h, bool inForce) {
         for (double lives : {1.0, 2.0}) {
           SCOPED_TRACE(lives);
           EditLives(false, false, true, lives);
           // Removes warnings already on screen, so one left from the previous pass cannot affect
           // the next.
           for (Entity* e : h.all("LastShotIndic")) e->destroy();
           h.step();
           // Exactly one of the two values warns in each run: 2 when a launch costs two lives, 1
           // when it costs one.
           EXPECT_EQ(ShowLastShotWarning(420), inForce ? lives == 2 : lives == 1);
         }
         for (Entity* e : h.all("LastShotIndic")) e->destroy();
         EditLives(false, false, true, 2);
         h.step();
         GiveItem(-1);
         ASSERT_TRUE(h.stepUntil([&] { return shopReady(h); }, 200));
         // Plays the shop move by move until the helper reports no more; the bound of 400 ends the
         // loop even if it never does.
         for (int moves = 0; moves < 400 && playShopDone(h); ++moves) {
         }
         h.step(5);
         EXPECT_EQ(h.count("LastShotIndic"), inForce ? 1 : 0);
       }},
      {"supervisor 3: a level-up restock throws two coins more", 3,
       [](Harness& h, bool inForce) {
         const int before = h.count("GhostCoin");
         lvl()->BonusRestocks = 1;
         // Sets the restock timer to run out at once, so the restock happens within the next two
         // steps.
         lvl()->setTimer(LvlMGMT::kRestock, 1);
         h.step(2);
         EXPECT_EQ(h.count("GhostCoin") - before, inForce ? 3 : 1);
       }},
      {"supervisor 3: the fast sequence's extra coins stop one and two short of the cap", 3,
       [](Harness& h, bool inForce) {
         LvlMGMT& l = *lvl();
         auto firstBatchCoins = [&](double below) {
           // Each call starts with none of the earlier sequence or its coins left, so the count
           // returned belongs to this batch alone.
           for (const char* cls : {"SkipMerge", "GhostCoin", "CoinIndic"})
             for (Entity* e : h.all(cls)) e->destroy();
           h.step();
           Money = l.MaxMoney - below;
           l.BonusRestocks = 20;  // the fewest played at once, one a batch
           l.InRestockSeq = 1;
           l.AllowPause = 0;
           l.setTimer(LvlMGMT::kRestock, 1);
           // The remaining total dropping below 20 marks the first batch as played, and the coins
           // are counted before more can pile up.
           EXPECT_TRUE(h.stepUntil(
               [] { return rt().exists<SkipMerge>() && rt().first<SkipMerge>()->TtlRestocks < 20; }, 10));
           return h.count("GhostCoin");
         };
         const std::vector<int> coins = {firstBatchCoins(0), firstBatchCoins(1), firstBatchCoins(2),
                                         firstBatchCoins(3)};
         // Under the cap of 200, money of 198 leaves room for the usual coin and one extra, and
         // 197 for both extras. The plain run throws its one coin whenever there is any room.
         EXPECT_EQ(coins, inForce ? std::vector<int>({0, 1, 2, 3}) : std::vector<int>({0, 1, 1, 1}));
       }},
      {"supervisor 4: goals grow by half, halves to even, past the cut-off unrounded", 4,
       [](Harness& h, bool inForce) {
         EXPECT_EQ(lvl()->RoundGoal[1], 8) << "round 1 keeps its goal";
         EXPECT_EQ(goalAfterCalc(h, 27), inForce ? 40 : 27);  // 40.5
         // The two ties fix the rounding: 40.5 goes down to 40 and 37.5 goes up to 38. Rounding
         // halves up would give 41 for the first, and cutting them off would give 37 for the
         // second.
         EXPECT_EQ(goalAfterCalc(h, 25), inForce ? 38 : 25);  // 37.5
         EXPECT_EQ(goalAfterCalc(h, 24), inForce ? 36 : 24);
         EXPECT_EQ(goalAfterCalc(h, 3e9 + 1), inForce ? 4.5e9 + 1.5 : 3e9 + 1);
       }},
      {"supervisor 4: the goal worked out again past round 80 grows by half too", 4,
       [](Harness& h, bool inForce) {
         // A shot that meets round 85's goal once: the round just won has its goal again.
         auto settle = [] {
           LvlMGMT& l = *lvl();
           CurrentRnd = 85;
           // Makes index 85 valid on a list that may not reach that far yet.
           if (l.RoundGoal.size() < 90) l.RoundGoal.resize(90, -1);
           l.RoundGoal[85] = 10;
           Goal = 10;
           l.TotalNum = 0;
           // Equal to the goal of 10, so the shot meets it exactly once. All inputs are set again
           // on each call, so the second settling starts like the first.
           l.PotentialNum = 10;
           l.BonusRestocks = 0;
           CalcWinRound();
           return l.RoundGoal[85];
         };
         const double with = settle();
         // Shows that the goal really was worked out again; otherwise both results could be the
         // untouched 10 and the plain run would still match.
         EXPECT_NE(with, 10);
         // The same board is settled again without the modifier, giving the base for the half. In
         // the plain run nothing is destroyed and the two results must be equal.
         for (Entity* e : h.all("SV4Manager")) e->destroy();
         h.step();  // the restocks wait two frames: the board still stands as it did
         const double plain = settle();
         EXPECT_EQ(with, inForce ? roundHalfEven(plain * 1.5) : plain);
       }},
      {"supervisor 4: a timer item whose second trigger is FirstPop fires on the first pop", 4,
       [](Harness& h, bool inForce) {
         ItemParent* item = PlaceItem(im(), kFlameThrower, 1);
         ASSERT_NE(item, nullptr);
         EXPECT_EQ(item->EvType, "1Second");
         EXPECT_EQ(item->EvTypeAlt, inForce ? "FirstPop" : "Empty");
         h.step(2);
         EventLog::get().clear();
         EventLog::get().start();
         // The item stands alone in slot 1 and its first trigger is the timer, so this event can
         // reach it only through the second one.
         EXPECT_EQ(ItemMetaOrder("FirstPop"), inForce ? 1 : 0);
         h.step(5);
         EventLog::get().stop();
         EXPECT_EQ(firesOf(1).size(), inForce ? 1u : 0u);
       }},
      {"supervisor 4: the card tower fires, once, an item whose second trigger counts pops", 4,
       [](Harness& h, bool inForce) {
         ASSERT_NE(PlaceItem(im(), 33, 1), nullptr);  // "FirstPop", then "30Popped"
         ASSERT_NE(PlaceItem(im(), 0, 2), nullptr);   // "10Popped", then "PassGoal"
         ASSERT_NE(TakePerk(perk_kind::kCardTower), nullptr);
         h.step(30);
         // Put back to 0 once the log stops, so the run does not go on as if a shot were under
         // way.
         GameMode = 1;  // a ball in play
         EventLog::get().clear();
         EventLog::get().start();
         GameEv(ev::Popped15);
         h.step(12);
         EventLog::get().stop();
         GameMode = 0;
         int forced[3] = {};
         for (const EventLogEntry& e : EventLog::get().entries())
           if (e.kind == EventLogEntry::Kind::Forced && e.slot >= 1 && e.slot <= 2) ++forced[e.slot];
         // Slot 1 counts pops only in its second trigger, so it is forced only under the
         // supervisor. Slot 2 counts them in its first and is forced in both runs, which shows
         // that the perk acted.
         EXPECT_EQ(forced[1], inForce ? 1 : 0);
         EXPECT_EQ(forced[2], 1);
       }},
      {"supervisor 5: a triggered item fires twice, 3 frames apart, and a forced one too", 5,
       [](Harness& h, bool inForce) {
         ItemParent* item = PlaceItem(im(), kFlameThrower, 1);
         ASSERT_NE(item, nullptr);
         h.step(2);
         // The ordinary trigger and the forced one are logged separately, so each must show its
         // own pair of fires.
         expectFires(
             h, [] { ItemMetaOrder("1Second"); }, inForce);
         expectFires(
             h, [item] { ForceTrigger(*item, 1, 1); }, inForce);
       }},
  };
  return rows;
}

class SupervisorRule : public ::testing::TestWithParam<std::size_t> {};

TEST_P(SupervisorRule, HoldsOnlyUnderItsSupervisor) {
  const RuleRow& row = ruleRows()[GetParam()];
  // Each pass has a new harness on the same seed, so what one run does to the board or tables
  // cannot reach the other. A fatal failure inside a row ends only that play.
  for (bool inForce : {true, false}) {
    SCOPED_TRACE(std::string(row.what) + (inForce ? ", in force" : ", without"));
    auto h = runUnder(inForce ? row.sv : 0, 11);
    row.play(*h, inForce);
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, SupervisorRule, ::testing::Range<std::size_t>(0, ruleRows().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& i) {
                           // Names follow the position in the list, so a row inserted in the
                           // middle renumbers those after it.
                           return "Row" + std::to_string(i.param);
                         });

// ---- every start ----

void waitForBoard(Harness& h) {
  ASSERT_TRUE(h.stepUntil(
      [] { return rt().roomStarted() && rt().room() == "Roo_Main" && rt().first<ItemMGMT>(); }, 600));
  h.step(3);
}

void throughTheDoor(Harness& h) {
  ASSERT_TRUE(h.stepUntil([] { return rt().exists<FactoryDoorInput>(); }, 300));
  releaseOn(h, *h.first("FactoryDoorInput"));
  ASSERT_TRUE(h.stepUntil([] { return !rt().exists<FactoryDoor>() && !rt().exists<FakePegPar>(); }, 400));
  h.step(5);
}

// On until the run takes a shot (or, under supervisor 2, round 1's shop takes choices),
// through the zone door when the start brings one.
void untilPlayable(Harness& h) {
  // The first wait accepts the door as well as a playable board, because not every start brings
  // one; the second runs after the door and accepts only a playable board or shop.
  ASSERT_TRUE(
      h.stepUntil([&] { return rt().exists<FactoryDoorInput>() || readyToShoot() || shopReady(h); }, 600));
  if (rt().exists<FactoryDoorInput>()) throughTheDoor(h);
  ASSERT_TRUE(h.stepUntil([&] { return readyToShoot() || shopReady(h); }, 600));
}

class EveryStart : public ::testing::TestWithParam<int> {};

// Go on the supervisor screen, a restart, a new game after a lost run, save and quit and a
// continue: each leaves the one modifier with the tables of a fresh run under it.
TEST_P(EveryStart, LeavesOneModifierWithItsEditsOnce) {
  const int sv = GetParam();
  Tables fresh;
  {
    // The inner block ends this harness before the main one is made; only the copied tables
    // outlive it.
    auto h = runUnder(sv);
    fresh = tablesNow();
  }
  auto check = [&](const char* start) {
    SCOPED_TRACE(start);
    expectOneModifier(sv);
    // Compared with the same fresh tables after every start, so edits that pile up are caught: a
    // squid offset of -10 instead of -5 would fail.
    expectSameTables(tablesNow(), fresh);
  };

  Harness h;
  stepToTitle(h);
  GAME& g = *game();
  g.U_TutorialBeaten = 1;
  g.U_CustomMode = 1;
  g.U_ChallengeMode = 1;
  // Unlocks all eleven, so that the start button accepts whichever supervisor the arrow stops on.
  for (int n = 1; n <= 11; ++n) g.U_SV[static_cast<std::size_t>(n)] = 1;
  SaveData("Progression2");
  h.step(2);
  h.world().gotoRoom("Roo_SuperVisor");
  ASSERT_TRUE(
      h.stepUntil([] { return rt().roomStarted() && supervisorMGMT() && lvl()->GameFader == 0; }, 60));
  h.step(2);
  while (supervisorMGMT()->SelectSV != sv) {
    releaseOn(h, *h.first("SVBtn_SwitchArrowR"));
    // Waits for the turning preview to go before the next press; if it stays, the assertion leaves
    // the loop instead of pressing on.
    ASSERT_TRUE(h.stepUntil([] { return !rt().exists<SVFakePreview>(); }, 30));
  }
  releaseOn(h, *h.first("SVBtn_StartShift"));
  ASSERT_TRUE(h.stepUntilRoom("Roo_Main", 30));
  waitForBoard(h);
  untilPlayable(h);
  check("go");

  rt().create<RestartRun>(0, 0, "GAME");
  waitForBoard(h);
  untilPlayable(h);
  check("restart");

  CurrentRnd = 5;
  EditLives(false, false, true, 0);
  // No points against a goal of 100 with no lives left makes the round a loss, which brings up the
  // new game button.
  lvl()->TotalNum = 0;
  lvl()->RoundGoal[5] = 100;
  CalcWinRound();
  ASSERT_TRUE(h.stepUntil([] { return rt().exists<GONewGameBtn>() && RestartReady == 1; }, 700));
  h.step(30);  // its fade-in
  releaseOn(h, *h.first("GONewGameBtn"));
  h.step();
  waitForBoard(h);
  untilPlayable(h);
  check("new game");

  // Under supervisor 2 the run is left from round 1's open shop, which comes back as it was.
  const std::array<double, 4> offers = {im().ItemOfferId1, im().ItemOfferId2, im().ItemOfferId3,
                                        im().ItemOfferId5};
  // A fatal failure inside a helper returns only from that helper; this wrapper ends the test too,
  // rather than continuing from the wrong screen.
  ASSERT_NO_FATAL_FAILURE(saveAndQuitToTitle(h));
  ASSERT_NO_FATAL_FAILURE(continueFromTitle(h));
  h.stepUntil([] { return !rt().exists<FakePegPar>(); }, 300);
  h.step(5);
  check("continue");
  if (sv == 2) {
    EXPECT_TRUE(shopShowing(h)) << "round 1's shop comes back";
    // The offers were copied before quitting, so this compares the restored shop with the one that
    // was left and would notice a fresh draw.
    EXPECT_EQ(
        (std::array<double, 4>{im().ItemOfferId1, im().ItemOfferId2, im().ItemOfferId3, im().ItemOfferId5}),
        offers);
  }
}

INSTANTIATE_TEST_SUITE_P(Supervisors, EveryStart, ::testing::ValuesIn(kSupervisors),
                         [](const ::testing::TestParamInfo<int>& i) {
                           return "SV" + std::to_string(i.param);
                         });

}  // namespace
}  // namespace glorp::test
