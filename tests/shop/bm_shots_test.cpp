// The door and the market as a player sees them, on a wide and a 4:3 display: everything
// that can be pressed stands whole in the view. With GLORP_BM_SHOTS=<folder> the frames
// are drawn for real and saved there to be looked at.
#include <gtest/gtest.h>

#include <string>

#include "core/localisation.h"
#include "shop/bm_fixture.h"
#include "support/shots.h"

namespace glorp::test {
namespace {

struct BMShots : MarketBoard {
  void SetUp() override {}
  void shoot(const std::string& name) { shootIfWanted(*h, "GLORP_BM_SHOTS", name); }
  void boot(int width) {
    const bool shots = shotsWanted("GLORP_BM_SHOTS");
    ASSERT_TRUE(bootSettledBoard(
        h, HarnessOptions{.room = "", .seed = 21, .displayWidth = width, .displayHeight = 1080, .offscreen = shots}));
  }
  void expectWhole(const Entity& e) { expectWholeInView(*h, e); }
};

TEST_F(BMShots, TheDoorAndTheMarketStandWholeInTheView) {
  for (int width : {1920, 1440}) {
    SCOPED_TRACE(width);
    boot(width);
    RestoreUniqueItem(kUniqueSuspiciousKey);
    RestoreUniqueItem(kUniquePlasticKey);
    h->step(2);
    reachShopRound();
    waitForDoorButtons();
    for (const Entity* e : {static_cast<Entity*>(rt().first<BMLock>()), static_cast<Entity*>(rt().first<UseBMKeyBtn>()),
                            static_cast<Entity*>(rt().first<SkipBMBtn>())})
      expectWhole(*e);
    // Drawn for real, the frame keeps no record of its texts.
    if (!shotsWanted("GLORP_BM_SHOTS")) {
      EXPECT_TRUE(h->drewText(Text("bmdoorprompt")));
      EXPECT_TRUE(h->drewText(Text("bmdoor_usekey")));
    }
    h->mouseOn(*rt().first<UseBMKeyBtn>());
    h->step(2);
    EXPECT_EQ(rt().first<UseBMKeyBtn>()->imageIndex, UseBMKeyBtn::kHover);
    shoot("door_" + std::to_string(width));

    h->click();
    // Half open: the padlock sprung, the leaves swinging in.
    ASSERT_TRUE(h->stepUntil([] { return rt().first<BMLock>()->imageIndex >= 5; }, 200));
    expectWhole(*rt().first<BMLock>());
    shoot("unlocking_" + std::to_string(width));
    ASSERT_TRUE(h->stepUntil([] { return rt().exists<BlackMarketMGMT>(); }, 200));
    ASSERT_TRUE(marketReady());
    for (Entity* e : h->all("ItemOfferCellBM")) expectWhole(*e);
    expectWhole(*rt().first<RerollBtnBM>());
    expectWhole(*rt().first<DoneBtnBM>());
    expectWhole(*rt().first<BMTxt>());
    h->mouseOn(*marketCells()[0]);
    h->step(20);
    EXPECT_EQ(marketCells()[0]->HovItem, 1);
    if (!shotsWanted("GLORP_BM_SHOTS")) {
      EXPECT_TRUE(h->drewText(Text("pickone", "\n")));
    }
    shoot("market_" + std::to_string(width));
  }
}

}  // namespace
}  // namespace glorp::test
