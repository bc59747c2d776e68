/*
 * Checks the edits to lives, maximum lives and money, and the row of hearts that mirrors them. The
 * tests set the Lives and MaxLives globals directly, then call an edit function, which applies the
 * change within its bounds and brings the heart entities up to date. An edit by 0 therefore serves
 * as a plain redraw after globals, tutorial step or cafe state were changed by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "cafe/cafe.h"
#include "core/debug.h"
#include "core/game.h"
#include "core/lives_money.h"
#include "core/lvl_mgmt.h"
#include "items/item_mgmt.h"
#include "platform/sprite.h"
#include "platform/world.h"
#include "run/hearts.h"
#include "support/harness.h"

namespace glorp {
namespace {

using test::Harness;

struct Lives_ : ::testing::Test {
  Harness h;
  void SetUp() override {
    h.step(3);
    // At -1 the tutorial does not hide the hearts, so tests that look at visibility start from a
    // known state.
    TutSeq = -1;
  }
  // The hearts by number.
  std::vector<LifeContainer*> hearts() {
    std::vector<LifeContainer*> v;
    for (Entity* e : h.all("LifeContainer")) v.push_back(static_cast<LifeContainer*>(e));
    // Sorting by MyLifeNum puts heart n at index n - 1, so the position checks don't depend on the
    // order in which the harness lists entities.
    std::sort(v.begin(), v.end(), [](auto* a, auto* b) { return a->MyLifeNum < b->MyLifeNum; });
    return v;
  }
};

TEST_F(Lives_, EditsStayWithinTheirBounds) {
  enum Op { Add, Sub, Set, MaxAdd, MaxSub, MaxSet };
  struct Case {
    double lives, max;
    Op op;
    double amount;
    double wantLives, wantMax;
  };
  const Case cases[] = {
      {5, 5, Add, 1, 5, 5},  // at the maximum already
      {3, 5, Add, 1, 4, 5},      {3, 5, Add, 9, 5, 5},
      {3, 5, Sub, 1, 2, 5},      {1, 5, Sub, 2, 0, 5},     // never below 0
      {3, 5, Set, 9, 5, 5},                                // set is capped at the maximum only
      {3, 5, Set, -2, -2, 5},    {5, 5, MaxSet, 2, 2, 2},  // lives follow the maximum down
      {5, 5, MaxSet, 12, 5, 10}, {5, 5, MaxAdd, 7, 5, 10},
      {5, 5, MaxSub, 9, 0, 0},   {4, 5, MaxAdd, 2, 4, 7},
  };
  for (const Case& c : cases) {
    // Written past the edit functions, so each case starts from exactly its own pair. Raising the
    // maximum does not give lives (4 of 5 plus 2 becomes 4 of 7), and it stops at 10: 5 + 7 is
    // held there. Lowering it stops at 0 and takes the lives with it.
    Lives = c.lives;
    MaxLives = c.max;
    switch (c.op) {
      case Add:
        EditLives(true, false, false, c.amount);
        break;
      case Sub:
        EditLives(false, true, false, c.amount);
        break;
      case Set:
        EditLives(false, false, true, c.amount);
        break;
      case MaxAdd:
        EditMaxLives(true, false, false, c.amount);
        break;
      case MaxSub:
        EditMaxLives(false, true, false, c.amount);
        break;
      case MaxSet:
        EditMaxLives(false, false, true, c.amount);
        break;
    }
    EXPECT_EQ(Lives, c.wantLives) << "case " << (&c - cases);
    EXPECT_EQ(MaxLives, c.wantMax) << "case " << (&c - cases);
    EXPECT_EQ(static_cast<int>(hearts().size()), static_cast<int>(c.wantMax)) << "case " << (&c - cases);
  }
}

TEST_F(Lives_, HeartsStandInTwoRowsOfFiveFullThenEmpty) {
  Lives = 6;
  MaxLives = 7;
  EditLives(true, false, false, 0);  // a redraw only
  const auto hs = hearts();
  ASSERT_EQ(hs.size(), 7u);
  // The columns are 48 apart; the second row reuses the same x values 25 lower.
  const double row1[] = {1058, 1106, 1154, 1202, 1250};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(hs[i]->x, row1[i]);
    EXPECT_EQ(hs[i]->y, 304);
    EXPECT_EQ(hs[i]->depth(), World::layerDepthOf("LevelEnt2"));
  }
  // Hearts 6 and 7 under hearts 1 and 2, drawn over the first row.
  EXPECT_EQ(hs[5]->x, 1058);
  EXPECT_EQ(hs[6]->x, 1106);
  EXPECT_EQ(hs[5]->y, 329);
  EXPECT_EQ(hs[5]->depth(), World::layerDepthOf("LevelEnt2") - 1);
  EXPECT_EQ(hs[5]->StoreLCCoordX, 1058);
  EXPECT_EQ(hs[5]->StoreLCCoordY, 329);
  for (auto* heart : hs) {
    // With 6 lives of 7, hearts 1 to 6 are full and heart 7 is empty, which shows as having no
    // sprite at all.
    const bool full = heart->MyLifeNum <= 6;
    EXPECT_EQ(heart->LifeState, full ? 1 : 0) << heart->MyLifeNum;
    EXPECT_EQ(heart->sprite != kNoSprite, full) << heart->MyLifeNum;
    EXPECT_FALSE(heart->ImNew);
  }

  EditMaxLives(false, false, true, 7);  // the maximum's redraw keeps the second row on the layer
  EXPECT_EQ(hearts()[5]->depth(), World::layerDepthOf("LevelEnt2"));
}

TEST_F(Lives_, OnlyAGainedLifeSparkles) {
  Lives = 3;
  MaxLives = 8;
  // Going from 3 to 6 fills hearts 4, 5 and 6, but only the last one, heart 6, is flagged new. The
  // next edit must clear that flag again, even when it gains nothing.
  EditLives(true, false, false, 3);
  for (auto* heart : hearts()) EXPECT_EQ(heart->ImNew, heart->MyLifeNum == 6) << heart->MyLifeNum;
  EditLives(true, false, false, 5);  // 6 -> 8
  for (auto* heart : hearts()) EXPECT_EQ(heart->ImNew, heart->MyLifeNum == 8) << heart->MyLifeNum;
  EditLives(true, false, false, 1);  // at the maximum: nothing new
  for (auto* heart : hearts()) EXPECT_FALSE(heart->ImNew) << heart->MyLifeNum;
  EditLives(false, true, false, 1);
  for (auto* heart : hearts()) EXPECT_FALSE(heart->ImNew) << heart->MyLifeNum;
}

TEST_F(Lives_, HeartsHideDuringTheEarlyTutorial) {
  // Step 27 is the last hidden value tried and 28 the first shown; -1 shows the hearts too, though
  // it is below 28.
  for (double step : {0.0, 27.0, 28.0, -1.0}) {
    TutSeq = step;
    EditLives(true, false, false, 0);
    for (auto* heart : hearts()) EXPECT_EQ(heart->visible, step == -1 || step >= 28) << step;
  }
}

TEST_F(Lives_, TheOpenCafeTakesTheCompactLayout) {
  auto* im = h.world().create<ItemMGMT>(0, 0, "GAME");
  // The hearts take their depth from the sliding door: -250 + 1 = -249, so they stay just behind
  // it.
  im->CafeDoorSliderDep = -250;
  im->InCafeSeq = 1;
  h.world().create<CafeMGMT>(0, 0, "GAME");
  Lives = 7;
  MaxLives = 10;
  EditLives(true, false, false, 0);
  const auto hs = hearts();
  ASSERT_EQ(hs.size(), 10u);
  const double xs[] = {1107, 1145, 1183, 1221, 1259};
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(hs[i]->x, xs[i % 5]) << i + 1;
    EXPECT_EQ(hs[i]->y, i < 5 ? 297 : 321) << i + 1;
    EXPECT_EQ(hs[i]->depth(), -249) << i + 1;
    EXPECT_EQ(hs[i]->StoreLCCoordY, i < 5 ? 304 : 329) << i + 1;  // home, for when the cafe closes
  }
  // With 7 lives, index 6 is the last full heart and index 7 the first empty one.
  EXPECT_EQ(hs[6]->sprite, Sprites::find("spr_LifeFullSmall"));
  EXPECT_EQ(hs[7]->sprite, kNoSprite);
}

TEST_F(Lives_, MoneyIsGivenUncappedAndPaidUnlessInGodMode) {
  Money = 98;
  const double earned = lvl()->CoinsEarned;
  GiveMoney(5);
  // 98 + 5 passes the record's default MaxMoney of 99 and is still kept whole; CoinsEarned grows
  // by the same 5.
  EXPECT_EQ(Money, 103);
  EXPECT_EQ(lvl()->CoinsEarned, earned + 5);
  PayMoney(4);
  EXPECT_EQ(Money, 99);
  // From here a payment leaves the money untouched: 50 is asked and 99 remains.
  h.first<Debug>()->GodMode = 1;
  PayMoney(50);
  EXPECT_EQ(Money, 99);
}

}  // namespace
}  // namespace glorp
