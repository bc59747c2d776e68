// The black-market door a shop round shows while a Suspicious Key is carried, pressed with
// the pointer where its buttons are drawn: its shake, the key spent into the lock and the
// market it opens, a free take that closes the market; the skip that opens the shop and
// keeps the key; which key the door spends; the key row itself.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/launcher.h"
#include "core/input_flags.h"
#include "run/continuation.h"
#include "shop/bm_art.h"
#include "shop/bm_fixture.h"
#include "shop/shop_buttons.h"
#include "shop/shop_screen.h"
#include "shop/venue_open.h"

namespace glorp::test {
namespace {

using Ids = std::vector<double>;

struct Door : MarketBoard {};

// A run carrying a key reaches a shop round: the door shakes in, the key goes into the
// lock, the market opens; an offer is taken with no money; the market closes and the
// round's venue is finished. One shop visit is counted, when the market opens.
TEST_F(Door, TheKeyOpensTheMarketAndAFreeTakeClosesIt) {
  RestoreUniqueItem(kUniqueSuspiciousKey);
  h->step(2);
  Money = 0;
  const double visits = run().ShopsHit;
  reachShopRound();
  ASSERT_TRUE(rt().exists<BMLock>());
  EXPECT_FALSE(shopSequenceOpen()) << "the door comes instead of the shop";
  EXPECT_EQ(h->count("GlorpLauncher"), 0) << "the launcher stops";
  EXPECT_EQ(h->count("GridCell"), 0) << "the board is parked";

  // The shake: nine knocks, first down, leaving the door 8 px lower, the buttons hidden.
  BMLock& door = *rt().first<BMLock>();
  std::vector<double> ys;
  double lastY = door.y;
  for (int i = 0; i < 100 && door.LockInitAnim; ++i) {
    EXPECT_EQ(rt().first<UseBMKeyBtn>()->alpha, 0);
    EXPECT_EQ(rt().first<SkipBMBtn>()->alpha, 0);
    h->step();
    if (door.y != lastY) ys.push_back(door.y - lastY);
    lastY = door.y;
  }
  EXPECT_EQ(door.LIA_StartDel, 41) << "the shake ends on the door's 41st update";
  EXPECT_EQ(ys, (Ids{12, -11, 10, -9, 8, -7, 6, -5, 4}));
  EXPECT_EQ(door.y, kBMLockY + 8);

  waitForDoorButtons();
  h->mouseOn(*rt().first<UseBMKeyBtn>());
  h->click();
  EXPECT_TRUE(door.UsedBMKey);
  EXPECT_EQ(im().SkippedBMSeq, 0);
  EXPECT_TRUE(inputBlocked()) << "input waits for the market";

  // The key flies into the lock and goes; the door unlocks; the market opens.
  ASSERT_TRUE(h->stepUntil([&] { return !rt().exists<Unq_SuspiciousKey>(); }, 120));
  EXPECT_EQ(door.BMLockState, BMLock::kUnlocking);
  EXPECT_EQ(run().ShopsHit, visits) << "the visit counts when the market opens";
  ASSERT_TRUE(h->stepUntil([] { return rt().exists<BlackMarketMGMT>(); }, 120));
  EXPECT_EQ(run().ShopsHit, visits + 1);
  EXPECT_TRUE(row().UnqItem.empty()) << "the spent key leaves the row";
  EXPECT_FALSE(inputBlocked());
  EXPECT_EQ(im().InBMSeq, 1);
  EXPECT_EQ(saves, (std::vector<bool>{true})) << "the opening autosaves";
  // The door fades out over the 20 frames it has left, then goes.
  double doorAlpha = 1;
  ASSERT_TRUE(h->stepUntil(
      [&] {
        const BMLock* d = rt().first<BMLock>();
        if (!d) return true;
        EXPECT_LE(d->alpha, doorAlpha);
        doorAlpha = d->alpha;
        return false;
      },
      30))
      << "the door goes 20 frames later";
  EXPECT_LE(doorAlpha, 0.05) << "gone only once faded";
  EXPECT_FALSE(rt().exists<UseBMKeyBtn>());
  EXPECT_FALSE(rt().exists<SkipBMBtn>());

  // A free take, with nothing to pay with.
  ASSERT_TRUE(marketReady());
  auto cells = marketCells();
  ASSERT_EQ(cells.size(), 3u);
  const double kind = cells[0]->OfferHeldItem;
  saves.clear();
  ASSERT_TRUE(carryOffer(*h, *cells[0], slotX(1), slotY(1)));
  EXPECT_EQ(kindIn(1), kind);
  EXPECT_EQ(Money, 0);
  EXPECT_EQ(saves, (std::vector<bool>{true})) << "the take autosaves";
  EXPECT_TRUE(run().ClearedScreen) << "the round's venue is finished";
  h->step(2);
  EXPECT_EQ(h->count("ItemOfferCellBM"), 0);
  EXPECT_EQ(im().InItemSeq, 0);
  EXPECT_EQ(im().InBMSeq, 0);
  ASSERT_TRUE(h->stepUntil([] { return !rt().exists<BlackMarketMGMT>(); }, 30));
  EXPECT_EQ(im().SkippedBMSeq, -1);
  EXPECT_EQ(PauseGame, 0);
  EXPECT_GT(h->count("GridCell"), 0) << "the board is back";
  EXPECT_EQ(run().ShopsHit, visits + 1);
}

// The skip opens the shop at once and keeps the key; the buttons fade behind the shop and
// the door goes. The next shop round shows the door again.
TEST_F(Door, TheSkipOpensTheShopAndKeepsTheKey) {
  RestoreUniqueItem(kUniqueSuspiciousKey);
  h->step(2);
  const double visits = run().ShopsHit;
  reachShopRound();
  // A press during the shake finds no button.
  h->mouseOn(*rt().first<SkipBMBtn>());
  h->click();
  EXPECT_FALSE(shopSequenceOpen());
  EXPECT_FALSE(rt().first<SkipBMBtn>()->SkippedBM);

  waitForDoorButtons();
  h->mouseOn(*rt().first<SkipBMBtn>());
  h->click();
  EXPECT_TRUE(shopSequenceOpen());
  EXPECT_EQ(run().ShopsHit, visits + 1);
  EXPECT_EQ(im().SkippedBMSeq, 1);
  EXPECT_EQ(saves, (std::vector<bool>{true}));
  EXPECT_EQ(rowIds(), Ids{kUniqueSuspiciousKey});
  EXPECT_FALSE(rt().first<BMLock>()->UsedBMKey);
  // Behind the shop's backdrop while they fade; the use-key button takes no press now.
  h->step();
  const double bg = rt().first<ShopSeqBG>()->depth();
  EXPECT_GT(rt().first<SkipBMBtn>()->depth(), bg);
  EXPECT_GT(rt().first<UseBMKeyBtn>()->depth(), bg);
  EXPECT_GT(rt().first<BMLock>()->depth(), bg);
  ASSERT_TRUE(h->stepUntil([] { return !rt().exists<SkipBMBtn>() && !rt().exists<UseBMKeyBtn>(); }, 15));
  ASSERT_TRUE(h->stepUntil([] { return !rt().exists<BMLock>(); }, 25));
  EXPECT_FALSE(rt().exists<BlackMarketMGMT>());

  ASSERT_TRUE(h->stepUntil([&] { return shopReady(*h); }, 120));
  for (int i = 0; i < 100 && shopShowing(*h); ++i) playShopDone(*h);
  EXPECT_EQ(im().SkippedBMSeq, -1);
  h->step(20);
  CurrentRnd += 1;
  reachShopRound();
  EXPECT_TRUE(rt().exists<BMLock>()) << "the kept key brings the door back";
  EXPECT_FALSE(shopSequenceOpen());
}

// A shop round's goal counts the round's own shop whichever way it comes: the plain shop is
// counted in the frame the goal is worked out, the door of a carried key only at a press on one
// of its buttons. The same board behind gives the same goal either way.
TEST_F(Door, AShopRoundsGoalCountsItsShopBehindTheDoorToo) {
  std::vector<double> goals;
  for (const bool key : {false, true}) {
    SCOPED_TRACE(key ? "behind the door" : "the plain shop");
    boot(false);
    if (key) RestoreUniqueItem(kUniqueSuspiciousKey);
    h->step(2);
    TutSeq = -1;
    const double r = shopRoundFrom(2);
    CurrentRnd = r;
    run().ShopsHit = 0;
    run().RoundGoal[static_cast<std::size_t>(r)] = -1;
    for (int n = 1; n <= 21; ++n) run().Grid[n] = n == 14 ? 2 : 1;  // worth 23
    ContinueAfterSkippedRestocks();
    h->step();
    ASSERT_EQ(key, rt().exists<BMLock>());
    EXPECT_EQ(!key, shopSequenceOpen());
    EXPECT_EQ(run().ShopsHit, key ? 0 : 1) << "the door counts its visit at a press";
    EXPECT_EQ(Goal, run().RoundGoal[static_cast<std::size_t>(r)]);
    EXPECT_EQ(Goal, 8) << "23 / 3: one shop passed";
    goals.push_back(Goal);
  }
  EXPECT_EQ(goals[0], goals[1]);
}

// Which key goes into the lock: the last Suspicious Key of the row. A Plastic Key opens
// nothing, so a row of Plastic Keys meets the shop.
TEST_F(Door, TheDoorSpendsTheLastSuspiciousKey) {
  struct Case {
    const char* what;
    Ids row;
    bool door;
    Ids left;
  };
  const Case cases[] = {
      {"two Suspicious Keys: the later goes", {0, 0}, true, {0}},
      {"a Plastic Key after it stays", {0, 1}, true, {1}},
      {"between two, the last Suspicious one goes", {0, 1, 0, 1}, true, {0, 1, 1}},
      {"only Plastic Keys: the shop", {1, 1}, false, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boot(false);
    std::vector<Id> made;
    for (double id : c.row) made.push_back(RestoreUniqueItem(id)->id());
    h->step(2);
    reachShopRound();
    ASSERT_EQ(rt().exists<BMLock>(), c.door);
    if (!c.door) {
      EXPECT_TRUE(shopSequenceOpen());
      EXPECT_EQ(rowIds(), c.left);
      continue;
    }
    Id expected = kNone;
    for (std::size_t i = 0; i < c.row.size(); ++i)
      if (c.row[i] == kUniqueSuspiciousKey) expected = made[i];
    EXPECT_EQ(KeyTheDoorSpends(), expected);
    waitForDoorButtons();
    h->mouseOn(*rt().first<UseBMKeyBtn>());
    h->click();
    ASSERT_TRUE(h->stepUntil([] { return rt().exists<BlackMarketMGMT>(); }, 200));
    EXPECT_FALSE(rt().exists(expected));
    EXPECT_EQ(rowIds(), c.left);
  }
}

// The row: a key put back as a continued run puts it stands in its place at once, silent;
// a won key flies there, lands after the ones carried, sounds, bursts and autosaves, and
// takes the frame of its neighbour so the row moves together.
TEST_F(Door, KeysStandInTheirRowPlaces) {
  ParUniqueItem* first = RestoreUniqueItem(kUniqueSuspiciousKey);
  ParUniqueItem* second = RestoreUniqueItem(kUniquePlasticKey);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(RestoreUniqueItem(2), nullptr) << "no key has id 2";
  EXPECT_EQ(first->x, 649);
  EXPECT_EQ(second->x, 665);
  EXPECT_EQ(first->y, 310);
  EXPECT_EQ(first->xscale, 0.5);
  EXPECT_EQ(first->depth(), World::layerDepthOf("Prompts") - 1);
  for (int frame = 1; frame <= 2; ++frame) {
    h->step();
    EXPECT_EQ(h->played("snd_GiftFireworks"), 0) << "frame " << frame;
  }
  EXPECT_TRUE(saves.empty()) << "a restored key writes no autosave";
  EXPECT_EQ(rowIds(), (Ids{0, 1}));

  UnqItemMove* flight = LaunchUniqueItemFlight(kUniqueSuspiciousKey, 950, 700, World::layerDepthOf("UnderCursor"));
  ASSERT_NE(flight, nullptr);
  EXPECT_EQ(flight->TarX, 681);
  EXPECT_EQ(flight->TarY, 310);
  EXPECT_EQ(LaunchUniqueItemFlight(-1, 950, 700, 0), nullptr);
  bool sounded = false;
  ASSERT_TRUE(h->stepUntil(
      [&] {
        sounded |= h->played("snd_GiftFireworks") > 0;
        return row().UnqItem.size() == 3 && sounded;
      },
      60));
  EXPECT_FALSE(rt().exists<UnqItemMove>());
  const auto keys = row().carried();
  EXPECT_EQ(keys.back()->x, 681);
  EXPECT_EQ(keys.back()->xscale, 0.5);
  EXPECT_EQ(saves, (std::vector<bool>{true}));
  EXPECT_EQ(std::floor(keys.back()->imageIndex), std::floor(keys[1]->imageIndex)) << "in step with the row";
}

// A flight cut short with the row gone, as leaving the board room does, lands nowhere and
// saves nothing.
TEST_F(Door, AFlightCutShortWithTheRowGoneLandsNowhere) {
  const int before = UniqueItemsPresent();
  UnqItemMove* flight = LaunchUniqueItemFlight(kUniquePlasticKey, 950, 700, 0);
  ASSERT_NE(flight, nullptr);
  h->step();
  row().destroy();
  flight->destroy();
  h->step();
  EXPECT_EQ(UniqueItemsPresent(), before);
  EXPECT_TRUE(saves.empty());
}

}  // namespace
}  // namespace glorp::test
