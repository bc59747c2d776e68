// The door and the market as a player sees them, on a wide and a 4:3 display: everything
// that can be pressed stands whole in the view. With GLORP_BM_SHOTS=<folder> the frames
// are drawn for real and saved there to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/localisation.h"
#include "shop/bm_fixture.h"

namespace glorp::test {
namespace {

struct BMShots : MarketBoard {
  void SetUp() override {}
  void shoot(const std::string& name) {
    if (const char* dir = std::getenv("GLORP_BM_SHOTS")) {
      EXPECT_TRUE(h->app().screenshot(std::string(dir) + "/" + name + ".png"));
    }
  }
  void boot(int width) {
    const bool shots = std::getenv("GLORP_BM_SHOTS") != nullptr;
    h.reset();
    h = std::make_unique<Harness>(
        HarnessOptions{.room = "", .seed = 21, .displayWidth = width, .displayHeight = 1080, .offscreen = shots});
    ASSERT_TRUE(bootPastSplash(*h));
    ASSERT_TRUE(enterBareBoard(*h));
    h->stepUntil([] { return !rt().exists<FakePegPar>(); }, 300);
    h->step(6);
  }
  void expectWhole(const Entity& e) {
    const Box b = rt().bbox(e);
    EXPECT_TRUE(h->onScreen(b.left, b.top) && h->onScreen(b.right, b.bottom))
        << e.cls().name << " " << b.left << "," << b.top << " " << b.right << "," << b.bottom;
  }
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
    EXPECT_TRUE(h->drewText(Text("bmdoorprompt")));
    EXPECT_TRUE(h->drewText(Text("bmdoor_usekey")));
    h->mouseOn(*rt().first<UseBMKeyBtn>());
    h->step(2);
    EXPECT_EQ(rt().first<UseBMKeyBtn>()->imageIndex, UseBMKeyBtn::kHover);
    shoot("door_" + std::to_string(width));

    h->click();
    ASSERT_TRUE(h->stepUntil([] { return rt().exists<BlackMarketMGMT>(); }, 200));
    ASSERT_TRUE(marketReady());
    for (Entity* e : h->all("ItemOfferCellBM")) expectWhole(*e);
    expectWhole(*rt().first<RerollBtnBM>());
    expectWhole(*rt().first<DoneBtnBM>());
    expectWhole(*rt().first<BMTxt>());
    h->mouseOn(*marketCells()[0]);
    h->step(3);
    EXPECT_EQ(marketCells()[0]->HovItem, 1);
    EXPECT_TRUE(h->drewText(Text("pickone", "\n")));
    shoot("market_" + std::to_string(width));
  }
}

}  // namespace
}  // namespace glorp::test
