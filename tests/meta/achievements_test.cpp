/*
 * Drives achievement reporting through a test harness and compares what the store and the games
 * service were told. UnlockAchievement gives the store the name itself and the games service the
 * identifier looked up for it. The later tests fill the ownership or win arrays by hand, run a
 * check or create the win object, and read the store's list back. That list keeps growing within
 * one harness, so the loops over cases measure from its size before the call.
 */
#include "meta/achievements.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "core/seams.h"
#include "core/shared.h"
#include "modes/sv_unlocks.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/world.h"
#include "presentation/game_win.h"
#include "support/harness.h"

namespace glorp {
namespace {

// Matches any part of a line, so a test that expects a text to be absent must first clear the log
// of earlier calls.
bool logged(const std::string& line) {
  const auto& lines = recentLog();
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(line) != std::string::npos; });
}

// What both services have been told since the last clear, the games service by id.
struct Reports {
  std::vector<std::string> store, games;
};
Reports reports(test::Harness& h) {
  auto& s = h.world().services();
  return {s.store().achievements(), s.games().unlockedAchievements()};
}

TEST(Achievements, KnownNamesReachBothServicesUnknownOnesNeither) {
  test::Harness h;
  h.step(2);
  auto& services = h.world().services();
  clearRecentLog();

  EXPECT_TRUE(UnlockAchievement("MAX_RESTOCK"));
  EXPECT_TRUE(logged("Unlocking achievement MAX_RESTOCK"));
  EXPECT_FALSE(logged("Unknown Achievement Id"));
  EXPECT_TRUE(UnlockAchievement("MAX_RESTOCK"));  // reported again each time it holds again
  // Without this the line left by the accepted name would still match the check below that nothing
  // was unlocked.
  clearRecentLog();
  EXPECT_FALSE(UnlockAchievement("MAX_RESTOK"));
  EXPECT_TRUE(logged("Unknown Achievement Id. Did not match with an achievement MAX_RESTOK"));
  EXPECT_FALSE(logged("Unlocking achievement"));
  EXPECT_FALSE(UnlockAchievement(""));

  // Two accepted calls give two entries; the misspelt and the empty name add none.
  EXPECT_EQ(services.store().achievements(), (std::vector<std::string>{"MAX_RESTOCK", "MAX_RESTOCK"}));
  const std::string id(AchievementServiceId("MAX_RESTOCK"));
  // The games service keeps an achievement once however often it is reported.
  EXPECT_EQ(services.games().unlockedAchievements(), (std::vector<std::string>{id}));
  EXPECT_EQ(AchievementServiceId("MAX_RESTOK"), kUnknownAchievement);
  // The layers beside meta report through its seam, to the same effect.
  EXPECT_TRUE(seams::UnlockAchievement("TUTORIAL_SKIP"));
  EXPECT_FALSE(seams::UnlockAchievement("TUTORIAL_SKIPPED"));
  EXPECT_EQ(services.store().achievements().back(), "TUTORIAL_SKIP");
}

TEST(Achievements, EveryReportedNameHasItsOwnIdentifier) {
  test::Harness h;  // the table is the games-service holder's, installed at boot
  const char* names[] = {"TUTORIAL_SKIP",
                         "MAX_RESTOCK",
                         "ROUND_300_ENDLESS",
                         "UNLOCKED_ALL_GLORPSKINS",
                         "UNLOCKED_ALL_ITEMSKINS",
                         "UNLOCKED_ALL_SV",
                         "GLORP_TRIALS_LVL1",
                         "GLORP_TRIALS_LVL2",
                         "GLORP_TRIALS_LVL3",
                         "GLORP_TRIALS_LVL4",
                         "GLORP_TRIALS_LVL5",
                         "ALL_CHALLENGES_BEAT",
                         "ALL_SV_BEAT"};
  std::vector<std::string_view> ids;
  for (const char* n : names) {
    SCOPED_TRACE(n);
    const auto id = AchievementServiceId(n);
    EXPECT_FALSE(id.empty());
    EXPECT_NE(id, kUnknownAchievement);
    // ids holds only the names already passed, so a count above 0 means two names share an
    // identifier.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), id), 0);
    ids.push_back(id);
  }
}

TEST(Achievements, TheSkinsCheckWantsEverySkinOfItsKindItemSkinZeroIncluded) {
  test::Harness h;
  h.step(2);
  GAME& g = *game();
  struct Case {
    const char* what;
    int kind;
    // The full-set rows leave a gap in the other kind, such as item skin 3 with kind 0, to show
    // that each check looks only at its own array.
    int missingBall, missingItem;  // -1 none missing
    const char* reported;          // nullptr: nothing
  } cases[] = {
      {"every ball skin", 0, -1, 3, "UNLOCKED_ALL_GLORPSKINS"},
      {"the last ball skin missing", 0, 20, -1, nullptr},
      {"a middle ball skin missing", 0, 7, -1, nullptr},
      {"every item skin", 1, 4, -1, "UNLOCKED_ALL_ITEMSKINS"},
      {"item skin 0 missing", 1, -1, 0, nullptr},
      {"the last item skin missing", 1, -1, 18, nullptr},
      {"no such kind", 2, -1, -1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Refilling both arrays removes the gap left by the case before. With 21 ball skins and 19
    // item skins the last indexes are 20 and 18.
    g.U_Cosmo_GlorpSkin.assign(21, 1);
    g.U_Cosmo_ItemSkin.assign(19, 1);
    if (c.missingBall >= 0) g.U_Cosmo_GlorpSkin[static_cast<std::size_t>(c.missingBall)] = 0;
    if (c.missingItem >= 0) g.U_Cosmo_ItemSkin[static_cast<std::size_t>(c.missingItem)] = 0;
    const std::size_t before = reports(h).store.size();
    CheckForSkinsAchievement(c.kind);
    const Reports r = reports(h);
    // Stops on a wrong count, so back() below reads the entry this case added and not an older
    // one.
    ASSERT_EQ(r.store.size(), before + (c.reported ? 1 : 0));
    if (c.reported) {
      EXPECT_EQ(r.store.back(), c.reported);
    }
  }
}

TEST(Achievements, AllSupervisorsUnlockedIsReportedOnEveryPurchaseOnceAllTwelveAreOwned) {
  test::Harness h;
  h.step(2);
  GAME& g = *game();
  struct Case {
    const char* what;
    int missing;  // -1 none
    bool extraEntry;
    bool reports;
  } cases[] = {
      {"all twelve", -1, false, true},
      {"all twelve again", -1, false, true},
      {"the first missing", 0, false, false},
      {"the dwarf missing", 11, false, false},
      {"the spare entry does not count", -1, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Entries 0 to 11 are the twelve that count. Entry 12 is the spare one, and setting it to 0
    // must not hold the report back.
    g.U_SV.assign(13, 1);
    g.U_SV[12] = c.extraEntry ? 0 : 1;
    if (c.missing >= 0) g.U_SV[static_cast<std::size_t>(c.missing)] = 0;
    const std::size_t before = reports(h).store.size();
    // A full set returns true and reports again on the second case, so callers must not take true
    // to mean the first time.
    EXPECT_EQ(ReportIfAllSupervisorsUnlocked(), c.reports);
    const Reports r = reports(h);
    ASSERT_EQ(r.store.size(), before + (c.reports ? 1 : 0));
    if (c.reports) {
      EXPECT_EQ(r.store.back(), "UNLOCKED_ALL_SV");
    }
  }
}

TEST(Achievements, TheWinThatBeatsTheLastSupervisorThenChecksTheItemSkins) {
  test::Harness h;
  h.step(2);
  GAME& g = *game();
  LvlMGMT* l = lvl();
  ASSERT_NE(l, nullptr);
  l->GameType = 0;
  l->ChallengeMode = -1;
  l->SVID = 5;
  g.SvWins.assign(13, 1);
  // The supervisor being played is the only one without a win, so counting this win completes the
  // set.
  g.SvWins[5] = 0;
  g.U_Cosmo_ItemSkin.assign(19, 1);
  // No frame is stepped afterwards: the win is counted and both reports are made while the object
  // is being created.
  rt().create<GameWinMGMT>(0, 0, "GAME");
  EXPECT_EQ(reports(h).store, (std::vector<std::string>{"ALL_SV_BEAT", "UNLOCKED_ALL_ITEMSKINS"}));
  destroyAll<GameWinMGMT>();

  // A custom-seed win neither counts nor reports.
  l->GameType = 1;
  rt().create<GameWinMGMT>(0, 0, "GAME");
  EXPECT_EQ(reports(h).store.size(), 2u);
  // The count stays at 1 from the first win; a counted second win would have made it 2.
  EXPECT_DOUBLE_EQ(g.SvWins[5], 1);
}

}  // namespace
}  // namespace glorp
