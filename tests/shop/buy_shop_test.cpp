// Round 5's shop, bought from with the pointer as a player does: an offer into a free slot,
// one refused for want of money, one merged onto an owned copy, one let go off every target.
#include <gtest/gtest.h>

#include <algorithm>

#include "shop/buy_fixture.h"
#include "shop/item_drag.h"
#include "shop/shop_err.h"
#include "shop/venue_open.h"

namespace glorp::test {
namespace {

struct RoundFiveShop : BuyBoard {
  void SetUp() override {
    BuyBoard::SetUp();
    CurrentRnd = 5;
    Money = 40;
    GiveItem(-1);
    ASSERT_TRUE(h->stepUntil(
        [this] {
          int shown = 0;
          for (Entity* e : h->all("ItemOfferCell")) shown += e->as<ItemOfferCell>()->revealed;
          return shown == 4 && im().AllowChoose == 1;
        },
        120));
    h->step(2);
  }
  ItemOfferCell* cellNumbered(int n) {
    for (Entity* e : h->all("ItemOfferCell"))
      if (auto* c = e->as<ItemOfferCell>(); c->ItemSlotNum == n) return c;
    return nullptr;
  }
  // Presses on the cell where it is drawn, holds past the pick-up, carries it to (x, y) and
  // lets go there.
  void buyWithThePointer(ItemOfferCell& c, double x, double y) {
    h->mouseOn(c);
    h->press();
    h->step(4);
    ASSERT_TRUE(rt().exists<IOCDnd>()) << "picked up on the third held frame";
    h->mouse(x, y);
    h->step(3);
    h->release();
    h->step();
  }
  void buyIntoSlot(ItemOfferCell& c, int slot) {
    buyWithThePointer(c, im().ItemX[static_cast<std::size_t>(slot)], im().ItemY[static_cast<std::size_t>(slot)]);
  }
};

TEST_F(RoundFiveShop, OffersAreBoughtRefusedMergedAndPutBack) {
  // Into a free slot.
  ItemOfferCell* first = cellNumbered(1);
  ASSERT_NE(first, nullptr);
  const double kind1 = first->OfferHeldItem, price1 = first->IOCPrice;
  const Id firstId = first->id();
  raised.clear();
  autosaves = 0;
  buyIntoSlot(*first, 1);
  EXPECT_EQ(im().Item[1], kind1);
  EXPECT_EQ(Money, 40 - price1);
  EXPECT_FALSE(rt().exists(firstId));
  EXPECT_EQ(timesRaised("PurchaseItem"), 1);
  EXPECT_EQ(autosaves, 1);
  h->step(8);

  // Too little money: the popup's case 4, the money kept, the offer home again.
  ItemOfferCell* second = cellNumbered(2);
  ASSERT_NE(second, nullptr);
  ASSERT_GT(second->IOCPrice, 0);
  Money = second->IOCPrice - 1;
  const double kept = Money;
  autosaves = 0;
  buyIntoSlot(*second, 2);
  ASSERT_NE(rt().first<ShopErr>(), nullptr);
  EXPECT_EQ(rt().first<ShopErr>()->OFMsg, 4);
  EXPECT_EQ(Money, kept);
  EXPECT_EQ(im().Item[2], -1);
  EXPECT_EQ(second->x, second->IOCX);
  EXPECT_EQ(second->y, second->IOCY);
  EXPECT_TRUE(second->visible);
  EXPECT_EQ(autosaves, 0);
  h->step(8);

  // Onto an owned copy: a base kind still on offer, one copy owned in slot 3.
  ItemOfferCell* third = nullptr;
  for (int n : {2, 3, 5}) {
    ItemOfferCell* c = cellNumbered(n);
    const auto k = static_cast<std::size_t>(c->OfferHeldItem);
    if (im().ItemLevel[k] == 1 && !im().isEvil(c->OfferHeldItem) && im().ItemType[k] == 0) third = c;
  }
  ASSERT_NE(third, nullptr) << "round 5's shop offers a base item";
  const double kind3 = third->OfferHeldItem;
  const double upgraded = im().ItemPair[static_cast<std::size_t>(kind3)];
  ASSERT_NE(own(static_cast<int>(kind3), 3), nullptr);
  watchedSlot = 3;
  Money = 40;
  game()->U_ShopTutShown = 0;
  raised.clear();
  recordsSaved.clear();
  const double price3 = third->IOCPrice;
  buyIntoSlot(*third, 3);
  EXPECT_EQ(im().Item[3], upgraded);
  EXPECT_EQ(Money, 40 - price3);
  const int up = indexOf("UpgradeItem"), bought = indexOf("PurchaseItem");
  ASSERT_GE(up, 0);
  EXPECT_LT(up, bought);
  EXPECT_EQ(raised[static_cast<std::size_t>(up)].kindInWatchedSlot, kind3);
  EXPECT_EQ(game()->U_ShopTutShown, 1);
  EXPECT_EQ(std::count(recordsSaved.begin(), recordsSaved.end(), "Progression"), 1);
  h->step(8);

  // Let go over the shop itself: home again, nothing paid or saved.
  ItemOfferCell* last = nullptr;
  for (int n : {2, 3, 5})
    if (ItemOfferCell* c = cellNumbered(n)) last = c;
  ASSERT_NE(last, nullptr);
  const double before = Money;
  autosaves = 0;
  raised.clear();
  buyWithThePointer(*last, 1000, 760);
  EXPECT_FALSE(rt().exists<IOCDnd>());
  EXPECT_EQ(last->x, last->IOCX);
  EXPECT_EQ(last->y, last->IOCY);
  EXPECT_TRUE(last->visible);
  EXPECT_EQ(Money, before);
  EXPECT_EQ(autosaves, 0);
  EXPECT_EQ(timesRaised("PurchaseItem"), 0);
}

// An owned item carried across an offer leaves the offer in its cell: one thing is carried
// at a time. Taking the offer too would buy it into the slot the carried item left, and the
// item coming home there would leave the bought one paid for and out of every slot.
TEST_F(RoundFiveShop, AnOwnedItemCarriedAcrossAnOfferLeavesTheOfferInItsCell) {
  const int kind = baseKind();
  ASSERT_GE(kind, 0);
  ItemParent* owned = own(kind, 2);
  ASSERT_NE(owned, nullptr);
  const Id ownedId = owned->id();
  ItemOfferCell* cell = cellNumbered(1);
  ASSERT_NE(cell, nullptr);
  const Id cellId = cell->id();
  raised.clear();
  h->mouseOn(*owned);
  h->step();
  h->press();
  h->step(2);
  ASSERT_TRUE(rt().exists<DndMGMT>()) << "the owned item is carried";
  h->mouse(cell->IOCX, cell->IOCY);
  h->step(8);
  EXPECT_FALSE(rt().exists<IOCDnd>()) << "the offer stays put under the carried item";
  // Let go a little off the centre of slot 2, where the carried item came from: it goes
  // home, and nothing else lands there.
  h->mouse(im().ItemX[2] + 4, im().ItemY[2] - 3);
  h->step(3);
  h->release();
  h->step(3);
  EXPECT_EQ(Money, 40);
  EXPECT_EQ(timesRaised("PurchaseItem"), 0);
  EXPECT_TRUE(rt().exists(cellId));
  EXPECT_EQ(im().ItemInst[2], ownedId);
  EXPECT_EQ(im().Item[2], kind);
  EXPECT_EQ(rt().count<ItemParent>(), 1) << "no item stands outside the slots";
}

}  // namespace
}  // namespace glorp::test
