// The freeze button and the ice: a handed-over offer freezes at any opacity, a plain click
// explains, a drag's release is never a click, one frozen offer at a time, and the ice's
// sound and charge.
#include "buttons_fixture.h"
#include "platform/sprite.h"
#include "shop/offer_drag.h"
#include "shop/shop_err.h"

namespace glorp::test {
namespace {

using Freeze = ShopButtons;

int popups(double msgCase) {
  int n = 0;
  for (Entity* e : rt().all(ShopErr::classInfo())) n += e->as<ShopErr>()->OFMsg == msgCase;
  return n;
}

TEST_F(Freeze, AHandedOverOfferFreezesAtAnyOpacityWithNoMoney) {
  for (bool inFade : {false, true}) {
    SCOPED_TRACE(inFade ? "during the fade" : "at full opacity");
    TearDown();
    SetUp();
    openShop(!inFade);
    Money = 0;
    ItemOfferCell& c = cell(3, 0);
    auto& btn = button<FreezeItemBtn>(992, 553);
    h->mouseOn(btn);
    h->press();
    h->step();
    btn.handOver(c.id(), c.IOCX, c.IOCY);
    h->release();
    h->step();
    EXPECT_EQ(c.OfferFrozen, 1);
    EXPECT_EQ(c.imageSpeed, 0);
    auto* ice = rt().find<FrozenItem>(c.BoundIcecube);
    ASSERT_NE(ice, nullptr);
    EXPECT_EQ(ice->x, c.IOCX);
    EXPECT_EQ(ice->y, c.IOCY);
    EXPECT_LT(ice->depth(), c.depth());
    EXPECT_EQ(ice->CreateSound, 1);
    EXPECT_EQ(autosaves, 1);
    EXPECT_EQ(lvl()->FreezeCharge, 0) << "the charge settles a frame later";
    EXPECT_EQ(popups(6), 0);
    h->step();
    EXPECT_EQ(lvl()->FreezeCharge, 1);
    EXPECT_EQ(h->played("snd_Freeze"), 1);
    // Frozen, the button has no picture and cannot be pointed at.
    h->step();
    EXPECT_EQ(btn.sprite, kNoSprite);
    EXPECT_NE(CursTar, btn.id());
    h->click();
    EXPECT_EQ(popups(6), 0);
  }
}

TEST_F(Freeze, APlainClickExplainsAndALapsedHandOverIsAPlainClick) {
  openShop();
  ItemOfferCell& c = cell(1, 0);
  auto& btn = button<FreezeItemBtn>(992, 553);
  btn.handOver(c.id(), c.IOCX, c.IOCY);
  h->step(2);
  EXPECT_EQ(btn.AllowFreeze, 0);
  EXPECT_EQ(btn.StoreFromIOC, kNone);
  releaseOn(btn);
  EXPECT_EQ(c.OfferFrozen, 0);
  ASSERT_EQ(popups(6), 1);
  const auto* p = rt().first<ShopErr>();
  EXPECT_DOUBLE_EQ(p->PlateXScale, 1.51);
  EXPECT_DOUBLE_EQ(p->PlateYScale, 1.25);
  EXPECT_EQ(h->played("snd_TooExpensive"), 1);
  EXPECT_EQ(autosaves, 0);
}

TEST_F(Freeze, ADragsReleaseIsNeverAPlainClick) {
  openShop();
  auto& btn = button<FreezeItemBtn>(992, 553);
  // A drag whose cell went meanwhile hands over a cell that is gone: nothing happens.
  for (bool cellStays : {false, true}) {
    SCOPED_TRACE(cellStays ? "the cell stays" : "the cell went");
    ItemOfferCell& c = cell(2, 0);
    h->mouseOn(c);
    h->press();
    h->step();
    pickUpOfferCell(c);
    auto* drag = rt().first<IOCDnd>();
    ASSERT_NE(drag, nullptr);
    h->mouseOn(btn);
    h->step(2);
    EXPECT_DOUBLE_EQ(drag->alpha, 0.5) << "a drag over the button dims";
    if (!cellStays) c.destroy();
    h->release();
    h->step(2);
    EXPECT_EQ(h->count("IOCDnd"), 0);
    EXPECT_EQ(popups(6), 0);
    if (cellStays) {
      EXPECT_EQ(c.OfferFrozen, 1);
      EXPECT_NE(rt().find(c.BoundIcecube), nullptr);
    }
  }
}

TEST_F(Freeze, PickingUpUnfreezesWithSoundAndClosingKeepsTheCharge) {
  openShop();
  ItemOfferCell& a = cell(1, 0);
  ItemOfferCell& b = cell(5, 0);
  auto& btn = button<FreezeItemBtn>(992, 553);
  freezeOfferCell(a, true);
  h->step(2);
  EXPECT_EQ(lvl()->FreezeCharge, 1);
  pickUpOfferCell(a);
  EXPECT_EQ(a.OfferFrozen, 0);
  EXPECT_EQ(a.imageSpeed, 1);
  EXPECT_EQ(rt().count<FrozenItem>(), 0);
  EXPECT_EQ(lvl()->FreezeCharge, 0);
  EXPECT_EQ(autosaves, 2);
  h->step(2);
  EXPECT_EQ(h->count("IOCDnd"), 0) << "let go, the offer went back";
  EXPECT_NE(btn.sprite, kNoSprite) << "the button shows again";
  // A returning frozen offer is frozen quietly; the button going takes the ice quietly.
  lvl()->FreezeCharge = 1;
  freezeOfferCell(b, false);
  h->step(2);
  EXPECT_EQ(h->played("snd_Freeze"), 0);
  EXPECT_EQ(autosaves, 2);
  btn.destroy();
  EXPECT_EQ(rt().count<FrozenItem>(), 0);
  EXPECT_EQ(lvl()->FreezeCharge, 1);
  h->step();
  EXPECT_EQ(h->played("snd_Freeze"), 0);
}

// A frozen offer stands still on the image it was frozen at, and the closing stores that
// image for the next shop. Every item's picture is a single image today, so the offer here
// wears one of six.
TEST_F(Freeze, AFrozenOfferStandsStillAndTheClosingStoresItsImage) {
  static const SpriteId animated =
      Sprites::add(centredSpriteDef("spr_TestAnimatedOffer", 64, 64, 6, "General"));
  constexpr double kind = 0;
  for (const double frozenAt : {3.0, 0.0}) {
    SCOPED_TRACE(frozenAt);
    TearDown();
    SetUp();
    openShop();
    ItemOfferCell& c = cell(2, kind);
    c.sprite = animated;
    ASSERT_TRUE(h->stepUntil([&] { return c.imageIndex == frozenAt; }, 12)) << "unfrozen, it animates";
    freezeOfferCell(c, true);
    for (int f = 0; f < 10; ++f) {
      h->step();
      EXPECT_EQ(c.imageSpeed, 0);
      EXPECT_EQ(c.imageIndex, frozenAt);
    }
    button<DoneBtn>(1134, 957).closeShop();
    EXPECT_EQ(im().FrozenItem[2], kind);
    EXPECT_EQ(im().FrozenItemImgID[2], frozenAt) << "the closing stores the image it stood on";
  }
}

}  // namespace
}  // namespace glorp::test
