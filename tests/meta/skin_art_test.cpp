// An item skin's base and upgraded pictures share one painting of the drawing: whichever
// form is painted first, and however often, each comes out the same.
#include <gtest/gtest.h>

#include "items/item_skins.h"
#include "meta/skins.h"
#include "platform/canvas.h"
#include "support/pictures.h"

namespace glorp {
namespace {

using test::differing;
using test::painted;

TEST(SkinArt, AnItemSkinsTwoFormsAreTheSameWhicheverIsPaintedFirst) {
  for (int s = 0; s < kItemSkins; ++s) {
    SCOPED_TRACE(s);
    const SpriteId base = GetItemSkinSprite(s, 0), upgraded = GetItemSkinSprite(s, 1);
    const Canvas upFirst = painted(upgraded, 0), baseSecond = painted(base, 0);
    const Canvas baseFirst = painted(base, 0), upSecond = painted(upgraded, 0);
    const Canvas baseAlone = painted(base, 0), baseAgain = painted(base, 0);
    EXPECT_EQ(differing(upFirst, upSecond), 0);
    EXPECT_EQ(differing(baseFirst, baseSecond), 0);
    EXPECT_EQ(differing(baseAlone, baseFirst), 0);
    EXPECT_EQ(differing(baseAgain, baseFirst), 0);
    // The neighbour's drawing never stands in.
    EXPECT_GT(differing(baseFirst, painted(GetItemSkinSprite((s + 1) % kItemSkins, 0), 0)), 96 * 96 / 10);
    EXPECT_GT(differing(baseFirst, upFirst), 96 * 96 / 10) << "no upgraded dress";
  }
}

}  // namespace
}  // namespace glorp
