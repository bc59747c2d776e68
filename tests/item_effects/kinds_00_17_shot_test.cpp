// One whole shot with seven of the first item kinds held, played as a player plays it, from
// the launch to the settlement.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/ball.h"
#include "board/launcher.h"
#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "core/summons.h"
#include "item_effects/effect_steps.h"
#include "item_effects/install_seams.h"
#include "items/event_log.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "platform/rng.h"
#include "support/harness.h"

namespace glorp::test {
namespace {

struct Shot {
  std::vector<std::string> log;  // the event log, firings and additions included
  double score = 0;              // the shot's score in its last frame before settling
  double logged = 0;             // the sum of the logged additions
  int settledAt = -1, lastBusyAt = -1;  // frames after the launch
  bool sawSummon = false, sawProjectile = false;
  std::set<std::string> fired;  // classes that fired with effect
  std::string rng;              // the game generator after the settlement
};

// Flame thrower, cactus, monstrosity, crazy straw, finger puppet, nose, jacks.
constexpr int kHeld[7] = {3, 2, 5, 9, 16, 8, 17};

Shot play() {
  Shot s;
  // Booted as a player boots, straight into a fresh run, as glorp-sim --room does.
  auto h = std::make_unique<Harness>(HarnessOptions{.room = "Roo_Main", .seed = 7, .bootFirst = true});
  EXPECT_TRUE(h->stepUntil([] { return rt().first<ItemMGMT>() && rt().roomStarted(); }, 600));
  InstallItemEffectsSeams();
  for (int slot = 1; slot <= 7; ++slot)
    EXPECT_NE(PlaceItem(*rt().first<ItemMGMT>(), kHeld[slot - 1], slot), nullptr) << "slot " << slot;
  EXPECT_TRUE(h->stepUntil(
      [] {
        auto* l = rt().first<GlorpLauncher>();
        return l && l->CanFire == 1 && l->fullSize() && lvl()->RGReady == 1;
      },
      600));
  EventLog::get().clear();
  EventLog::get().start();
  h->aimAndLaunch(960, 400);
  bool launched = false;
  for (int f = 1; f <= 5000; ++f) {
    h->step();
    if (GameMode == 1) {
      launched = true;
      s.score = lvl()->PotentialNum;
    } else if (launched) {
      s.settledAt = f;
      break;
    }
    const bool summon = rt().exists<ParSmn>(), projectile = rt().exists<ParProjectile>();
    s.sawSummon |= summon;
    s.sawProjectile |= projectile;
    if (summon || projectile || rt().exists<ParGlorp>()) s.lastBusyAt = f;
  }
  EventLog::get().stop();
  for (const EventLogEntry& e : EventLog::get().entries()) {
    s.log.push_back(e.line());
    if (e.kind == EventLogEntry::Kind::Points) s.logged += e.amount;
    if (e.kind == EventLogEntry::Kind::Fire && e.effective) s.fired.insert(e.name);
  }
  EventLog::get().clear();
  s.rng = rt().rng().saveState();
  GameMode = 0;
  return s;
}

TEST(FirstKindsShot, ASeededShotScoresItsAdditionsAndSettlesAfterItsLastSummon) {
  const Shot a = play();
  ASSERT_GT(a.settledAt, 0) << "the shot settled";
  EXPECT_GT(a.score, 0);
  EXPECT_EQ(a.score, a.logged) << "every point came through one logged addition";
  EXPECT_TRUE(a.sawSummon);
  EXPECT_TRUE(a.sawProjectile);
  // The waiter holds the shot while a ball, summon or projectile remains, then 12 quiet frames.
  EXPECT_GE(a.settledAt - a.lastBusyAt, 12);
  EXPECT_GE(a.fired.size(), 5u) << "most of the held kinds took effect";
  for (const char* cls : {"I_FlameThrower", "I_Cactus", "I_FingerPuppet", "I_Nose", "I_Jacks"})
    EXPECT_TRUE(a.fired.count(cls)) << cls;

  const Shot b = play();
  EXPECT_EQ(a.log, b.log);
  EXPECT_EQ(a.score, b.score);
  EXPECT_EQ(a.settledAt, b.settledAt);
  EXPECT_EQ(a.rng, b.rng);
}

}  // namespace
}  // namespace glorp::test
