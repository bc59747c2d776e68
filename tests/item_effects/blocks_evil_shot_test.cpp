// The block items and the evil items in real shots, launched as a player launches and
// played until the shot is settled.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "board/ball.h"
#include "board/launcher.h"
#include "board/peg.h"
#include "core/item_kinds.h"
#include "item_effects/effect_steps.h"
#include "item_effects/install_seams.h"
#include "effects_fixture.h"
#include "item_effects/effect_steps.h"
#include "items/item_engine.h"
#include "items/item_fixture.h"
#include "items/item_transform.h"
#include "perks/perk_mgmt.h"
#include "platform/rng.h"
#include "platform/world.h"
#include "support/harness.h"

namespace glorp::test {
namespace {

struct EvilShot : ItemBoard {
  void SetUp() override {
    ItemBoard::SetUp();
    InstallItemEffectsSeams();  // the real entries, not the fixture's recorder
  }
  void TearDown() override {
    ItemBoard::TearDown();
    InstallItemEffectsSeams();  // the fixture took the routine away
  }
  ItemParent* slot(int s) { return ItemInSlot(s); }
  bool settled() { return GameMode == 0 && !rt().exists<ParGlorp>(); }
  bool gone(Id id) { return rt().findAny(id) == nullptr; }
};

TEST_F(EvilShot, BrokenFigurineTakesATransformedNeighbourAndWhatItHidesForGood) {
  const Id left = put(3, item_kind::kPants).id();
  ItemParent& figurine = put(4, item_kind::kBrokenFigurine);
  const Id right = put(5, item_kind::kCactus).id();
  launch();
  ASSERT_TRUE(h->stepUntil([] { return GameMode == 1; }, 60));
  ItemParent* standIn = MutateItem(*slot(3), 1, 65);
  ASSERT_NE(standIn, nullptr);
  const Id standInId = standIn->id();
  ASSERT_EQ(im().TempMutate[3], left);
  ForceTrigger(figurine, 4, 1);
  h->step(3);
  EXPECT_TRUE(gone(standInId));
  EXPECT_TRUE(gone(left)) << "the item hidden behind the stand-in goes too";
  EXPECT_TRUE(gone(right));
  EXPECT_EQ(im().TempMutate[3], kNone);
  ASSERT_TRUE(h->stepUntil([&] { return settled(); }, 1500));
  h->step(5);
  for (int s : {3, 5}) {
    EXPECT_EQ(slot(s), nullptr) << s;
    EXPECT_EQ(im().Item[s], -1) << s;
  }
  ASSERT_NE(slot(4), nullptr);
  EXPECT_EQ(slot(4)->MyItemID, 174) << "the figurine itself stays";
  // Still gone a shot later.
  launch();
  ASSERT_TRUE(h->stepUntil([&] { return settled(); }, 1500));
  h->step(5);
  EXPECT_EQ(slot(3), nullptr);
  EXPECT_EQ(slot(5), nullptr);
}

TEST_F(EvilShot, DollHeadEndsTheShotOnceItsScoreIsTwiceTheGoal) {
  ItemParent& doll = put(4, item_kind::kDollHead);
  launch();
  ASSERT_TRUE(h->stepUntil([] { return GameMode == 1 && rt().exists<ParGlorp>(); }, 60));
  lvl()->PotentialNum = 2 * Goal - 1;
  PushItemToken(doll, 1, 1);
  h->step(3);
  EXPECT_TRUE(rt().exists<ParGlorp>()) << "just short of twice the goal: the ball plays on";
  lvl()->PotentialNum = 2 * Goal;
  PushItemToken(doll, 1, 1);
  h->step(2);
  EXPECT_FALSE(rt().exists<ParGlorp>()) << "the laser took every ball";
  EXPECT_TRUE(h->stepUntil([] { return GameMode == 0; }, 600)) << "and the shot settles";
}

// A fixture board of the test's choosing, with nothing in play yet, launched for real.
struct PegShot : EffectBoard {
  void SetUp() override { InstallItemEffectsSeams(); }
  ItemParent* slot(int s) { return ItemInSlot(s); }
  bool settled() { return GameMode == 0 && !rt().exists<ParGlorp>(); }
  // Launches straight down the middle, once the launcher is ready.
  void launch() {
    ASSERT_TRUE(h->stepUntil(
        [] {
          auto* l = rt().first<GlorpLauncher>();
          return l && l->CanFire == 1 && l->fullSize() && lvl()->RGReady == 1;
        },
        600));
    h->aimAndLaunch(cellOf(11)->x, cellOf(11)->y);
  }
};

// Perk 7 forces slots 1, 3, 5 and 7 on the first pop: the T-Block and the E-Block force each
// other, the rodent switches the flibby off, the figurine breaks slot 4 and spares the evil slot 6, the tears
// flatten pegs. The shot still settles, and the same seed plays it again the same way.
TEST_F(PegShot, ASeededShotWithBlocksAndEvilItemsSettlesAndReplays) {
  struct Outcome {
    double score, tFires, eFires;
    std::vector<double> kinds;
    bool operator==(const Outcome&) const = default;
  };
  auto play = [&](std::uint64_t seed) {
    boot(filled(5));
    GameMode = 0;
    Goal = 1000;
    setGameEvFamily(GameEvFamily::Items, nullptr);  // the held items hear the shot's events
    rt().rng().setSeed(seed);
    for (int s = 1; s <= kItemSlots; ++s)
      if (Entity* e = slot(s)) {
        e->destroy();
        im().ItemInst[static_cast<std::size_t>(s)] = kNone;
        im().Item[static_cast<std::size_t>(s)] = -1;
      }
    TakeAllPerksAway();
    const std::map<int, int> kinds = {{1, 149}, {2, 67}, {3, 177}, {4, 151}, {5, 174}, {6, 176}, {7, 173}};
    for (const auto& [s, k] : kinds) put(s, k);
    EXPECT_NE(TakePerk(7), nullptr);
    EventLog::get().clear();
    EventLog::get().start();
    launch();
    double score = 0, hits = 0;
    EXPECT_TRUE(h->stepUntil(
        [&] {
          if (GameMode == 1) score = lvl()->PotentialNum, hits = lvl()->PegsHit;
          return hits > 0 && settled();
        },
        3000));
    h->step(5);
    Outcome o{score, slot(1) ? slot(1)->PrevTurnFireNum : -1, slot(2) ? slot(2)->PrevTurnFireNum : -1, {}};
    for (int s = 1; s <= kItemSlots; ++s) o.kinds.push_back(im().Item[static_cast<std::size_t>(s)]);
    return o;
  };
  const Outcome first = play(21);
  EXPECT_GE(first.tFires, 1) << "the first pop forced the t-block";
  EXPECT_LE(first.tFires, 5);
  EXPECT_EQ(first.eFires, first.tFires) << "every firing that went ahead forced the e-block once";
  EXPECT_EQ(first.kinds, (std::vector<double>{149, 67, 177, -1, 174, 176, 173}))
      << "the figurine broke the flibby for good and spared the evil homunculus";
  EXPECT_EQ(play(21), first);
}

// The spider's egg sacs, in the real board room: each must tumble down through the pegs to
// the kill zone, so the shot ends by itself. Seeds 1, 3, 6 and 8 once left a sac resting
// on the top rail for good.
TEST(EvilSpider, EggSacsFallThroughTheBoardAndTheShotSettlesByItself) {
  for (std::uint64_t seed : {1, 3, 6, 8}) {
    Harness h({.room = "Roo_Main", .seed = seed, .bootFirst = true});
    ASSERT_TRUE(h.stepUntil(
        [&] { return rt().first<ItemMGMT>() && h.count("Peg") > 0 && h.count("FakePeg_Restock") == 0; }, 900));
    ASSERT_NE(PlaceItem(*rt().first<ItemMGMT>(), item_kind::kPsychicSpider, 1), nullptr);
    ASSERT_TRUE(h.stepUntil(
        [] {
          auto* l = rt().first<GlorpLauncher>();
          return l && l->CanFire == 1 && l->fullSize() && lvl()->RGReady == 1;
        },
        600));
    h.aimAndLaunch(900, 900);
    ASSERT_TRUE(h.stepUntil([] { return GameMode == 1; }, 60)) << "seed " << seed;
    const double firstRow = lvl()->RealGridY[1];
    std::map<Id, double> lowest;  // each sac seen, and the lowest it came
    const bool settled = h.stepUntil(
        [&] {
          for (Entity* e : h.all("Smn_Eggsac")) lowest[e->id()] = std::max(lowest[e->id()], e->y);
          return GameMode == 0;
        },
        2400);
    ASSERT_FALSE(lowest.empty()) << "the spider fired, seed " << seed;
    EXPECT_TRUE(settled) << "the shot ends without the end-shot button, seed " << seed;
    for (auto [id, y] : lowest) EXPECT_GT(y, firstRow) << "sac " << id << " came down among the pegs, seed " << seed;
    EXPECT_EQ(h.count("Smn_Eggsac"), 0) << "seed " << seed;
  }
}

}  // namespace
}  // namespace glorp::test
