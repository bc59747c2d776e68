// The run modifiers as a run starts them: their edits of the perk table, the drawn perk
// triggers of supervisor 7, the existence test the other parts use, the seed advance and the
// trials' tier penalties.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/game_modes.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "modes/run_modifiers.h"
#include "modes/supervisors.h"
#include "modes/trials_run.h"
#include "perks/par_perk.h"
#include "perks/perk_mgmt.h"
#include "persistence/autosave.h"
#include "persistence/records.h"
#include "platform/rng.h"
#include "support/harness.h"
#include "support/bare_board.h"

namespace glorp::test {
namespace {

// The game booted headless; `mode` sets the run type before the main board room starts,
// as the mode screens do.
struct RunStart : ::testing::Test {
  std::unique_ptr<Harness> h;

  // Every call starts a new game on seed 7, so a test may boot several times and compare the
  // results. A failed ASSERT here returns only from this helper; the test body carries on after
  // it.
  void boot(const std::function<void(LvlMGMT&)>& mode = {}, bool withAutosave = false) {
    h.reset();  // one game at a time
    h = std::make_unique<Harness>(HarnessOptions{.room = "", .seed = 7});
    ASSERT_TRUE(bootPastSplash(*h));
    if (mode) mode(*lvl());
    // Written after `mode` has run, so the record is built from the run type just set, and before
    // the board room starts, so that the start finds it in the store.
    if (withAutosave) SaveDataToFile(buildAutoSave(true), kAutoSaveKey);
    ASSERT_TRUE(enterBareBoard(*h));
    h->step(2);
    ASSERT_NE(perkMgmt(), nullptr);
  }
  // Fetched at each call rather than kept, because a later boot() replaces the whole game.
  PerkMGMT& pm() { return *perkMgmt(); }
};

// The table of a run without modifiers, to compare with.
struct Table {
  // Both vectors are indexed by perk id, as is `trigger`; `odds` holds common, rare and ultra-rare
  // in that order.
  std::vector<double> pool, tier;
  std::vector<std::string> trigger;
  double odds[3];
};

// The result holds copies, so it outlives the game it was read from. Callers need that, since
// their next boot() destroys that game.
Table plainTable(RunStart& t) {
  t.boot();
  const PerkMGMT& p = *perkMgmt();
  const LvlMGMT& l = *lvl();
  return {p.InPerkItemPool, p.PerkTier, p.PerkTrigger, {l.PerkComnOdds, l.PerkRareOdds, l.PerkUltraRareOdds}};
}

TEST_F(RunStart, EachModifierEditsThePerkTableAsTheRunStarts) {
  const Table plain = plainTable(*this);
  ASSERT_EQ(plain.pool.size(), static_cast<std::size_t>(kPerkRows));
  ASSERT_EQ(plain.odds[0], 950);
  struct Case {
    const char* what;
    double svid, challenge, trial;
    // Perk ids that must read 0 in the pool; the others must keep the value of the plain run.
    std::vector<int> out;  // perks taken out of the chest pool
    bool rareOut;          // and every rare and ultra-rare perk
    std::vector<double> odds;
  } cases[] = {
      {"supervisor 2", 2, -1, -1, {}, false, {900, 100, 6}},
      {"challenge 2", 0, 2, -1, {14}, false, {950, 50, 2}},
      {"challenge 3", 0, 3, -1, {}, true, {1000, 0, 0}},
      {"challenge 7", 0, 7, -1, {6, 26}, false, {950, 50, 2}},
      {"trial level 1", 0, 10, 0, {}, false, {950, 50, 2}},
      {"trial level 2", 0, 10, 1, {12}, false, {950, 50, 2}},
      {"trial level 3", 0, 10, 2, {}, false, {950, 50, 2}},
      {"supervisor 3", 3, -1, -1, {}, false, {950, 50, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases set all three fields, with -1 for no challenge or trial, and each gets its own
    // boot, so no edit carries over to the next case.
    boot([&](LvlMGMT& l) {
      l.SVID = c.svid;
      l.ChallengeMode = c.challenge;
      l.StoreGlorpTrialsId = c.trial;
    });
    for (int id = 0; id < kPerkRows; ++id) {
      const auto i = static_cast<std::size_t>(id);
      const bool out = std::count(c.out.begin(), c.out.end(), id) > 0 ||
                       (c.rareOut && (plain.tier[i] == 1 || plain.tier[i] == 2));
      // Compared with the plain table rather than with 1, so a perk that is out of the pool anyway
      // still passes. For challenge 7 only rows 6 and 26 must be 0; for challenge 3 it is every
      // row whose plain tier is 1 or 2.
      EXPECT_EQ(pm().InPerkItemPool[i], out ? 0 : plain.pool[i]) << "perk " << id;
    }
    // The extra parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    EXPECT_EQ((std::vector<double>{lvl()->PerkComnOdds, lvl()->PerkRareOdds, lvl()->PerkUltraRareOdds}), c.odds);
    EXPECT_EQ(pm().PerkTrigger, plain.trigger);
  }
}

TEST_F(RunStart, SupervisorSevenDrawsEveryRowsTriggerOnlyForAFreshRun) {
  const Table plain = plainTable(*this);
  const std::vector<std::string>& list = sv7PerkTriggers();
  ASSERT_EQ(list.size(), 29u);
  // One trigger is listed twice, so the 29 entries hold at most 28 different ones.
  ASSERT_EQ(std::count(list.begin(), list.end(), "2Popped"), 2);

  boot([](LvlMGMT& l) { l.SVID = 7; });
  std::set<std::string> drawn;
  for (int id = 0; id < kPerkRows; ++id) {
    const auto i = static_cast<std::size_t>(id);
    const std::string& t = pm().PerkTrigger[i];
    EXPECT_NE(std::find(list.begin(), list.end(), t), list.end()) << "perk " << id << " " << t;
    EXPECT_EQ(pm().PerkTrigText[i], Text(t));
    // The description must be rebuilt along with the trigger: the drawn trigger's text, then the
    // row's base text.
    EXPECT_EQ(pm().PerkDesc[i], Text(t) + pm().PerkDescBase[i]);
    drawn.insert(t);
  }
  // Shows that rows draw separately; a single draw shared by the table would leave one entry in
  // the set.
  EXPECT_GT(drawn.size(), 10u);
  EXPECT_NE(pm().PerkTrigger, plain.trigger);
  // A perk taken afterwards listens to its row's drawn trigger.
  ParPerk* perk = TakePerk(3);
  ASSERT_NE(perk, nullptr);
  EXPECT_EQ(perk->EvType, pm().PerkTrigger[3]);

  // A copy, because the next boot() replaces the table it came from.
  const std::vector<std::string> first = pm().PerkTrigger;
  boot([](LvlMGMT& l) { l.SVID = 7; });
  EXPECT_EQ(pm().PerkTrigger, first) << "the same seed draws the same triggers";

  // An old autosave left in the store makes no continue: a new run draws all the same.
  boot([](LvlMGMT& l) { l.SVID = 7; }, true);
  EXPECT_EQ(pm().PerkTrigger, first);
}

TEST_F(RunStart, EachTestedModifierIsInForceOnlyInItsOwnRun) {
  struct Case {
    double svid, challenge;
    RunModifier m;
  } cases[] = {
      {3, -1, RunModifier::SV3}, {4, -1, RunModifier::SV4}, {5, -1, RunModifier::SV5}, {9, -1, RunModifier::SV9},
      {11, -1, RunModifier::SV11}, {0, 3, RunModifier::CH3}, {0, 7, RunModifier::CH7}, {0, 8, RunModifier::CH8},
  };
  const RunModifier all[] = {RunModifier::SV3, RunModifier::SV4, RunModifier::SV5, RunModifier::SV9,
                             RunModifier::SV11, RunModifier::CH3, RunModifier::CH7, RunModifier::CH8};
  for (const Case& c : cases) {
    SCOPED_TRACE("supervisor " + std::to_string(c.svid) + " challenge " + std::to_string(c.challenge));
    boot([&](LvlMGMT& l) {
      l.SVID = c.svid;
      l.ChallengeMode = c.challenge;
    });
    // Checks both directions at once: the case's own modifier must be in force and the other seven
    // must not.
    for (RunModifier m : all) EXPECT_EQ(modifierInForce(m), m == c.m) << static_cast<int>(m);
  }
  // With no callback the run keeps its default type, and none of the eight may be in force.
  boot();
  for (RunModifier m : all) EXPECT_FALSE(modifierInForce(m)) << static_cast<int>(m);
}

TEST_F(RunStart, UpdateSeedAdvancesTheSeedAndReplaysItsDraws) {
  boot();
  // Draws from the game's shared generator and so moves it on; each call continues where the last
  // one stopped.
  auto draws = [] {
    std::vector<std::int64_t> out;
    for (int i = 0; i < 6; ++i) out.push_back(rt().rng().irandom(1000000));
    return out;
  };
  constexpr std::int64_t kTop = std::numeric_limits<std::int64_t>::max();
  // Past 2^53 a real could not hold the seed one on; the record's "one back" -1 starts at 0.
  struct Case {
    // Negative seeds go to 0 instead of counting up, so -5 gives 0 and not -4. The largest value
    // also goes to 0, as adding one would overflow.
    std::int64_t seed, advanced;
  } cases[] = {{0, 1},  {41, 42}, {9999999999, 10000000000}, {9007199254740993, 9007199254740994},
               {-5, 0}, {-1, 0},  {kTop - 1, kTop},         {kTop, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    GameSeed = c.seed;
    UpdateSeed();
    EXPECT_EQ(GameSeed, c.advanced);
    EXPECT_EQ(rt().rng().seed(), static_cast<std::uint64_t>(c.advanced));
    const std::vector<std::int64_t> first = draws();
    for (int i = 0; i < 17; ++i) rt().rng().next();  // other draws in between change nothing
    // The seed has to be put back first, since UpdateSeed() has already moved it on; without this
    // the second call would advance from 42 to 43 in the 41 case.
    GameSeed = c.seed;
    UpdateSeed();
    EXPECT_EQ(draws(), first);
    // A separate generator on the advanced seed gives the same first number, so UpdateSeed()
    // leaves the shared one at its very start, with no draw used up.
    Rng fresh(static_cast<std::uint64_t>(c.advanced));
    EXPECT_EQ(fresh.irandom(1000000), first[0]);
  }
  // Two advances in a row draw differently from one.
  GameSeed = 41;
  UpdateSeed();
  const std::vector<std::int64_t> one = draws();
  UpdateSeed();
  EXPECT_EQ(GameSeed, 43);
  EXPECT_NE(draws(), one);
}

TEST_F(RunStart, TierPenaltiesBlowAnEvilItemIntoItsSlot) {
  struct Case {
    double level, tier;  // the trial id 0..4, the tier 1..5
    int slot, kind;      // kind -1: a boss tier, which leaves the slots alone
  } cases[] = {
      {0, 1, 3, 172}, {1, 1, 1, 175}, {1, 3, 4, 178}, {2, 1, 1, 176}, {2, 5, 1, 182}, {3, 1, 3, 174},
      {3, 2, 1, 181}, {4, 2, 4, 177}, {4, 3, 1, 173}, {0, 2, 3, -1},  {1, 4, 1, -1},  {3, 3, 3, -1},
  };
  // One board serves all the cases, so later ones place their item in slots that earlier ones have
  // used, slot 1 above all.
  boot();
  ItemMGMT& im = *rt().first<ItemMGMT>();
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " tier " + std::to_string(c.tier));
    const auto s = static_cast<std::size_t>(c.slot);
    ItemParent* before = PlaceItem(im, 1, c.slot);
    ASSERT_NE(before, nullptr);
    // The id is kept because the pointer must not be used once the item is gone; looking up the id
    // tells whether it still lives.
    const Id beforeId = before->id();
    // The return value says whether a penalty applied: true for level 0 tier 1, which turns slot 3
    // into kind 172, and false for level 0 tier 2.
    EXPECT_EQ(GlorpTrialTierEffect(c.level, c.tier), c.kind != -1);
    h->step();
    if (c.kind == -1) {
      EXPECT_EQ(im.ItemInst[s], beforeId);
      EXPECT_EQ(im.Item[s], 1);
      continue;
    }
    EXPECT_EQ(rt().find(beforeId), nullptr) << "the old item is blown away";
    EXPECT_EQ(im.Item[s], c.kind);
    // The slot's kind and its instance are stored apart, so the instance is followed too: it must
    // be a live item whose own kind agrees with the slot.
    Entity* now = rt().find(im.ItemInst[s]);
    ASSERT_NE(now, nullptr);
    ASSERT_NE(now->as<ItemParent>(), nullptr);
    EXPECT_EQ(now->as<ItemParent>()->MyItemID, c.kind);
  }
}

TEST_F(RunStart, TheLastTierOfLevelFiveTakesEveryPerkAway) {
  struct Case {
    std::vector<int> perks;
    // Explosions go by perk held, not by times taken: 3, 3, 5, 7 is four takes but three
    // explosions, with one sound for them all. With no perks there is neither, though the call
    // still returns true.
    int explosions, sounds;
  } cases[] = {{{3, 3, 5, 7}, 3, 1}, {{}, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.perks.size());
    boot();
    for (int id : c.perks) ASSERT_NE(TakePerk(id), nullptr);
    h->step(30);
    // Counted after the perks are taken, so that only what the penalty adds is measured.
    const int fxBefore = h->count("PerkExplodeFX"), soundsBefore = h->played("snd_PegDelete");
    EXPECT_TRUE(GlorpTrialTierEffect(4, 5));
    EXPECT_EQ(h->count("PerkExplodeFX") - fxBefore, c.explosions);
    EXPECT_EQ(h->played("snd_PegDelete") - soundsBefore, c.sounds);
    // The effects are counted in the frame of the call, but the perks are checked for removal only
    // after one more step.
    h->step();
    EXPECT_EQ(h->count("ParPerk"), 0);
    EXPECT_TRUE(pm().PerkInst.empty());
    EXPECT_TRUE(pm().PerkDispList.empty());
    EXPECT_EQ(pm().PerkCount, 0);
    // The row fills again from its start.
    ParPerk* again = TakePerk(5);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->x, pm().PerkX);
  }
}

}  // namespace
}  // namespace glorp::test
