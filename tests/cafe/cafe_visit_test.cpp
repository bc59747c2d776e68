// The cafe inside a shop on the real board, every press made with the pointer where the
// thing is drawn: the door and its wipe, eating at the mouth, a refusal, leaving and coming
// back, the reroll, pickle-rat rerolls reaching the shop, the done button and a fresh cafe.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "cafe/cafe.h"
#include "cafe/cafe_door.h"
#include "cafe/cafe_mouth.h"
#include "core/debug.h"
#include "core/effect_dispatch.h"
#include "core/game.h"
#include "core/input_flags.h"
#include "core/item_kinds.h"
#include "core/item_parent.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "core/seams.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "persistence/install_seams.h"
#include "platform/input.h"
#include "shop/offer_drag.h"
#include "shop/shop_buttons.h"
#include "shop/shop_err.h"
#include "shop/shop_screen.h"
#include "shop/venue_open.h"
#include "support/bare_board.h"
#include "support/harness.h"
#include "support/shop_player.h"

namespace glorp::test {
namespace {

struct Cafe : ::testing::Test {
  std::unique_ptr<Harness> h;
  int autosaves = 0;
  std::vector<int> eaten;  // the kinds whose effect ran, in order

  void SetUp() override {
    h = std::make_unique<Harness>(HarnessOptions{.room = "", .seed = 23});
    ASSERT_TRUE(bootPastSplash(*h));
    ASSERT_TRUE(enterBareBoard(*h));
    h->step(6);
    seams::Save_AutoSave.install([this](bool) { ++autosaves; });
    // A stand-in meal: a coin back, a pickle-rat charge and a line, so the cafe's own
    // steps around an effect can be seen.
    setFoodEffectRoutine([this](ItemParent&, int kind, bool) {
      eaten.push_back(kind);
      AddPickleRatCharges(1);
      SayAtMouth("Tasty!");
      seams::Save_AutoSave(true);
    });
  }
  void TearDown() override {
    setFoodEffectRoutine({});
    h.reset();
    InstallPersistenceSeams();
  }

  ItemMGMT& im() { return *rt().first<ItemMGMT>(); }
  LvlMGMT& l() { return *lvl(); }

  void openShopWithEverySlot() {
    l().FactoryLevel = 3;
    for (std::size_t s = 5; s < im().SlotState.size(); ++s) im().SlotState[s] = 1;
    GiveItem(-1);
    ASSERT_TRUE(h->stepUntil([&] { return shopReady(*h); }, 200));
  }
  GoToCafeBtn* door() { return rt().first<GoToCafeBtn>(); }
  // Through the door; returns with the wipe gone and every offer shown.
  void walkIn() {
    ASSERT_NE(door(), nullptr);
    releaseOn(*h, *door());
    ASSERT_TRUE(h->stepUntil([] { return rt().exists<CafeMGMT>() && !rt().exists<CafeDoorSlider>(); }, 60));
    h->step(20);
  }
  void walkOut() {
    releaseOn(*h, *rt().first<CafeBackBtn>());
    ASSERT_TRUE(h->stepUntil([] { return !rt().exists<CafeDoorSlider>(); }, 60));
  }
  ItemOfferCellCafe* cell(int slot) {
    for (Entity* e : rt().all(ItemOfferCellCafe::classInfo()))
      if (e->as<ItemOfferCellCafe>()->ItemSlotNum == slot) return e->as<ItemOfferCellCafe>();
    return nullptr;
  }
  int cells() { return static_cast<int>(rt().all(ItemOfferCellCafe::classInfo()).size()); }
  // The shop's own cells, which the cafe's share a family with.
  int shopCells() {
    int n = 0;
    for (Entity* e : rt().all(ItemOfferCell::classInfo())) n += e->cls().is(ItemOfferCell::classInfo()) ? 1 : 0;
    return n;
  }
  // Holds a press on the plate's food, carries it onto the mouth and lets go: the frame
  // stepped last is the release.
  void carryToMouth(const Entity& food) {
    h->mouseOn(food);
    h->step();
    h->press();
    ASSERT_TRUE(h->stepUntil([] { return rt().exists<IOCDnd>(); }, 4));
    const CafeMouth& m = *rt().first<CafeMouth>();
    for (int i = 1; i <= 4; ++i) {
      h->mouse(food.x + (m.x - food.x) * i / 4, food.y + (m.y - food.y) * i / 4);
      h->step();
    }
    h->release();
    h->step();
  }
};

TEST_F(Cafe, TheDoorOpensTheCafeBehindTheWipeWithOneAutosaveAndOffersInTurn) {
  openShopWithEverySlot();
  ASSERT_EQ(rt().count<ExpandInvBtn>(), 0);
  autosaves = 0;
  releaseOn(*h, *door());
  EXPECT_EQ(door()->CafeDoorState, 1);
  h->step();
  ASSERT_TRUE(rt().exists<CafeDoorSlider>());
  EXPECT_TRUE(inputBlocked());
  h->step(11);
  EXPECT_FALSE(rt().exists<CafeMGMT>()) << "built only at the wipe's midpoint";
  h->step();  // the midpoint
  ASSERT_TRUE(rt().exists<CafeMGMT>());
  const std::uint64_t built = h->frame();
  EXPECT_EQ(im().InCafeSeq, 1);
  EXPECT_EQ(autosaves, 0);
  EXPECT_EQ(door(), nullptr) << "the door parks itself";
  EXPECT_EQ(shopCells(), 0);
  for (const char* parked : {"RerollBtn", "DoneBtn", "FreezeItemBtn", "GlorpMartTxt"})
    EXPECT_EQ(h->first(parked), nullptr) << parked;
  h->step();
  EXPECT_EQ(autosaves, 1) << "the fresh roll saves one frame after the build";
  // The staggered reveal: 27, 31 and 35 frames after the build.
  const int revealAt[] = {0, 27, 31, 35};
  for (int s = 1; s <= 3; ++s) {
    ASSERT_NE(cell(s), nullptr) << s;
    while (h->frame() < built + static_cast<std::uint64_t>(revealAt[s]) - 1) h->step();
    EXPECT_FALSE(cell(s)->revealed) << s;
    h->step();
    EXPECT_TRUE(cell(s)->revealed) << s;
    EXPECT_EQ(cell(s)->IOCPrice, im().ItemPrice[static_cast<std::size_t>(cell(s)->OfferHeldItem)]);
  }
  h->step(10);
  EXPECT_FALSE(rt().exists<CafeDoorSlider>());
  EXPECT_FALSE(inputBlocked());
  EXPECT_EQ(autosaves, 1);
}

TEST_F(Cafe, AFoodPaidWithExactlyItsPriceIsEatenOnItsFramesAndAnsweredByABubble) {
  openShopWithEverySlot();
  walkIn();
  ItemOfferCellCafe* food = cell(2);
  ASSERT_NE(food, nullptr);
  const double kind = food->OfferHeldItem;
  Money = food->IOCPrice;
  const double eatenBefore = l().CounterFoodsEaten, pickedBefore = l().ItemsPicked;
  autosaves = 0;
  carryToMouth(*food);
  const CafeMouth& mouth = *rt().first<CafeMouth>();
  EXPECT_EQ(Money, 0);
  EXPECT_EQ(mouth.CafeMouthState, 2);
  EXPECT_EQ(mouth.EatenItem, kind);
  EXPECT_EQ(rt().first<CafeMGMT>()->CafeItemOfferId2, -1);
  EXPECT_EQ(rt().first<CafeMGMT>()->RecentlyBoughtSlot, 2);
  EXPECT_EQ(cell(2), nullptr);
  EXPECT_EQ(l().ItemsPicked, pickedBefore + 1);
  EXPECT_TRUE(rt().exists<FakeFoodItem>());
  EXPECT_EQ(autosaves, 0) << "payment saves nothing";

  h->step(24);  // frame 24: four bursts done
  EXPECT_EQ(rt().first<FakeFoodItem>()->EatAnimFrame, 4);
  EXPECT_EQ(l().CounterFoodsEaten, eatenBefore);
  h->step();  // frame 25: the last burst and the count
  EXPECT_FALSE(rt().exists<FakeFoodItem>());
  EXPECT_EQ(l().CounterFoodsEaten, eatenBefore + 1);
  h->step(5);  // frame 30: still chewing, no pause, no leaving
  EXPECT_TRUE(inputBlocked());
  EXPECT_FALSE(rt().first<RerollBtnCafe>()->possible());
  h->step();  // frame 31: the token
  EXPECT_EQ(mouth.CafeMouthState, 0);
  EXPECT_FALSE(inputBlocked());
  EXPECT_TRUE(eaten.empty());
  h->step();  // frame 32: the effect
  ASSERT_EQ(eaten.size(), 1u);
  EXPECT_EQ(eaten[0], kind);
  ASSERT_TRUE(rt().exists<CafeDialogue>());
  EXPECT_EQ(rt().first<CafeDialogue>()->CafeDialogueStr, "Tasty!");
  EXPECT_EQ(autosaves, 1);
  // The bubble unfolds in ten frames and a click starts its fade.
  h->step(10);
  EXPECT_DOUBLE_EQ(rt().first<CafeDialogue>()->Opacity, 1);
  h->click();
  EXPECT_TRUE(rt().first<CafeDialogue>()->FadeOut);
  h->step(10);
  EXPECT_FALSE(rt().exists<CafeDialogue>());
  // Left alone, a bubble fades by itself two seconds after it was made.
  SayAtMouth("Again!");
  h->step(119);
  ASSERT_TRUE(rt().exists<CafeDialogue>());
  EXPECT_FALSE(rt().first<CafeDialogue>()->FadeOut);
  h->step();
  ASSERT_TRUE(rt().exists<CafeDialogue>());
  EXPECT_TRUE(rt().first<CafeDialogue>()->FadeOut);
  h->step(10);
  EXPECT_FALSE(rt().exists<CafeDialogue>());
}

// A food on offer that gives a perk hangs a note under its description naming the perk and
// saying what it does; other foods have no note.
TEST_F(Cafe, APerkFoodOnOfferNamesItsPerkInANoteUnderItsDescription) {
  openShopWithEverySlot();
  walkIn();
  struct Row {
    double kind;
    int perk;  // 0: no note
  };
  for (const Row row : {Row{45, 2}, Row{156, 31}, Row{item_kind::kDonut, 0}}) {
    SCOPED_TRACE(row.kind);
    ItemOfferCellCafe* food = cell(1);
    ASSERT_NE(food, nullptr);
    food->OfferHeldItem = row.kind;
    h->mouse(100, 100);
    h->step(3);
    h->mouseOn(*food);
    h->step(12);
    std::vector<std::string> boxes;
    double noteY = 0, mainY = 0;
    for (const DrawRecord& r : h->draws()) {
      if (!r.gui || r.kind != DrawRecord::Kind::Sprite || r.name.rfind("DescBox", 0) != 0) continue;
      boxes.push_back(r.name);
      (r.name == "DescBox2" ? noteY : mainY) = r.y;
    }
    ASSERT_FALSE(boxes.empty()) << "the food's panel shows";
    if (row.perk == 0) {
      EXPECT_EQ(boxes, std::vector<std::string>{"DescBox9"});
      continue;
    }
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_GT(noteY, mainY) << "the note hangs below";
    EXPECT_TRUE(h->drewText(Text("perk_name" + std::to_string(row.perk))));
  }
}

TEST_F(Cafe, TooLittleMoneyRefusesTheFoodAndPutsItBack) {
  openShopWithEverySlot();
  walkIn();
  ItemOfferCellCafe* food = cell(1);
  ASSERT_NE(food, nullptr);
  ASSERT_GT(food->IOCPrice, 0);
  Money = food->IOCPrice - 1;
  const double money = Money;
  carryToMouth(*food);
  EXPECT_EQ(Money, money);
  EXPECT_TRUE(rt().exists<ShopErr>());
  EXPECT_FALSE(rt().exists<IOCDnd>());
  ASSERT_NE(cell(1), nullptr);
  EXPECT_DOUBLE_EQ(cell(1)->x, kCafeSlotX[1]);
  EXPECT_DOUBLE_EQ(cell(1)->y, kCafeSlotY[1]);
  EXPECT_NE(rt().first<CafeMGMT>()->CafeItemOfferId1, -1);
  h->step(40);
  EXPECT_TRUE(eaten.empty());
}

TEST_F(Cafe, AVisitOutAndBackInThenARerollAPickleRatPayoutDoneAndAFreshCafe) {
  openShopWithEverySlot();
  const double shopRerolls = rt().first<RerollBtn>()->RerollLimit;
  walkIn();
  const double slot1 = cell(1)->OfferHeldItem, slot3 = cell(3)->OfferHeldItem;
  Money = 99;
  carryToMouth(*cell(2));
  h->step(40);
  ASSERT_EQ(eaten.size(), 1u);

  autosaves = 0;
  walkOut();
  EXPECT_FALSE(rt().exists<CafeMGMT>());
  EXPECT_EQ(im().InCafeSeq, 0);
  EXPECT_EQ(autosaves, 1) << "one save one frame after the cafe closes";
  ASSERT_TRUE(rt().exists<StoreCafeIOC>());
  EXPECT_EQ(rt().first<StoreCafeIOC>()->Store, (std::vector<double>{-1, slot1, -1, slot3}));
  ASSERT_NE(rt().first<RerollBtn>(), nullptr) << "the shop is back";
  EXPECT_EQ(rt().first<RerollBtn>()->RerollLimit, shopRerolls + 1) << "the pickle rat's reroll is paid";
  EXPECT_FALSE(rt().exists<PickleRatHelper>());
  ASSERT_NE(door(), nullptr);
  EXPECT_EQ(door()->CafeDoorState, 0);

  autosaves = 0;
  walkIn();
  EXPECT_EQ(autosaves, 0) << "stored offers save nothing";
  EXPECT_EQ(cells(), 2);
  EXPECT_EQ(cell(1)->OfferHeldItem, slot1);
  EXPECT_EQ(cell(2), nullptr);
  EXPECT_EQ(cell(3)->OfferHeldItem, slot3);
  EXPECT_FALSE(rt().exists<StoreCafeIOC>());

  RerollBtnCafe& reroll = *rt().first<RerollBtnCafe>();
  EXPECT_EQ(reroll.RerollLimit, 1);
  releaseOn(*h, reroll);
  EXPECT_EQ(autosaves, 1);
  EXPECT_EQ(reroll.RerollLimit, 0);
  EXPECT_EQ(im().RerollInfoCafe, 0);
  EXPECT_EQ(cells(), 3) << "a reroll fills the eaten plate too";
  h->step(40);
  const double offers = rt().first<CafeMGMT>()->CafeItemOfferId1;
  releaseOn(*h, reroll);
  EXPECT_EQ(rt().first<CafeMGMT>()->CafeItemOfferId1, offers) << "no budget left";

  walkOut();
  const double budget = rt().first<RerollBtn>()->RerollLimit;
  for (int i = 0; i < 100 && shopShowing(*h); ++i) playShopDone(*h);
  EXPECT_FALSE(rt().exists<StoreCafeIOC>());
  EXPECT_EQ(im().RerollInfoCafe, -1);
  EXPECT_GE(budget, 1);

  h->step(20);
  openShopWithEverySlot();
  autosaves = 0;
  walkIn();
  EXPECT_EQ(autosaves, 1) << "the next shop's cafe rolls afresh";
  EXPECT_EQ(cells(), 3);
  EXPECT_EQ(rt().first<RerollBtnCafe>()->RerollLimit, 1);
}

TEST_F(Cafe, AFrozenShopOfferIsHeldFromItsLiveCellAndTheDoneButtonWaitsForTheWipe) {
  openShopWithEverySlot();
  ItemOfferCell* shopCell = nullptr;
  for (Entity* e : rt().all(ItemOfferCell::classInfo()))
    if (e->cls().is(ItemOfferCell::classInfo())) shopCell = e->as<ItemOfferCell>();
  ASSERT_NE(shopCell, nullptr);
  freezeOfferCell(*shopCell, true);
  h->step(3);
  const auto n = static_cast<std::size_t>(shopCell->ItemSlotNum);
  const double kind = shopCell->OfferHeldItem;
  ASSERT_EQ(im().FrozenItem[n], -1) << "the record is written only when the cell goes";
  walkIn();
  const CafeMGMT& cafe = *rt().first<CafeMGMT>();
  EXPECT_EQ(cafe.GZItemCellFrozen[n], kind);
  EXPECT_EQ(cafe.GZItemCellBought[n], -1);
  EXPECT_EQ(cafe.GZItemCellBought[4], 1);

  releaseOn(*h, *rt().first<CafeBackBtn>());
  ASSERT_TRUE(h->stepUntil([] { return !rt().exists<CafeMGMT>(); }, 20));
  DoneBtn* done = rt().first<DoneBtn>();
  ASSERT_NE(done, nullptr);
  releaseOn(*h, *done);
  EXPECT_EQ(im().InItemSeq, 1) << "the done button waits while the wipe runs";
  ASSERT_TRUE(h->stepUntil([] { return !rt().exists<CafeDoorSlider>(); }, 30));
  EXPECT_TRUE(shopCell->alive());
  EXPECT_EQ(shopCell->OfferFrozen, 1) << "still frozen after the visit";
}

TEST_F(Cafe, LeavingByFrameFromThePressToTheWipesEnd) {
  openShopWithEverySlot();
  walkIn();
  autosaves = 0;
  releaseOn(*h, *rt().first<CafeBackBtn>());
  EXPECT_EQ(im().InCafeSeq, 0) << "cleared at the press";
  ASSERT_TRUE(rt().exists<CafeDoorSlider>());
  EXPECT_FALSE(cell(1)->HovItem == 1);
  h->step(11);
  EXPECT_TRUE(rt().exists<CafeMGMT>());
  h->step();  // the midpoint, twelve frames after the press
  EXPECT_FALSE(rt().exists<CafeMGMT>());
  EXPECT_FALSE(rt().exists<CafeMouth>());
  EXPECT_FALSE(rt().exists<RerollBtnCafe>());
  EXPECT_EQ(cells(), 0);
  EXPECT_EQ(rt().count<RarityOddsBox>(), 1) << "the shop's own box is back, the cafe's gone";
  EXPECT_GT(shopCells(), 0);
  EXPECT_EQ(autosaves, 0);
  h->step();
  EXPECT_EQ(autosaves, 1);
  h->step(20);
  EXPECT_TRUE(inputBlocked());
  h->step();  // 22 frames after the midpoint
  EXPECT_FALSE(rt().exists<CafeDoorSlider>());
  EXPECT_FALSE(inputBlocked());
}

TEST_F(Cafe, GodModeEatsWithoutPayingAndKeepsTheRerollBudget) {
  openShopWithEverySlot();
  walkIn();
  rt().first<Debug>()->GodMode = 1;
  ASSERT_GT(cell(3)->IOCPrice, 0);
  Money = cell(3)->IOCPrice;
  const double money = Money;
  carryToMouth(*cell(3));
  EXPECT_EQ(rt().first<CafeMouth>()->CafeMouthState, 2);
  EXPECT_EQ(Money, money);
  h->step(40);
  RerollBtnCafe& reroll = *rt().first<RerollBtnCafe>();
  releaseOn(*h, reroll);
  EXPECT_EQ(cells(), 3);
  EXPECT_EQ(reroll.RerollLimit, 1);
  EXPECT_EQ(im().RerollInfoCafe, 1);
  rt().first<Debug>()->GodMode = 0;
}

TEST_F(Cafe, ARefusedRerollChangesNothing) {
  openShopWithEverySlot();
  walkIn();
  const std::vector<std::function<void()>> refusals = {
      [] { rt().first<RerollBtnCafe>()->RerollLimit = 0; },
      [] { createNamed(named::CH1Manager, 0, 0, "GAME"); },
  };
  for (std::size_t i = 0; i < refusals.size(); ++i) {
    SCOPED_TRACE(i);
    refusals[i]();
    RerollBtnCafe& reroll = *rt().first<RerollBtnCafe>();
    const double limit = reroll.RerollLimit, offer = rt().first<CafeMGMT>()->CafeItemOfferId1;
    const Id first = cell(1)->id();
    autosaves = 0;
    releaseOn(*h, reroll);
    EXPECT_EQ(reroll.imageIndex, RerollBtn::kRefused);
    EXPECT_EQ(reroll.RerollLimit, limit);
    EXPECT_EQ(rt().first<CafeMGMT>()->CafeItemOfferId1, offer);
    EXPECT_TRUE(rt().exists(first));
    EXPECT_EQ(autosaves, 0);
    reroll.RerollLimit = 1;
  }
}

TEST_F(Cafe, ThePauseMenusResumeKeepsTheShopParked) {
  openShopWithEverySlot();
  walkIn();
  const int shown = shopCells();
  h->tapKey(vk::Escape);
  ASSERT_NE(h->first("BTGBtn"), nullptr);
  EXPECT_FALSE(rt().exists<CafeMouth>()) << "the pause freezes the cafe too";
  h->tapKey(vk::Escape);
  EXPECT_EQ(h->first("BTGBtn"), nullptr);
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(shopCells(), 0);
  for (const char* parked : {"RerollBtn", "DoneBtn", "GoToCafeBtn", "FreezeItemBtn"})
    EXPECT_EQ(h->first(parked), nullptr) << parked;
  EXPECT_TRUE(rt().exists<CafeMouth>());
  EXPECT_EQ(cells(), 3);
}

}  // namespace
}  // namespace glorp::test
