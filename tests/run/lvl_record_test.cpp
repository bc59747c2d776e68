/*
 * Checks the state a newly created LvlMGMT starts with. One test replaces the controller in a
 * running game and follows it from creation into its first step, when the restock pools appear;
 * the other reads the defaults of the controller the harness booted, by field name for the plain
 * numbers and through the object for strings and lists.
 */
#include <gtest/gtest.h>

#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "support/harness.h"

namespace glorp {
namespace {

using test::Harness;

TEST(RunRecord, FreshControllerResetsMoneyAndHasNoPoolsInItsFirstFrame) {
  Harness h;
  h.step(3);
  // Any value other than 3 will do here: it shows that creating the controller resets the money.
  Money = 57;
  h.first<LvlMGMT>()->destroy();
  LvlMGMT* l = h.world().create<LvlMGMT>(96, 96, "GAME");
  EXPECT_EQ(Money, 3);
  EXPECT_EQ(Zone, 1);  // the old controller's destruction
  EXPECT_FALSE(l->hasRestockPools());
  // There are 22 entries for 21 cells, because cells count from 1 and index 0 is spare.
  EXPECT_TRUE(l->Grid == std::vector<double>(22, -1));  // no peg stands before the first board
  h.step(1);
  ASSERT_TRUE(l->hasRestockPools());

  // Pool i covers rounds RDS1[i]..RDS2[i] and fills with the one id it holds.
  struct Pool {
    int i;
    double lo, hi, id;
  } pools[] = {{1, 1, 4, 1},       {2, 5, 9, 2},       {31, 150, 154, 31},
               {32, 155, 159, 31}, {35, 170, 174, 31}, {36, 175, 999999, 31}};
  // From pool 2 on, pool i starts at round 5 * (i - 1) and spans five rounds: pool 31 covers 150
  // to 154. Pool 1 has only four rounds, and pool 36 runs on from 175. The id stops at 31 while
  // the pool numbers go on.
  for (const Pool& p : pools) {
    EXPECT_EQ(l->RDS1[p.i], p.lo) << p.i;
    EXPECT_EQ(l->RDS2[p.i], p.hi) << p.i;
    EXPECT_EQ(l->RestockDS[p.i], std::vector<double>{p.id}) << p.i;
  }
}

TEST(RunRecord, CreationSetsTheRecordDefaults) {
  Harness h;
  h.step(3);
  struct Case {
    const char* field;
    double value;
  } cases[] = {{"ChallengeMode", -1},      {"SVID", 0},
               {"SVManager", -1},          {"RoundNumCutOff", 1e9},
               {"Initial_HighPegNum", -1}, {"Sec5Mark", -1},
               {"MaxMoney", 99},           {"ValidSlots", 4},
               {"BuySlotCost", 5},         {"JumbleCharges", 1},
               {"ComnOdds", 950},          {"RareOdds", 50},
               {"UltraRareOdds", 2},       {"PerkRareOdds", 50},
               {"WinRound", 81},           {"RoundLimit", 81},
               {"BonusRestockSpd", 1},     {"RestockPool", 1},
               {"ShopInterval", 5},        {"RGReady", 1},
               {"RecentSpEv", -1},         {"GlorpLaunchSpd", 20},
               {"AllowPause", 1},          {"UpdatedMindsEyeRFN", 1},
               {"RoundTimeLimit", 240},    {"GameFadeMode", -1},
               {"GameFader", 1},           {"GameFadeSpd", 0.05},
               {"GameStarted", 0},         {"UseInitDoor", 0},
               {"MysteryBoxInstID", -1}};
  for (const Case& c : cases) EXPECT_EQ(h.field("LvlMGMT", c.field), c.value) << c.field;

  LvlMGMT* l = h.first<LvlMGMT>();
  EXPECT_EQ(l->ChallengeName, -1);
  EXPECT_EQ(l->StoreGlorpTrialDesc, std::vector<std::string>(5, ""));
  EXPECT_TRUE(l->Status.empty());
  EXPECT_TRUE(l->StatusIndicInstList.empty());
  // The normal layout places four slots in one column, 56 apart, and leaves the other four at -1.
  // The alternate layout places all eight, in two columns of four, 43 apart.
  EXPECT_EQ(l->StatusX, (std::vector<double>{636, 636, 636, 636, -1, -1, -1, -1}));
  EXPECT_EQ(l->StatusY, (std::vector<double>{311, 367, 423, 479, -1, -1, -1, -1}));
  EXPECT_EQ(l->StatusXAlt, (std::vector<double>{629, 629, 629, 629, 755, 755, 755, 755}));
  EXPECT_EQ(l->StatusYAlt, (std::vector<double>{302, 345, 388, 431, 302, 345, 388, 431}));
  EXPECT_EQ(l->SlotActvCount, std::vector<double>(8, 0));
}

}  // namespace
}  // namespace glorp
