/*
 * Checks which event names GameEv accepts and which of the three listener families hear them.
 * Offers swaps in recording callbacks for all families, so a test fires GameEv and then compares
 * the recorded lists. Tests that fire events start a harness and step it before installing the
 * recorder. The last two also watch the world's random generator, because a bounce or goal event
 * draws from it to decide on a companion event.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/lvl_mgmt.h"
#include "items/game_events.h"
#include "platform/log.h"
#include "platform/rng.h"
#include "support/harness.h"

namespace glorp {
namespace {

// Records what each listener family was offered.
struct Offers {
  std::vector<std::string> items, perks, statuses;
  // The callbacks capture this, so the recorder must stay where it was built for as long as they
  // are installed.
  Offers() {
    setGameEvFamily(GameEvFamily::Items, [this](std::string_view n) { items.emplace_back(n); });
    setGameEvFamily(GameEvFamily::Perks, [this](std::string_view n) { perks.emplace_back(n); });
    setGameEvFamily(GameEvFamily::Statuses, [this](std::string_view n) { statuses.emplace_back(n); });
  }
  ~Offers() {
    for (auto f : {GameEvFamily::Items, GameEvFamily::Perks, GameEvFamily::Statuses})
      setGameEvFamily(f, nullptr);
  }
  void clear() { items.clear(), perks.clear(), statuses.clear(); }
};

TEST(GameEv, KnowsExactlyTheHundredAndNineNames) {
  const auto& names = GameEvNames();
  EXPECT_EQ(names.size(), 109u);
  // A set drops repeats, so an equal size proves that no name is listed twice.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 109u);
  for (const char* n : {"PegPop", "8+Pop", "256+Pop", "PassGoalOdds50", "1andHalfSecond", "GlorpBounceOdds5",
                        "HitWall5", "AnySummoned", "PegHalve10", "RankUp", "SellMe", "S1Trigger1",
                        "S7Trigger10", "S4Trigger5", "ItemTrigger", "EnableItem", "Activate", "Debug"})
    EXPECT_TRUE(IsGameEvName(n)) << n;
  // Matching is exact: a change of case, a trailing blank, an eighth slot or a divisor of 6 is
  // enough to be refused.
  for (const char* n : {"", "Empty", "Eat", "ForceTrig", "ItemFire_Left", "ItemFire_Pos1", "pegpop",
                        "S8Trigger1", "S1Trigger6", "PegPop "})
    EXPECT_FALSE(IsGameEvName(n)) << n;
}

TEST(GameEv, OffersKnownNamesToItemsPerksThenStatuses) {
  test::Harness h;
  h.step(3);
  Offers o;
  for (const std::string& n : GameEvNames()) {
    if (n == "GlorpBounce" || n == "PassGoal") continue;  // these may add a companion event
    o.clear();
    GameEv(n);
    // SellMe is in the vocabulary, yet it reaches none of the three families.
    if (n == "SellMe") {
      EXPECT_TRUE(o.items.empty() && o.perks.empty() && o.statuses.empty());
      continue;
    }
    EXPECT_EQ(o.items, std::vector<std::string>{n}) << n;
    EXPECT_EQ(o.perks, std::vector<std::string>{n}) << n;
    EXPECT_EQ(o.statuses, n == "FirstPopPerk" ? std::vector<std::string>{} : std::vector<std::string>{n})
        << n;
  }
  o.clear();
  for (const char* n : {"Empty", "", "ItemFire_Right", "Eat"}) GameEv(n);
  EXPECT_TRUE(o.items.empty() && o.perks.empty() && o.statuses.empty());
}

TEST(GameEv, ANameMadeAtRunTimeOutsideTheVocabularyIsLoggedOnceInADebugBuild) {
  test::Harness h;
  h.step(3);
  Offers o;
  clearRecentLog();
  for (int i = 0; i < 3; ++i) GameEv("PegPopp");
  GameEv("PegPop");
  // The search includes the quotes, so the correctly spelled PegPop cannot be counted. Three
  // misspelled calls must leave one line.
  const auto told = std::count_if(recentLog().begin(), recentLog().end(), [](const std::string& line) {
    return line.find("\"PegPopp\"") != std::string::npos;
  });
#ifdef NDEBUG
  EXPECT_EQ(told, 0);
#else
  EXPECT_EQ(told, 1);
#endif
  EXPECT_EQ(o.items, std::vector<std::string>{"PegPop"});
}

TEST(GameEv, ForcedEndLetsNothingThroughAndDrawsNothing) {
  test::Harness h;
  h.step(3);
  Offers o;
  h.first<LvlMGMT>()->ForceEndRound = 1;
  // Both GlorpBounce and PassGoal normally draw, so an unchanged state shows that the forced end
  // stops them before the roll.
  const std::string before = h.world().rng().saveState();
  GameEv("PegPop");
  GameEv("GlorpBounce");
  GameEv("PassGoal");
  EXPECT_TRUE(o.items.empty() && o.perks.empty() && o.statuses.empty());
  EXPECT_EQ(h.world().rng().saveState(), before);

  h.first<LvlMGMT>()->ForceEndRound = 0;
  GameEv("PegPop");
  EXPECT_EQ(o.items.size(), 1u);
}

TEST(GameEv, BounceAndGoalEventsRollForTheirCompanions) {
  test::Harness h;
  h.step(3);
  Offers o;
  Rng& rng = h.world().rng();
  rng.setSeed(99);
  int bounceOdds = 0, goalOdds = 0;
  for (int i = 0; i < 400; ++i) {
    // Drawing from a copy predicts the roll without advancing the real generator.
    Rng copy = rng;
    const bool wantBounce = copy.irandomRange(1, 20) == 2;
    o.clear();
    GameEv("GlorpBounce");
    ASSERT_EQ(o.items.size(), wantBounce ? 2u : 1u);
    if (wantBounce) {
      EXPECT_EQ(o.items[1], "GlorpBounceOdds5");  // the parent's listeners come first
      ++bounceOdds;
    }
    // The bounce has advanced the generator, so an older copy would predict the wrong draw.
    copy = rng;
    const bool wantGoal = copy.irandomRange(0, 1) == 1;
    o.clear();
    GameEv("PassGoal");
    ASSERT_EQ(o.items.size(), wantGoal ? 2u : 1u);
    goalOdds += wantGoal;
  }
  // Of 400 rolls, 1 in 20 gives about 20 bounces and 1 in 2 about 200 goals; the limits leave room
  // around both.
  EXPECT_GT(bounceOdds, 5);
  EXPECT_LT(bounceOdds, 45);
  EXPECT_GT(goalOdds, 150);
  EXPECT_LT(goalOdds, 250);
}

}  // namespace
}  // namespace glorp
