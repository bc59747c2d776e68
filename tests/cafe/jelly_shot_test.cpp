// A look at an upgraded jelly eaten with three foods on the plates: each plate's food turns
// into its upgraded form under the jelly's marks and the "for good" text. Set
// GLORP_CAFE_SHOTS to a folder to keep the picture.
#include <cstdlib>
#include <string>

#include "core/localisation.h"
#include "items/item_art.h"
#include "food_fixture.h"

namespace glorp::test {
namespace {

struct JellyShot : CafeTable {
  void SetUp() override { boot(std::getenv("GLORP_CAFE_SHOTS") != nullptr); }
};

TEST_F(JellyShot, AnUpgradedJellyMarksEveryPlateAndUpgradesItsFood) {
  ItemOfferCellCafe* cells[] = {offer(1, 7), offer(2, 13), offer(3, 158)};
  h->step(4);
  eat(165);
  h->step(14);
  if (const char* dir = std::getenv("GLORP_CAFE_SHOTS")) {
    EXPECT_TRUE(h->app().screenshot(std::string(dir) + "/jelly_upgrade.png"));
    return;
  }
  EXPECT_EQ(h->drawsNamed("spr_JellyUpgrFX").size(), 3u);
  EXPECT_TRUE(h->drewText(Text("permanentfoodupgrade")));
  const int upgraded[] = {154, 155, 158};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(cells[i]->OfferHeldItem, upgraded[i]);
    const auto k = static_cast<std::size_t>(upgraded[i]);
    EXPECT_EQ(cells[i]->sprite, ItemSprite(im().ItemObj[k], im().ItemTier[k], im().ItemAugment[k]));
  }
  for (int base : {7, 13, 36}) EXPECT_EQ(im().PermaUpgrade[static_cast<std::size_t>(base)], 1) << base;
}

}  // namespace
}  // namespace glorp::test
