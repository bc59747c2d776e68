// Round 5's shop through its buttons as a player uses them: a reroll and its refusal, an
// offer frozen by dragging it onto the freeze button, three slots bought (a refusal first),
// the door in the last one's place; and the next shop with the offer still frozen.
#include <vector>

#include "buttons_fixture.h"
#include "cafe/cafe_door.h"
#include "shop/offer_drag.h"
#include "shop/shop_err.h"

namespace glorp::test {
namespace {

using ShopVisit = ShopButtons;

ItemOfferCell* cellNumbered(double n) {
  for (Entity* e : rt().all(ItemOfferCell::classInfo()))
    if (e->cls().is(ItemOfferCell::classInfo()) && e->as<ItemOfferCell>()->ItemSlotNum == n)
      return e->as<ItemOfferCell>();
  return nullptr;
}

TEST_F(ShopVisit, RerollFreezeSlotsAndTheNextShop) {
  CurrentRnd = 5;
  GiveItem(-1);
  ASSERT_TRUE(h->stepUntil([] { return cellNumbered(5) && cellNumbered(5)->revealed; }, 80));
  auto* reroll = rt().first<RerollBtn>();
  auto* freeze = rt().first<FreezeItemBtn>();
  auto* slots = rt().first<ExpandInvBtn>();
  ASSERT_TRUE(reroll && freeze && slots);
  EXPECT_EQ(reroll->RerollLimit, 1);

  // One reroll, then the refusal.
  const Id firstCell = cellNumbered(1)->id();
  const double seed = GameSeed;
  releaseOn(*reroll);
  EXPECT_EQ(GameSeed, seed + 1);
  EXPECT_EQ(h->count("ItemOfferCell"), 4);
  EXPECT_NE(cellNumbered(1)->id(), firstCell);
  ASSERT_TRUE(h->stepUntil([] { return cellNumbered(5) && cellNumbered(5)->revealed; }, 80));
  releaseOn(*reroll);
  EXPECT_EQ(h->played("snd_Quack"), 1);
  EXPECT_EQ(GameSeed, seed + 1);

  // Hold an offer, carry it onto the freeze button and let go.
  ItemOfferCell* c = cellNumbered(2);
  const double kind = c->OfferHeldItem;
  h->mouseOn(*c);
  h->press();
  ASSERT_TRUE(h->stepUntil([] { return rt().exists<IOCDnd>(); }, 6));
  h->mouse(freeze->x, freeze->y);
  h->step(2);
  h->release();
  h->step(2);
  EXPECT_EQ(c->OfferFrozen, 1);
  EXPECT_EQ(lvl()->FreezeCharge, 1);
  EXPECT_EQ(rt().count<ShopErr>(), 0);

  // Four coins are refused; then three slots at five coins each.
  Money = 4;
  releaseOn(*slots);
  ASSERT_NE(rt().first<ShopErr>(), nullptr);
  EXPECT_EQ(rt().first<ShopErr>()->OFMsg, 4);
  for (int bought = 1; bought <= 3; ++bought) {
    Money = 5;
    releaseOn(*slots);
    EXPECT_EQ(Money, 0);
    EXPECT_EQ(lvl()->FactoryLevel, bought);
    h->step(2);
  }
  EXPECT_EQ(rt().count<ExpandInvBtn>(), 0);
  ASSERT_EQ(rt().count<GoToCafeBtn>(), 1);
  EXPECT_EQ(rt().first<GoToCafeBtn>()->InitialUnlock, 1);

  // Done; the next shop brings the frozen offer back in its cell, the button hidden.
  auto* done = rt().first<DoneBtn>();
  ASSERT_NE(done, nullptr);
  h->mouseOn(*done);
  h->step();
  h->click();
  ASSERT_TRUE(h->stepUntil([] { return PauseGame == 0 && !rt().exists<DoneBtn>(); }, 60));
  EXPECT_EQ(im().RerollInfoGlorpMart, -1);
  EXPECT_EQ(lvl()->FreezeCharge, 1);
  EXPECT_EQ(rt().count<FrozenItem>(), 0);
  GiveItem(-1);
  h->step(20);
  ItemOfferCell* back = cellNumbered(2);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->OfferHeldItem, kind);
  EXPECT_EQ(back->OfferFrozen, 1);
  EXPECT_EQ(rt().count<FrozenItem>(), 1);
  EXPECT_EQ(rt().first<FreezeItemBtn>()->sprite, kNoSprite);
  EXPECT_EQ(rt().count<ExpandInvBtn>(), 0);
  EXPECT_EQ(rt().count<GoToCafeBtn>(), 1);
  EXPECT_EQ(rt().first<GoToCafeBtn>()->InitialUnlock, 0);
  EXPECT_EQ(rt().first<RerollBtn>()->RerollLimit, 1);
}

// An offer carried and let go over a button presses nothing: no
// slot bought, no reroll spent, the shop still open.
TEST_F(ShopVisit, ADragLetGoOverAButtonPressesNothing) {
  enum class Onto { Slots, Reroll, Done };
  struct Case {
    const char* name;
    Onto onto;
  };
  const Case cases[] = {
      {"onto buy a slot", Onto::Slots},
      {"onto reroll", Onto::Reroll},
      {"onto done", Onto::Done},
  };
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!first) {
      TearDown();
      SetUp();
      if (HasFatalFailure()) return;
    }
    first = false;
    CurrentRnd = 5;
    Money = 40;
    GiveItem(-1);
    ASSERT_TRUE(h->stepUntil([this] { return shopReady(*h); }, 120));
    h->step(2);
    const Entity* target = c.onto == Onto::Slots    ? static_cast<Entity*>(rt().first<ExpandInvBtn>())
                           : c.onto == Onto::Reroll ? static_cast<Entity*>(rt().first<RerollBtn>())
                                                    : static_cast<Entity*>(rt().first<DoneBtn>());
    ASSERT_NE(target, nullptr);
    const double seed = GameSeed, slots = lvl()->ValidSlots;
    ASSERT_TRUE(carryOffer(*h, *cellNumbered(2), target->x, target->y));
    h->step(60);
    EXPECT_EQ(Money, 40);
    EXPECT_EQ(lvl()->ValidSlots, slots);
    EXPECT_EQ(GameSeed, seed) << "no reroll";
    ASSERT_TRUE(shopReady(*h)) << "the shop stays open";
    EXPECT_EQ(rt().first<RerollBtn>()->RerollLimit, 1);
    EXPECT_EQ(PauseGame, 1);
    // The button still answers a click of its own.
    releaseOn(*rt().first<RerollBtn>());
    EXPECT_EQ(GameSeed, seed + 1);
  }
}

// Another offer carried across a frozen one, resting on it a moment, leaves it frozen and
// buys what was picked up.
TEST_F(ShopVisit, CarryingAnOfferAcrossAFrozenOneLeavesItFrozen) {
  CurrentRnd = 5;
  Money = 40;
  GiveItem(-1);
  ASSERT_TRUE(h->stepUntil([this] { return shopReady(*h); }, 120));
  h->step(2);
  auto* freeze = rt().first<FreezeItemBtn>();
  ASSERT_NE(freeze, nullptr);
  ItemOfferCell* frozen = cellNumbered(2);
  ASSERT_TRUE(carryOffer(*h, *frozen, freeze->x, freeze->y));
  h->step(2);
  ASSERT_EQ(frozen->OfferFrozen, 1);
  ASSERT_EQ(lvl()->FreezeCharge, 1);

  ItemOfferCell* other = cellNumbered(3);
  ASSERT_NE(other, nullptr);
  const double bought = other->OfferHeldItem;
  h->mouseOn(*other);
  h->press();
  ASSERT_TRUE(h->stepUntil([] { return rt().exists<IOCDnd>(); }, 6));
  h->mouse(frozen->x, frozen->y);
  h->step(6);
  h->mouse(im().ItemX[1], im().ItemY[1]);
  h->step(3);
  h->release();
  h->step(10);
  EXPECT_EQ(frozen->OfferFrozen, 1);
  EXPECT_EQ(lvl()->FreezeCharge, 1);
  EXPECT_EQ(im().Item[1], bought);
}

}  // namespace
}  // namespace glorp::test
