// A look at a drag over a merge box, with the slot options and the upgrade preview. Set
// GLORP_BUY_SHOTS to a folder to keep the pictures.
#include <gtest/gtest.h>

#include <cstdlib>

#include "items/upgrade_preview.h"
#include "shop/buy_fixture.h"

namespace glorp::test {
namespace {

// Pixels only when the pictures are wanted; the draw calls are recorded either way.
struct BuyShots : BuyBoard {
  void SetUp() override { boot(std::getenv("GLORP_BUY_SHOTS") != nullptr); }
};

TEST_F(BuyShots, ADragOverAMergeBoxDrawsTheTargetsAndThePreview) {
  const int kind = baseKind();
  own(kind, 2);
  own(baseKind("corrupted"), 4);
  Money = 20;
  ItemOfferCell& cell = offer(kind, 6);
  pickUp(cell);
  dragTo(im().ItemX[2] + 6, im().ItemY[2] + 4, 6);
  EXPECT_EQ(h->drawsNamed("spr_MergeBox").size(), 1u);
  EXPECT_EQ(h->drawsNamed("spr_MergeArrow").size(), 1u);
  EXPECT_EQ(h->drawsNamed("spr_ItemSlotOption").size(), 2u);
  EXPECT_EQ(h->drawsNamed("spr_SlotArrow").size(), 2u);
  ASSERT_TRUE(rt().exists<UpgrDescPrev>());
  const std::string upgradedName = im().ItemID[static_cast<std::size_t>(im().ItemPair[static_cast<std::size_t>(kind)])];
  EXPECT_TRUE(h->drewText(upgradedName)) << upgradedName;
  if (const char* dir = std::getenv("GLORP_BUY_SHOTS")) {
    EXPECT_TRUE(h->app().screenshot(std::string(dir) + "/drag_over_merge_box.png"));
  }
}

}  // namespace
}  // namespace glorp::test
