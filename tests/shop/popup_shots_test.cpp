// The popup and the hint as a player sees them, on a wide and a 4:3 display. With
// GLORP_POPUP_SHOTS=<folder> the frames are drawn for real and saved there to be looked at.
#include <gtest/gtest.h>

#include <string>

#include "persistence/autosave.h"
#include "persistence/playerprefs.h"
#include "persistence/records.h"
#include "shell/title.h"
#include "shop/popup_fixture.h"
#include "support/shots.h"

namespace glorp::test {
namespace {

struct PopupShots : ShopBoard {
  void SetUp() override {}
  void shoot(const std::string& name) { shootIfWanted(*h, "GLORP_POPUP_SHOTS", name); }
};

// A refusal raised with the pointer on an owned item stands whole inside the view, and a
// hint drags towards that item, at both aspects.
TEST_F(PopupShots, ARefusalOverTheSlotsIsWholeOnScreen) {
  for (int width : {1920, 1440}) {
    SCOPED_TRACE(width);
    const bool shots = shotsWanted("GLORP_POPUP_SHOTS");
    boot({.room = "", .seed = 7, .displayWidth = width, .displayHeight = 1080, .offscreen = shots});
    shopOpen(true);
    ItemParent& owned = give(3, 2);
    give(8, 1);
    h->mouseOn(owned);
    h->step();
    const double px = rt().input().mouseX(), py = rt().input().mouseY();
    ShopErr& p = RaiseShopErr(4, px, py, ShopErrLayer::UnderCursor);
    h->mouse(px + 40, py + 260);  // off the item, so its description stays away
    Entity& offer = give(3, 4);  // stands where an offer would, for the hint's start
    ShopMergeTut& t = CreateMergeHint(offer, owned.id());
    h->step(ShopErr::kPopInFrames + 1);
    const Box b = rt().bbox(p);
    EXPECT_TRUE(h->onScreen(b.left, b.top) && h->onScreen(b.right, b.bottom))
        << b.left << "," << b.top << " " << b.right << "," << b.bottom;
    shoot("popup_" + std::to_string(width));
    ASSERT_TRUE(h->stepUntil([&] { return t.ShopTutState == 1 && t.AnimCoords1X != offer.x; }, 60));
    h->step(4);
    shoot("hint_" + std::to_string(width));
    ShopErr& wide = RaiseShopErr(6, 960, 540, ShopErrLayer::UnderCursor);
    wide.PlateXScale = 1.51;
    wide.PlateYScale = 1.25;
    h->step(ShopErr::kPopInFrames + 1);
    const Box w = rt().bbox(wide);
    EXPECT_NEAR(w.width(), rt().gfx().spriteWidth(wide.sprite) * 1.51, 1);
    shoot("popup6_" + std::to_string(width));
    EXPECT_TRUE(rt().exists(t.id()));
  }
}

// The tutorial's refusal on the title, pressed where its button is drawn.
TEST_F(PopupShots, TheTitlesRefusalStandsInFrontOfItsButton) {
  for (int width : {1920, 1440}) {
    SCOPED_TRACE(width);
    const bool shots = shotsWanted("GLORP_POPUP_SHOTS");
    h.reset();
    h = std::make_unique<Harness>(
        HarnessOptions{.room = "", .seed = 7, .displayWidth = width, .displayHeight = 1080, .offscreen = shots});
    for (int i = 0; i < 10 && h->count("TitleMGMT") == 0; ++i) h->step();
    game()->U_TutorialBeaten = 1;
    playerprefs_set(kAutoSaveKey, "[{}]");
    ASSERT_TRUE(h->stepUntil([] { return rt().room() == "Roo_TitleMenu" && rt().exists<TitleBG>(); }, 600));
    ASSERT_TRUE(h->stepUntil([] { return lvl()->GameFader == 0; }, 60));
    Entity& tut = *h->first("TutBtn");
    h->mouseOn(tut);
    h->step();
    h->click();
    ASSERT_EQ(h->count("ShopErr"), 1);
    EXPECT_EQ(h->first<ShopErr>()->OFMsg, 14);
    h->step(ShopErr::kPopInFrames);
    const Box b = rt().bbox(*h->first<ShopErr>());
    EXPECT_TRUE(h->onScreen(b.left, b.top) && h->onScreen(b.right, b.bottom));
    shoot("title_" + std::to_string(width));
  }
}

}  // namespace
}  // namespace glorp::test
