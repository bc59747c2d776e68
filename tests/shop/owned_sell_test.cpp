// Selling owned items: what a kind sells for, the sell button during a drag, the sell key.
#include <gtest/gtest.h>

#include <functional>

#include "board/coins.h"
#include "core/input_flags.h"
#include "core/localisation.h"
#include "modes/supervisors.h"
#include "shop/owned_fixture.h"
#include "shop/venue_open.h"

namespace glorp {
namespace {

using test::Harness;
using test::kSlotY;
using test::OwnedBoard;
using test::slotX;

constexpr int kPants = 0, kPantsUp = 68, kEvil = 172;

TEST(SellValue, HalfOfBasePricePlusOffsetHalvesToEvenDoubledWhenUpgradedAtLeastThree) {
  Harness h;
  h.step(3);
  auto* im = h.world().create<ItemMGMT>(0, 0, "GAME");
  ASSERT_GT(im->ItemTier.size(), 1U);
  // The catalogue's own: plain trousers and their upgraded form.
  EXPECT_EQ(SellValue(*im, kPants), 3);
  EXPECT_EQ(SellValue(*im, kPantsUp), 4);  // 2 doubled

  struct Row {
    double tier, offset, level;
    int value;
  };
  const Row rows[] = {
      {0, 0, 1, 3},    // 2.5 goes to 2, then at least 3
      {0, 4, 1, 4},    // 4.5 goes to 4
      {0, 6, 1, 6},    // 5.5 goes to 6
      {0, 3, 1, 4},    // 4 exactly
      {0, -5, 1, 3},   // nothing still sells for 3
      {1, 3, 1, 6},    // 6.5 goes to 6
      {1, 3, 2, 12},   // its upgraded form
      {2, 0, 1, 5},    // ultra rare on the rare price
      {2, 5, 2, 16},   // 7.5 goes to 8, doubled
      {0, 0, 2, 4},    // 2 doubled, then 3 is not needed
  };
  constexpr std::size_t k = 5;
  for (const Row& r : rows) {
    SCOPED_TRACE("tier " + std::to_string(r.tier) + " offset " + std::to_string(r.offset) + " level " +
                 std::to_string(r.level));
    im->ItemTier[k] = r.tier;
    im->OffsetPrice[k] = r.offset;
    im->ItemLevel[k] = r.level;
    im->ItemPrice[k] = 1;  // a lowered or capped price leaves the sale alone
    EXPECT_EQ(SellValue(*im, k), r.value);
  }
  EXPECT_EQ(SellValue(*im, -1), 0);
  EXPECT_EQ(SellValue(*im, kItemKinds), 0);

  // Under supervisor 9 a sale pays nothing.
  h.world().create<SV9Manager>(0, 0, "GAME");
  for (const Row& r : rows) {
    im->ItemTier[k] = r.tier;
    im->OffsetPrice[k] = r.offset;
    im->ItemLevel[k] = r.level;
    EXPECT_EQ(SellValue(*im, k), 0);
  }
}

TEST_F(OwnedBoard, TheSellButtonFadesInWithTheItemsValueAndOutAfterTheDrop) {
  SellItemBtn& btn = sellBtn();
  ItemParent& pants = put(2, kPants);
  h->step();
  EXPECT_EQ(btn.alpha, 0);
  EXPECT_FALSE(h->drewText(Text("btn_sell")));
  EXPECT_TRUE(h->drawsNamed("spr_SellItemBtn").empty());

  h->mouseOn(pants);
  h->step();
  h->press();
  h->step();  // picked up in this frame's update, after the button's begin update
  EXPECT_EQ(btn.alpha, 0);
  double was = btn.alpha;
  for (int i = 1; i <= 10; ++i) {
    h->step();
    EXPECT_NEAR(btn.alpha, std::min(1.0, was + 0.1), 1e-9) << "frame " << i;
    was = btn.alpha;
  }
  EXPECT_NEAR(btn.alpha, 1, 1e-9);
  EXPECT_EQ(btn.lastSelectI, pants.id());
  EXPECT_EQ(btn.SellVal, 3);
  EXPECT_TRUE(h->drewText(Text("btn_sell")));
  EXPECT_TRUE(h->drewText("+3"));
  EXPECT_EQ(btn.imageIndex, 0);
  h->mouseOn(btn);
  h->step(2);
  EXPECT_EQ(btn.imageIndex, 1);  // the hover frame

  // Let go off the button, back over the slots: nothing sold, the button fades out.
  h->mouse(slotX(2), kSlotY);
  h->step();
  letGo();
  expectDragGone();
  EXPECT_TRUE(pants.alive());
  EXPECT_LT(btn.alpha, 1);
  EXPECT_TRUE(h->stepUntil([&] { return btn.alpha <= 0; }, 10));
  h->step();
  EXPECT_EQ(btn.SellVal, -1);
  EXPECT_EQ(btn.lastSelectI, kNone);
  EXPECT_TRUE(h->drawsNamed("spr_SellItemBtn").empty());
  EXPECT_TRUE(saves.empty());
}

TEST_F(OwnedBoard, AnItemLetGoOverTheSellButtonWhileItFadesInIsSold) {
  SellItemBtn& btn = sellBtn();
  ItemParent& pants = put(2, kPants);
  const Id sold = pants.id();
  const double money = Money;
  h->mouseOn(pants);
  h->step();
  h->press();
  h->step();
  h->mouseOn(btn);
  h->step();
  ASSERT_NE(drag(), nullptr);
  ASSERT_LT(btn.alpha, 1);
  h->release();
  h->step();
  EXPECT_EQ(rt().find(sold), nullptr);
  expectEmpty(2);
  EXPECT_EQ(h->count("GhostCoin"), 3);
  EXPECT_EQ(events("SellItem"), 1);
  EXPECT_EQ(saves, std::vector<bool>{false});
  EXPECT_EQ(SelectI, kNone);
  EXPECT_EQ(btn.lastSelectI, kNone);
  EXPECT_GE(h->played("snd_SellSelect"), 1);
  h->step();
  expectDragGone();
  EXPECT_EQ(saves, std::vector<bool>{false});  // the drag that follows saves nothing more

  ASSERT_TRUE(h->stepUntil([] { return !rt().exists<GhostCoin>(); }, 120));
  EXPECT_EQ(Money, money + 3);
}

TEST_F(OwnedBoard, TheSellKeySellsTheHoveredItemTheSameWay) {
  ItemParent& up = put(3, kPantsUp);
  const Id sold = up.id();
  const double money = Money;
  h->mouseOn(up);
  h->step();
  h->click(kMouseRight);
  EXPECT_EQ(rt().find(sold), nullptr);
  expectEmpty(3);
  EXPECT_EQ(events("SellItem"), 1);
  EXPECT_EQ(saves, std::vector<bool>{false});
  ASSERT_TRUE(h->stepUntil([] { return !rt().exists<GhostCoin>(); }, 120));
  EXPECT_EQ(Money, money + 4);

  // An evil item is refused.
  ItemParent& evil = put(3, kEvil);
  saves.clear();
  h->mouseOn(evil);
  h->step();
  h->click(kMouseRight);
  EXPECT_TRUE(evil.alive());
  EXPECT_EQ(events("SellItem"), 1);
  EXPECT_TRUE(saves.empty());

  // Nor does the key sell mid-shot, under a drag or while input is held off (the cafe's
  // mouth chewing): the sale itself checks none of them.
  ItemParent& kept = put(2, kPantsUp);
  ItemParent& carried = put(1, kPants);
  const Id keptId = kept.id(), carriedId = carried.id();
  struct Row {
    const char* what;
    std::function<void()> begin, end;
  };
  const Row rows[] = {
      {"a ball in play",
       [&] {
         h->mouseOn(kept);
         h->step();
         GameMode = 1;
       },
       [] { GameMode = 0; }},
      {"another item carried over it",
       [&] {
         pickUpAndCarry(carried, kept.x, kept.y);
         EXPECT_NE(drag(), nullptr);
       },
       [&] { letGo(); }},
      {"an input blocker up",
       [&] {
         h->mouseOn(kept);
         h->step();
         TogglePlayerInput(0);
       },
       [] { TogglePlayerInput(1); }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    r.begin();
    h->click(kMouseRight);
    EXPECT_NE(rt().find(keptId), nullptr);
    EXPECT_NE(rt().find(carriedId), nullptr);
    EXPECT_EQ(events("SellItem"), 1);
    r.end();
  }
}

TEST_F(OwnedBoard, UnderSupervisorNineASaleStillRemovesTheItemButPaysNothing) {
  h->world().create<SV9Manager>(0, 0, "GAME");
  ItemParent& pants = put(2, kPants);
  const Id sold = pants.id();
  const double money = Money;
  pickUpAndCarry(pants, sellBtn().x, sellBtn().y);
  EXPECT_EQ(sellBtn().SellVal, 0);
  EXPECT_TRUE(h->drewText("+0"));
  letGo();
  EXPECT_EQ(rt().find(sold), nullptr);
  expectEmpty(2);
  EXPECT_EQ(events("SellItem"), 1);
  h->step(30);
  EXPECT_EQ(Money, money);
}

TEST_F(OwnedBoard, InTheOpenShopItemsAreSwappedAndSoldTooAndTheOffersStay) {
  ItemParent& pants = put(1, kPants);
  ItemParent& cactus = put(2, 2);
  ItemParent& up = put(3, kPantsUp);
  GiveItem(-1);
  ASSERT_TRUE(h->stepUntil([this] { return im().InItemSeq == 1 && im().AllowChoose == 1; }, 120));
  h->step(40);  // the offers have grown in
  const int offers = h->count("ItemOfferCell");
  ASSERT_GT(offers, 0);
  saves.clear();
  const double money = Money;

  dragTo(pants, slotX(2), kSlotY);
  expectInSlot(pants, 2);
  expectInSlot(cactus, 1);
  EXPECT_EQ(saves, std::vector<bool>{false});

  const Id sold = up.id();
  dragTo(up, sellBtn().x, sellBtn().y);
  EXPECT_EQ(rt().find(sold), nullptr);
  expectEmpty(3);
  EXPECT_EQ(events("SellItem"), 1);
  EXPECT_EQ(saves, (std::vector<bool>{false, false}));
  ASSERT_TRUE(h->stepUntil([] { return !rt().exists<GhostCoin>(); }, 120));
  EXPECT_EQ(Money, money + 4);
  EXPECT_EQ(im().InItemSeq, 1);
  EXPECT_EQ(h->count("ItemOfferCell"), offers);
}

TEST(SellButton, StandsInTheWindowClearOfTheSlotsOnA43Screen) {
  Harness h(test::onDisplay(1440, 1080));
  for (int i = 0; i < 10 && h.room() == "Roo_PreInit"; ++i) h.step();
  h.world().gotoRoom("Roo_Main");
  ASSERT_TRUE(h.stepUntil([] { return rt().exists<SellItemBtn>(); }, 10));
  const Box b = h.world().bbox(*h.first("SellItemBtn"));
  EXPECT_TRUE(h.onScreen(b.left, b.top));
  EXPECT_TRUE(h.onScreen(b.right - 1, b.bottom - 1));
  // Wholly outside the band of open slots, however many are bought.
  EXPECT_TRUE(b.right < 571 || b.left > DndMGMT::bandRight(3) || b.bottom <= 92 || b.top > 186);
}

}  // namespace
}  // namespace glorp
