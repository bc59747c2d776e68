// The ceo's run as it starts from its own supervisor id: 200 money under a cap of 200, three
// foods gone from the cafe, every base kind weighed alike, and no money coming in: both
// coin pickups gone unpaid the moment they are made, sales worth 0, no golden capsules.
// (The sale's "+0" under the pointer, the burglar and the loot skip are played in the
// shop's and perks' own tests.)
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/coins.h"
#include "board/board_room.h"
#include "core/game.h"
#include "core/item_mgmt.h"
#include "core/lvl_mgmt.h"
#include "items/item_mgmt.h"
#include "modes/supervisors.h"
#include "shop/claw_machine.h"
#include "shop/sell_button.h"
#include "support/bare_board.h"
#include "support/harness.h"

namespace glorp::test {
namespace {

std::unique_ptr<Harness> runUnder(double svid) {
  auto h = std::make_unique<Harness>(HarnessOptions{.room = "", .seed = 7});
  EXPECT_TRUE(bootPastSplash(*h));
  lvl()->SVID = svid;
  EXPECT_TRUE(enterBareBoard(*h));
  h->step(3);
  return h;
}

TEST(CeoRun, StartsRichWithFlatWeightsAndThreeFoodsOut) {
  std::unique_ptr<Harness> h = runUnder(0);
  const std::vector<double> plainPools = rt().first<ItemMGMT>()->InItemPool;
  h.reset();
  h = runUnder(9);
  ASSERT_EQ(rt().count<SV9Manager>(), 1);
  EXPECT_EQ(Money, 200);
  EXPECT_EQ(lvl()->MaxMoney, 200);
  const ItemMGMT& im = *rt().first<ItemMGMT>();
  for (std::size_t k = 0; k < im.InItemPool.size(); ++k) {
    const bool out = k == 7 || k == 36 || k == 38;
    EXPECT_EQ(im.InItemPool[k], out ? 0 : plainPools[k]) << "kind " << k;
    const double w = im.ItemLevel[k] == 1 ? 5 : 0;
    EXPECT_EQ(im.OddsWeightEarly[k], w) << "kind " << k;
    EXPECT_EQ(im.OddsWeightMid[k], w) << "kind " << k;
    EXPECT_EQ(im.OddsWeightEnd[k], w) << "kind " << k;
  }
}

// The one description that states the purse's cap (the strawberry's, kind 154) states this
// run's cap from the start, as a continued run's does.
TEST(CeoRun, TheStrawberryStatesTheRunsCap) {
  struct Case {
    double svid;
    const char* cap;
  };
  for (const Case& c : {Case{0, "at most [c=yellow]99[/c]"}, Case{3, "at most [c=yellow]200[/c]"},
                        Case{9, "at most [c=yellow]200[/c]"}}) {
    SCOPED_TRACE(c.svid);
    std::unique_ptr<Harness> h = runUnder(c.svid);
    const ItemMGMT& im = *rt().first<ItemMGMT>();
    EXPECT_NE(im.ItemDesc[154].find(c.cap), std::string::npos) << im.ItemDesc[154];
  }
}

TEST(CeoRun, NoMoneyComesIn) {
  for (double svid : {0.0, 9.0}) {
    SCOPED_TRACE(svid);
    std::unique_ptr<Harness> h = runUnder(svid);
    const bool ceo = svid == 9;
    Money = 10;
    auto* one = rt().create<GhostCoin>(kCoinIndicX - 300, kCoinIndicY, "Prompts");
    auto* two = rt().create<GhostCoinBig>(kCoinIndicX - 300, kCoinIndicY, "Prompts");
    EXPECT_EQ(one->alive(), !ceo) << "a pickup removes itself when made";
    EXPECT_EQ(two->alive(), !ceo);
    h->step(60);
    EXPECT_EQ(h->count("GhostCoin"), 0);
    EXPECT_EQ(Money, ceo ? 10 : 22) << "one, then doubled";

    const ItemMGMT& im = *rt().first<ItemMGMT>();
    EXPECT_EQ(SellValue(im, 0) == 0, ceo);

    GiveClawMachine();
    ASSERT_NE(clawMachine(), nullptr);
    EXPECT_EQ(clawMachine()->NormalCapList, ceo ? std::vector<double>{kCapMystery}
                                                 : (std::vector<double>{kCapMystery, kCapGolden}));
  }
}

}  // namespace
}  // namespace glorp::test
