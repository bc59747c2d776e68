// A look at a drag over a merge box in round 5's shop, with the slot options and the
// upgrade preview. Set GLORP_BUY_SHOTS to a folder to keep the picture.
#include <gtest/gtest.h>

#include <cstdlib>

#include "items/upgrade_preview.h"
#include "shop/buy_fixture.h"
#include "shop/venue_open.h"

namespace glorp::test {
namespace {

// Pixels only when the picture is wanted; the draw calls are recorded either way.
struct BuyShots : BuyBoard {
  void SetUp() override { boot(std::getenv("GLORP_BUY_SHOTS") != nullptr); }
};

TEST_F(BuyShots, ADragOverAMergeBoxDrawsTheTargetsAndThePreview) {
  CurrentRnd = 5;
  Money = 20;
  GiveItem(-1);
  ItemOfferCell* cell = nullptr;
  ASSERT_TRUE(h->stepUntil(
      [&] {
        for (Entity* e : h->all("ItemOfferCell")) {
          auto* c = e->as<ItemOfferCell>();
          if (c->revealed && c->ItemSlotNum == 1) cell = c;
        }
        return cell && im().AllowChoose == 1;
      },
      120));
  const int kind = static_cast<int>(cell->OfferHeldItem);
  ASSERT_FALSE(im().isEvil(kind));
  own(kind, 2);
  own(baseKind("corrupted"), 4);
  h->step(2);
  h->mouseOn(*cell);
  h->press();
  h->step(4);
  dragTo(im().ItemX[2] + 6, im().ItemY[2] + 4, 6);
  ASSERT_TRUE(rt().exists<UpgrDescPrev>());
  if (const char* dir = std::getenv("GLORP_BUY_SHOTS")) {
    EXPECT_TRUE(h->app().screenshot(std::string(dir) + "/drag_over_merge_box.png"));
    return;
  }
  // Drawing pixels keeps no record of the calls: these hold for the recording run.
  EXPECT_EQ(h->drawsNamed("spr_MergeBox").size(), 1u);
  EXPECT_EQ(h->drawsNamed("spr_MergeArrow").size(), 1u);
  EXPECT_EQ(h->drawsNamed("spr_ItemSlotOption").size(), 2u);
  EXPECT_EQ(h->drawsNamed("spr_SlotArrow").size(), 2u);
  const std::string upgradedName = im().ItemID[static_cast<std::size_t>(im().ItemPair[static_cast<std::size_t>(kind)])];
  EXPECT_TRUE(h->drewText(upgradedName)) << upgradedName;
}

}  // namespace
}  // namespace glorp::test
