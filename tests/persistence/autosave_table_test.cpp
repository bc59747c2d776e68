// The autosave is one table of members, each by its exact name: a late run written, left
// by the pause menu's save and quit and continued by the title, writes every member again
// as it was; the continued run shows the zone's backdrop, plays its music and keeps each
// item's fire count of the last round.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/coins.h"
#include "board/layout.h"
#include "board/peg.h"
#include "board/restock.h"
#include "console/room_jump.h"
#include "core/game.h"
#include "core/game_modes.h"
#include "core/item_mgmt.h"
#include "core/lvl_mgmt.h"
#include "core/round_codes.h"
#include "items/item_cues.h"
#include "modes/dwarf_rounds.h"
#include "modes/fixture_gems.h"
#include "perks/enchantments.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "perks/perk_flight.h"
#include "perks/perk_mgmt.h"
#include "persistence/autosave.h"
#include "persistence/records.h"
#include "platform/audio.h"
#include "platform/rng.h"
#include "platform/world.h"
#include "presentation/backdrops.h"
#include "presentation/end_buttons.h"
#include "presentation/run_sounds.h"
#include "shop/unique_items.h"
#include "support/harness.h"
#include "support/title_player.h"

namespace glorp {
namespace {

using test::Harness;

// The record's members, as a reader outside the game knows them.
const std::vector<std::string> kMembers = {
    "A_GameVersion", "A_SVID", "A_ChallengeMode", "A_ChallengeName", "A_ChallengeTN", "A_ChallengeDesc",
    "A_StoreGlorpTrialsId", "A_StoreGlorpTrialDesc0", "A_StoreGlorpTrialDesc1", "A_StoreGlorpTrialDesc2",
    "A_StoreGlorpTrialDesc3", "A_StoreGlorpTrialDesc4", "A_RewardName", "A_RewardDesc", "A_RewardPreview",
    "A_RewardColor", "A_GameType", "A_RoundLimit",
    "A_OriginSeed", "A_CurrentSeed", "A_RNGInternal",
    "A_Money", "A_MoneyEarned", "A_MaxMoney", "A_ComnOdds", "A_RareOdds", "A_UltraRareOdds", "A_Lives",
    "A_MaxLives", "A_CurrentRound", "A_Goal", "A_Prestige", "A_Zone", "A_ShopsHit", "A_ShopInterval",
    "A_ClearedScreen", "A_ValidSlots", "A_SlotsPurchased", "A_JumblesUsed", "A_Jumbles", "A_JumblesCounter",
    "A_AllPoints", "A_RestockCount", "A_ItemTriggerCount", "A_ItemsTaken", "A_ShotsTaken", "A_BoardClears",
    "A_GlorpDeaths", "A_CounterFoodsEaten", "A_StrawberriesEaten", "A_MindsEyePegPops", "A_MindsEyePegDoubles",
    "A_MindsEyePegHalves", "A_MindsEyePegFullPops", "A_MindsEyeGlorpDeaths", "A_MindsEyeWallHits",
    "A_MindsEyeGlorpBounces", "A_MindsEyeSummons",
    "A_Items", "A_ItemTrigsPrevTurn", "A_ItemRoundsAlive", "A_UniqueItems", "A_Perks", "A_PermaUpgradedItems",
    "A_LastFoodEaten", "A_LastItemPurchased", "A_BalognaItemTrigs", "A_BalognaPerkTrigs",
    "A_Grid", "A_GridX", "A_GridY", "A_RealGridX", "A_RealGridY", "A_CellCoordX", "A_CellCoordY",
    "A_GoalHistory", "A_TimeLine", "A_LastSpecialEvent", "A_LastBossEvent",
    "A_GX_T1Status", "A_GX_T2Status", "A_GX_T3Status", "A_GX_T4Status", "A_GX_T5Status",
    "A_ScreenInitiated", "A_EventType", "A_EnchantGrid", "A_FrozenItems", "A_FrozenItemImages", "A_BoughtItems",
    "A_ShopItems", "A_CafeItems", "A_BMItems", "A_SkippedBMSeq", "A_GZRerolls", "A_CafeRerolls", "A_BMRerolls",
    "A_ClawMachinePlayBtnState", "A_ClawMachineCapsulePicked", "A_ClawMachineCapsuleID", "A_ClawMachineCapsuleX",
    "A_ClawMachineCapsuleY",
};

ItemMGMT& im() { return *rt().first<ItemMGMT>(); }

ItemParent* itemIn(int slot) {
  Entity* e = rt().find(im().ItemInst[static_cast<std::size_t>(slot)]);
  return e && e->alive() ? e->as<ItemParent>() : nullptr;
}

std::vector<int> plainKinds(int n) {
  std::vector<int> out;
  for (int k = 0; k < kItemKinds && static_cast<int>(out.size()) < n; ++k)
    if (!im().isFood(k) && !im().isPlaceholder(k) && !im().isMysteryBox(k)) out.push_back(k);
  return out;
}

// A run on its first board, its autosave written and its merges over: the board the
// record holds is the one that stays.
std::unique_ptr<Harness> runOnItsFirstBoard(std::uint64_t seed) {
  auto h = std::make_unique<Harness>(test::HarnessOptions{.room = {}, .seed = seed, .draw = true});
  jumpToRoomAfterBoot("Roo_Main");
  EXPECT_TRUE(h->stepUntil([&] { return h->room() == "Roo_Main" && FileExists(kAutoSaveKey); }, 600));
  EXPECT_TRUE(h->stepUntil(
      [&] {
        Entity* launcher = h->first("GlorpLauncher");
        return launcher && h->field(*launcher, "CanFire") == 1 && h->count("FakePegPar") == 0 &&
               h->count("AutoSaver") == 0;
      },
      600));
  h->step(10);
  return h;
}

// Leaves by the pause menu's save and quit, continues by the title's button, and waits
// for the continued board to settle (or for the reopened gift to stand).
void saveQuitAndContinue(Harness& h) {
  h.step(5);
  ASSERT_NO_FATAL_FAILURE(test::saveAndQuitToTitle(h));
  ASSERT_NO_FATAL_FAILURE(test::continueFromTitle(h));
  ASSERT_TRUE(h.stepUntil(
      [&] { return (!lvl()->SettlingSavedBoard && !rt().exists<FakePegPar>()) || h.count("GiftMGMT") > 0; }, 600));
  h.step(10);
}

// A board of 21 different rungs, as the record holds it.
void boardOfDifferentRungs() {
  LvlMGMT& l = *lvl();
  for (std::size_t n = 1; n < l.Grid.size(); ++n) l.Grid[n] = static_cast<double>(n);
}

// The first round from `from` whose timeline code is 0: a round without a venue.
double plainRoundFrom(double from) {
  for (double r = from; r < from + 20; ++r)
    if (timelineCode(r) == 0) return r;
  return from;
}

TEST(AutosaveTable, HoldsEachMemberOnceByItsExactName) {
  const std::vector<AutosaveMemberInfo> table = autosaveMembers();
  std::vector<std::string> names;
  for (const AutosaveMemberInfo& m : table) {
    names.push_back(m.name);
    EXPECT_FALSE(m.writer.empty()) << m.name;
    EXPECT_FALSE(m.reader.empty()) << m.name;
  }
  EXPECT_EQ(names.size(), 102u);
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "a member twice";
  std::vector<std::string> want = kMembers, have = names;
  std::sort(want.begin(), want.end());
  std::sort(have.begin(), have.end());
  EXPECT_EQ(have, want);

  // The record written holds exactly those members, and each one is needed: without it
  // the record is refused, naming it.
  auto h = runOnItsFirstBoard(5);
  const Json rec = buildAutoSave(true)[0];
  std::vector<std::string> written;
  for (auto it = rec.begin(); it != rec.end(); ++it) written.push_back(it.key());
  std::sort(written.begin(), written.end());
  EXPECT_EQ(written, want);
  std::string why;
  ASSERT_TRUE(autosaveUsable(Json::array({rec}), &why)) << why;
  for (const std::string& name : kMembers) {
    Json without = rec;
    without.erase(name);
    EXPECT_FALSE(autosaveUsable(Json::array({without}), &why)) << name;
    EXPECT_EQ(why, name);
  }
}

// One value just past what each member may hold refuses the record, at that member.
TEST(AutosaveTable, AValuePastAMembersRangeRefusesTheRecordAtIt) {
  auto h = runOnItsFirstBoard(5);
  const Json rec = buildAutoSave(true)[0];
  struct Case {
    const char* member;
    Json bad;
  };
  const Case cases[] = {
      {"A_GameVersion", 12},
      {"A_SVID", 12},
      {"A_ChallengeMode", 11},
      {"A_ChallengeName", 5},
      {"A_StoreGlorpTrialsId", 5},
      {"A_StoreGlorpTrialDesc3", -1},
      {"A_RewardColor", 0x1000000},
      {"A_GameType", 2},
      {"A_RoundLimit", 1},
      {"A_CurrentSeed", 0.5},
      {"A_Lives", 11},
      {"A_Zone", 6},
      {"A_ClearedScreen", 2},
      {"A_ValidSlots", 8},
      {"A_SlotsPurchased", 4},
      {"A_MindsEyeSummons", -1},
      {"A_Items", "-1,-1,-1,-1,-1,-1,-1"},
      {"A_Items", "-1,184,-1,-1,-1,-1,-1,-1"},
      {"A_ItemTrigsPrevTurn", "-1,-2,-1,-1,-1,-1,-1,-1"},
      {"A_UniqueItems", "0,2"},
      {"A_PermaUpgradedItems", "0,2"},
      {"A_LastFoodEaten", 184},
      {"A_CellCoordX", "-1,1,2,3,4,5,6,1,2,3,4,5,1,2,3,4,5,1,2,3,4,5"},
      {"A_GoalHistory", "8"},
      {"A_TimeLine", "0,10"},
      {"A_GX_T2Status", 2},
      {"A_EventType", 1},
      {"A_EnchantGrid", "-1,-1,-1"},
      {"A_FrozenItems", Json::array({-1, -1, -1, -1, -1, -1})},
      {"A_SkippedBMSeq", 2},
      {"A_BMRerolls", -1},
      {"A_ClawMachinePlayBtnState", 3},
      {"A_ClawMachineCapsulePicked", 4},
      {"A_ClawMachineCapsuleID", "0,4"},
  };
  for (const Case& c : cases) {
    Json bad = rec;
    bad[c.member] = c.bad;
    std::string why;
    EXPECT_FALSE(autosaveUsable(Json::array({bad}), &why)) << c.member << " = " << c.bad.dump();
    EXPECT_EQ(why, c.member) << c.bad.dump();
  }
}

// The seed comes back exactly, past ten digits too, whether written as a whole number or as
// the real older records hold; the "one back" of a run on seed 0 is -1, and the next
// advance starts that run at 0 again, and one back of -1 stays a record that can be read.
TEST(AutosaveTable, TheSeedReadsBackExactlyInEitherNumberForm) {
  auto h = runOnItsFirstBoard(5);
  struct Case {
    Json stored;
    std::int64_t seed, next;
  };
  const Case cases[] = {
      {154358619.0, 154358619, 154358620},
      {Json(std::int64_t{10000000005}), 10000000005, 10000000006},
      {Json(std::int64_t{9007199254740991}), 9007199254740991, 9007199254740992},
      {4503599627370497.0, 4503599627370497, 4503599627370498},
      {-1, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.dump());
    Json stored = buildAutoSave(true);
    stored[0]["A_CurrentSeed"] = c.stored;
    ASSERT_TRUE(autosaveUsable(stored));
    SaveDataToFile(stored, kAutoSaveKey);
    GameSeed = 77;
    lvl()->GameLoaded = false;
    Load_AutoSave();
    EXPECT_EQ(GameSeed, c.seed);
    const Json again = buildAutoSave(true)[0].at("A_CurrentSeed");
    EXPECT_TRUE(again.is_number_integer()) << again.dump();
    EXPECT_EQ(again.get<std::int64_t>(), c.seed) << "written back as the exact whole number";
    const Json back = buildAutoSave(false);
    EXPECT_EQ(back[0].at("A_CurrentSeed").get<std::int64_t>(), std::max<std::int64_t>(c.seed - 1, -1));
    EXPECT_TRUE(autosaveUsable(back)) << "the one-back record stays readable";
    UpdateSeed();
    EXPECT_EQ(GameSeed, c.next);
    EXPECT_EQ(rt().rng().seed(), static_cast<std::uint64_t>(c.next));
  }
}

// On an event round whose event is not drawn yet, the record carries the event name of the
// record it replaces, its first object's where it holds several; from a damaged one, only a
// name, so what it writes it can read back. A round without an event carries none.
TEST(AutosaveTable, OnlyAnEventNameIsCarriedFromTheRecordItReplaces) {
  auto h = runOnItsFirstBoard(5);
  double round = 0, plain = 0;
  for (double r = 2; r < 40 && round == 0; ++r)
    if (timelineCode(r) == 2) round = r;  // a special event's round
  for (double r = 2; r < 40 && plain == 0; ++r)
    if (timelineCode(r) == 0) plain = r;
  ASSERT_GT(round, 0);
  ASSERT_GT(plain, 0);
  CurrentRnd = round;
  ASSERT_EQ(h->count("EventMGMT"), 0);
  const Json good = buildAutoSave(true);
  struct Case {
    Json stored, written;
    Json second = nullptr;  // the name in a second object, none without
    bool plainRound = false;
  };
  const Case cases[] = {
      {"Fuse Party", "Fuse Party"}, {168.0, 0}, {0, 0}, {"", 0}, {nullptr, 0}, {Json::object({{"x", 1}}), 0}, {true, 0},
      {"Fuse Party", "Fuse Party", "Still Waters"},
      {"Fuse Party", "", nullptr, true},
  };
  for (const auto& [stored, written, second, plainRound] : cases) {
    SCOPED_TRACE(stored.dump() + ", then " + second.dump() + (plainRound ? ", a plain round" : ""));
    CurrentRnd = plainRound ? plain : round;
    Json previous = good;
    previous[0]["A_EventType"] = stored;
    if (!second.is_null()) {
      previous.push_back(good[0]);
      previous[1]["A_EventType"] = second;
    }
    SaveDataToFile(previous, kAutoSaveKey);
    const Json rec = buildAutoSave(true);
    EXPECT_EQ(rec[0].at("A_EventType"), written);
    std::string why;
    EXPECT_TRUE(autosaveUsable(rec, &why)) << why;
  }
}

// Coins still flying are saved as they will land: each small one adds a coin to the purse
// and to the coins earned, a big one doubles the purse and counts what it adds as earned.
TEST(AutosaveTable, CoinsStillFlyingAreSavedAsTheirLandingCountsThem) {
  struct Case {
    const char* what;
    int small, big;
    double money, earned;
    double cap = 999;
  };
  const Case cases[] = {
      {"small coins", 3, 0, 10, 4},
      {"a big coin over an earlier purse", 0, 1, 13, 3},
      {"small coins, then a big one", 2, 1, 7, 20},
      // The purse stops at its cap as each coin lands: the big one doubles the capped purse.
      {"small coins past the cap, then a big one", 5, 1, 18, 2, 20},
  };
  auto h = runOnItsFirstBoard(5);
  LvlMGMT& l = *lvl();
  const CoinIndic* counter = rt().first<CoinIndic>();
  ASSERT_NE(counter, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    l.MaxMoney = c.cap;
    Money = c.money;
    l.CoinsEarned = c.earned;
    // The small ones close by, the big one far off: they land in the order they are saved.
    for (int i = 0; i < c.small; ++i) rt().create<GhostCoin>(counter->x + 30 + i, counter->y + 30, "Prompts");
    for (int i = 0; i < c.big; ++i) rt().create<GhostCoinBig>(counter->x + 900, counter->y + 600, "Prompts");
    const Json rec = buildAutoSave(true)[0];
    ASSERT_TRUE(h->stepUntil([] { return !rt().exists<GhostCoin>(); }, 300));
    EXPECT_DOUBLE_EQ(rec.at("A_Money").get<double>(), Money);
    EXPECT_DOUBLE_EQ(rec.at("A_MoneyEarned").get<double>(), l.CoinsEarned);
  }
}

// A late run: every member holds something of its own. Continued, the run writes each
// member back as it was.
TEST(AutosaveTable, ALateRunWritesEveryMemberAgainAfterSaveQuitAndContinue) {
  auto h = runOnItsFirstBoard(57);
  LvlMGMT& l = *lvl();
  CurrentRnd = plainRoundFrom(47);
  boardOfDifferentRungs();
  Zone = 3;
  Goal = 123456.5;
  Prestige = 2;
  Money = 41;
  Lives = 2;
  MaxLives = 6;
  l.MaxMoney = 120;
  l.CoinsEarned = 333;
  l.ClearedScreen = true;
  l.ChallengeName = "Say \"hi\"";
  l.ChDesc = "two\nlines";
  l.SvRewardDesc = "one\nmore";
  l.RewardSVName = "Someone";
  l.StoreGlorpTrialDesc = {"a", "b", "c", "d", "e"};
  l.ComnOdds = 900;
  l.RareOdds = 90;
  l.UltraRareOdds = 10;
  l.ShopsHit = 9;
  l.ShopInterval = 3;
  l.JumbleCharges = 2;
  l.CounterJumbles = 11;
  double n = 1;
  for (double* c : {&l.AllPoints, &l.RestockCount, &l.ItemActvn, &l.ItemsPicked, &l.ShotsTaken, &l.BoardClears,
                    &l.GlorpDeaths, &l.CounterFoodsEaten, &l.StrawberryEaten, &l.CounterPegsPop, &l.CounterPegsDub,
                    &l.CounterPegsHaf, &l.CounterPegsFullPops, &l.CounterGlorpDeaths, &l.CounterWallHits,
                    &l.CounterBounces, &l.CounterSummons})
    *c = 100 + n++;
  l.RecentSpEv = 4;
  l.RecentBEv = 2;
  l.FactoryLevel = 1;
  l.ValidSlots = 5;
  im().SlotState[5] = 1;
  for (Entity* lock : rt().all(LockedSlot::classInfo()))
    if (lock->x < im().ItemX[6] - 1) lock->destroy();
  const std::vector<int> kinds = plainKinds(2);
  ASSERT_EQ(kinds.size(), 2u);
  ItemParent* a = PlaceItem(im(), kinds[0], 2);
  ItemParent* b = PlaceItem(im(), kinds[1], 5);
  ASSERT_TRUE(a && b);
  a->PrevTurnFireNum = 6;
  a->RoundsAlive = 14;
  b->PrevTurnFireNum = 3;
  b->RoundsAlive = 2;
  im().PermaUpgrade[20] = 1;
  im().RecentEatenFood = 22;
  im().RecentBoughtItem = kinds[1];
  RestoreUniqueItem(kUniquePlasticKey);
  ASSERT_NE(GainPerk(5, false), nullptr);
  ASSERT_NE(GainPerk(5, false), nullptr);
  ASSERT_NE(GainPerk(9, false), nullptr);
  Save_AutoSave(true);
  const Json before = (*LoadDataFromFile(kAutoSaveKey))[0];
  EXPECT_EQ(before.at("A_ChallengeName"), "Say \\'hi\\'");
  EXPECT_EQ(before.at("A_ChallengeDesc"), "two\\nlines");
  EXPECT_EQ(before.at("A_Perks"), "5,5,9");
  EXPECT_EQ(before.at("A_ItemTrigsPrevTurn"), "-1,-1,6,-1,-1,3,-1,-1");
  // Every number above differs from the others, so a member written from its neighbour
  // shows here; the continue below then writes the same record again, mistakes and all.
  const std::pair<const char*, double> written[] = {
      {"A_Money", 41},
      {"A_MaxMoney", 120},
      {"A_MoneyEarned", 333},
      {"A_Lives", 2},
      {"A_MaxLives", 6},
      {"A_ComnOdds", 900},
      {"A_RareOdds", 90},
      {"A_UltraRareOdds", 10},
      {"A_CurrentRound", CurrentRnd},
      {"A_Goal", 123456.5},
      {"A_Prestige", 2},
      {"A_Zone", 3},
      {"A_ShopsHit", 9},
      {"A_ShopInterval", 3},
      {"A_ValidSlots", 5},
      {"A_SlotsPurchased", 1},
      {"A_JumblesCounter", 11},
      {"A_AllPoints", 101},
      {"A_RestockCount", 102},
      {"A_ItemTriggerCount", 103},
      {"A_ItemsTaken", 104},
      {"A_ShotsTaken", 105},
      {"A_BoardClears", 106},
      {"A_GlorpDeaths", 107},
      {"A_CounterFoodsEaten", 108},
      {"A_StrawberriesEaten", 109},
      {"A_MindsEyePegPops", 110},
      {"A_MindsEyePegDoubles", 111},
      {"A_MindsEyePegHalves", 112},
      {"A_MindsEyePegFullPops", 113},
      {"A_MindsEyeGlorpDeaths", 114},
      {"A_MindsEyeWallHits", 115},
      {"A_MindsEyeGlorpBounces", 116},
      {"A_MindsEyeSummons", 117},
  };
  for (const auto& [name, value] : written) EXPECT_DOUBLE_EQ(before.at(name).get<double>(), value) << name;

  saveQuitAndContinue(*h);
  EXPECT_EQ(lvl()->ChallengeName, "Say \"hi\"");
  EXPECT_EQ(lvl()->ChDesc, "two\nlines");
  const Json after = buildAutoSave(true)[0];
  for (const std::string& name : kMembers) {
    ASSERT_TRUE(after.contains(name)) << name;
    EXPECT_EQ(after.at(name), before.at(name)) << name;
  }
}

// What a player sees and hears of the zone after a continue: the backdrop of the round (the
// zone before while rounds 21, 41 and 61 have not finished their venue; the galaxy in
// endless play), the zone's theme alone audible or the endless theme, and the end-run
// button in endless play. Each item's fire count of the last round is the saved one.
TEST(AutosaveTable, AContinuedRunShowsItsBackdropPlaysItsMusicAndKeepsFireCounts) {
  struct Case {
    const char* what;
    double round, zone;
    bool cleared;
    double backdrop;
    bool endless;
  };
  const Case cases[] = {
      {"round 41 before its venue", 41, 2, false, 2, false},
      {"round 41 after its venue", 41, 3, true, 3, false},
      {"round 47 in zone 3", 47, 3, true, 3, false},
      {"endless play", 85, 5, true, 6, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto h = runOnItsFirstBoard(77);
    LvlMGMT& l = *lvl();
    CurrentRnd = c.round;
    Zone = c.zone;
    l.ClearedScreen = c.cleared;
    if (c.round >= 81) {
      l.RoundLimit = 200;
      l.RoundGoal.resize(201, -1);
    }
    const std::vector<int> kinds = plainKinds(1);
    ItemParent* item = PlaceItem(im(), kinds[0], 3);
    ASSERT_NE(item, nullptr);
    item->PrevTurnFireNum = 9;
    Save_AutoSave(true);
    saveQuitAndContinue(*h);
    if (::testing::Test::HasFatalFailure()) return;

    const BGMGMT* bg = rt().first<BGMGMT>();
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->Backdrop, c.backdrop);
    Audio& a = rt().audio();
    int sets = 0;
    for (int set = 0; set < run_snd::kZoneThemeSets; ++set) {
      if (!a.isPlaying(run_snd::zoneTheme(set, 1))) continue;
      ++sets;
      for (int zone = 1; zone <= 4; ++zone) {
        const double want = c.endless ? 0 : zone == static_cast<int>(c.zone) ? 1 : 0;
        EXPECT_NEAR(a.gain(run_snd::zoneTheme(set, zone)), want, 1e-6) << "zone " << zone;
      }
    }
    EXPECT_EQ(sets, 1) << "one set of zone themes plays";
    EXPECT_EQ(a.isPlaying(run_snd::endlessTheme()), c.endless);
    EXPECT_EQ(rt().exists<EndGameBtn>(), c.endless);

    const ItemParent* back = itemIn(3);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->PrevTurnFireNum, 9);
    EXPECT_EQ(back->RndFireNum, 0) << "this round's count starts at 0";
  }
}

// Under the gem supervisor the record always holds the board's enchantments; a continued
// run gets them back on the same cells, one frame after the restore, each by its bolt.
TEST(AutosaveTable, TheGemSupervisorsEnchantmentsComeBackOnTheirCells) {
  auto h = runOnItsFirstBoard(91);
  lvl()->SVID = 11;
  lvl()->ClearedScreen = true;
  boardOfDifferentRungs();
  rt().create<SV11Manager>(0, 0, "GAME");
  // A gem kind, on the stand-in class so the test needs no gem's own behaviour.
  rt().create<test::FixtureGemTable>(0, 0, "GAME");
  constexpr double kKind = 21;
  // The enchantments the board carries, cell by cell, as the enchantment manager keeps them.
  EnchantMGMT* em = rt().first<EnchantMGMT>();
  ASSERT_NE(em, nullptr);
  const std::vector<double> cells = {17, 19, 21};
  std::fill(em->EnchantGrid.begin(), em->EnchantGrid.end(), -1);
  for (double n : cells) em->EnchantGrid[static_cast<std::size_t>(n)] = kKind;
  Save_AutoSave(true);
  const Json rec = (*LoadDataFromFile(kAutoSaveKey))[0];
  EXPECT_EQ(rec.at("A_EnchantGrid"), "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,21,-1,21,-1,21");

  saveQuitAndContinue(*h);
  if (::testing::Test::HasFatalFailure()) return;
  EXPECT_TRUE(rt().exists<SV11Manager>());
  ASSERT_TRUE(h->stepUntil([&] { return h->count("DwarfZaruPegLoader") == 0; }, 400)) << "the loader goes once it has acted";
  h->step(20);
  std::vector<double> now;
  for (Entity* e : rt().all(ParPeg::classInfo())) {
    const auto* p = static_cast<const ParPeg*>(e);
    const auto* ench = static_cast<const ParEnchant*>(rt().find(p->MyEnchInst));
    if (!ench || !p->cell()) continue;
    now.push_back(p->cell()->GridVal);
    EXPECT_EQ(ench->MyEnchantID, kKind);
  }
  std::sort(now.begin(), now.end());
  EXPECT_EQ(now, cells);
}

}  // namespace
}  // namespace glorp
