#include "meta/achievements.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/log.h"
#include "platform/services.h"
#include "support/harness.h"

namespace glorp {
namespace {

TEST(Achievements, KnownNamesReachBothServicesUnknownOnesNeither) {
  test::Harness h;
  h.step(2);
  auto& services = h.world().services();
  clearRecentLog();

  EXPECT_TRUE(UnlockAchievement("MAX_RESTOCK"));
  EXPECT_TRUE(UnlockAchievement("MAX_RESTOCK"));  // reported again each time it holds again
  EXPECT_FALSE(UnlockAchievement("MAX_RESTOK"));
  EXPECT_FALSE(UnlockAchievement(""));

  EXPECT_EQ(services.store().achievements(), (std::vector<std::string>{"MAX_RESTOCK", "MAX_RESTOCK"}));
  const std::string id(AchievementServiceId("MAX_RESTOCK"));
  // The games service keeps an achievement once however often it is reported.
  EXPECT_EQ(services.games().unlockedAchievements(), (std::vector<std::string>{id}));
  const auto& lines = recentLog();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("MAX_RESTOK") != std::string::npos; }));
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
    EXPECT_EQ(std::count(ids.begin(), ids.end(), id), 0);
    ids.push_back(id);
  }
}

}  // namespace
}  // namespace glorp
