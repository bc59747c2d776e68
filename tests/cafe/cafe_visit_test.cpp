// The cafe inside a shop on the real board, every press made with the pointer where the
// thing is drawn: the door and its wipe, eating at the mouth, a refusal, leaving and coming
// back, the reroll, pickle-rat rerolls reaching the shop, the done button and a fresh cafe.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cafe/cafe.h"
#include "cafe/cafe_door.h"
#include "cafe/cafe_mouth.h"
#include "cafe/food_effects.h"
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
#include "fx/flash_fx.h"
#include "fx/particle_setup.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "persistence/install_seams.h"
#include "platform/input.h"
#include "platform/rng.h"
#include "run/hearts.h"
#include "shop/offer_drag.h"
#include "shop/item_drag.h"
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
      // The meal itself saves once, so the one autosave a test sees after a bite comes from the
      // effect.
      seams::Save_AutoSave(true);
    });
  }
  // Both hooks hold this fixture's address, so neither may outlast it. The food routine is cleared
  // first, the harness goes while the counter is still in place, and the persistence seams are
  // then installed again.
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
  // Holds a press on the plate's food and carries it to (x, y), still held.
  void lift(const Entity& food, double x, double y) {
    h->mouseOn(food);
    h->step();
    h->press();
    ASSERT_TRUE(h->stepUntil([] { return rt().exists<IOCDnd>(); }, 4));
    for (int i = 1; i <= 4; ++i) {
      h->mouse(food.x + (x - food.x) * i / 4, food.y + (y - food.y) * i / 4);
      h->step();
    }
  }
  // Carries the plate's food to (x, y) and lets go: the last frame run is the release.
  void carryTo(const Entity& food, double x, double y) {
    ASSERT_NO_FATAL_FAILURE(lift(food, x, y));
    h->release();
    h->step();
  }
  void carryToMouth(const Entity& food) {
    const CafeMouth& m = *rt().first<CafeMouth>();
    carryTo(food, m.x, m.y);
  }
  // The middle of what the entity draws, where a player points.
  std::pair<double, double> middleOf(const Entity& e) {
    const Box b = h->world().bbox(e);
    return {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
  }
  std::vector<LifeContainer*> hearts() {
    std::vector<LifeContainer*> out;
    for (Entity* e : rt().all(LifeContainer::classInfo())) out.push_back(e->as<LifeContainer>());
    return out;
  }
};

TEST_F(Cafe, TheDoorOpensTheCafeBehindTheWipeWithOneAutosaveAndOffersInTurn) {
  openShopWithEverySlot();
  ASSERT_EQ(rt().count<ExpandInvBtn>(), 0);
  autosaves = 0;
  const std::int64_t seed = GameSeed;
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
  EXPECT_EQ(GameSeed, seed + 1) << "a fresh roll draws from the next seed";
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
  // The crumbs on the mouth are the food's own colours.
  Entity* waiting = rt().findAny(mouth.EatenItemInst);
  ASSERT_NE(waiting, nullptr) << "the food waits off screen for its token";
  const auto* meal = waiting->as<ItemParent>();
  ASSERT_NE(meal, nullptr);
  EXPECT_EQ(rt().first<FakeFoodItem>()->PartCol1, meal->CrumbFxCol1);
  EXPECT_EQ(rt().first<FakeFoodItem>()->PartCol2, meal->CrumbFxCol2);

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
  EXPECT_EQ(mouth.EatenItem, -1);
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
  if (const ShopErr* err = rt().first<ShopErr>()) {
    EXPECT_EQ(err->OFMsg, 4) << "the too-little-money message";
    h->step();
    EXPECT_TRUE(h->drewText(ShopErr::textFor(4)));
  }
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
  EXPECT_EQ(rt().count<CafePlate>(), 2) << "the eaten food's plate goes with it";

  autosaves = 0;
  walkOut();
  EXPECT_FALSE(rt().exists<CafeMGMT>());
  EXPECT_EQ(im().InCafeSeq, 0);
  EXPECT_EQ(autosaves, 1) << "one save one frame after the cafe closes";
  ASSERT_TRUE(rt().exists<StoreCafeIOC>());
  EXPECT_EQ(rt().first<StoreCafeIOC>()->Store, (std::vector<double>{-1, slot1, -1, slot3}));
  ASSERT_NE(rt().first<RerollBtn>(), nullptr) << "the shop is back";
  EXPECT_EQ(rt().first<RerollBtn>()->RerollLimit, shopRerolls + 1) << "the pickle rat's reroll is paid";
  EXPECT_EQ(im().RerollInfoGlorpMart, shopRerolls + 1) << "into the shop's record too";
  EXPECT_FALSE(rt().exists<PickleRatHelper>());
  ASSERT_NE(door(), nullptr);
  EXPECT_EQ(door()->CafeDoorState, 0);

  autosaves = 0;
  const std::int64_t seed = GameSeed;
  walkIn();
  EXPECT_EQ(autosaves, 0) << "stored offers save nothing";
  EXPECT_EQ(GameSeed, seed) << "nor draw";
  EXPECT_EQ(rt().count<CafePlate>(), 2);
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
  EXPECT_EQ(rt().count<CafePlate>(), 3) << "the rerolled foods' plates go with them";
  h->step(40);
  const double offers = rt().first<CafeMGMT>()->CafeItemOfferId1;
  releaseOn(*h, reroll);
  EXPECT_EQ(rt().first<CafeMGMT>()->CafeItemOfferId1, offers) << "no budget left";
  // The budget is the shop's, not the visit's: out and back in, it stays spent.
  walkOut();
  walkIn();
  EXPECT_EQ(rt().first<RerollBtnCafe>()->RerollLimit, 0);
  EXPECT_EQ(im().RerollInfoCafe, 0);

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

// A double-click on a reroll spends one reroll, in the cafe as in the shop; the next
// click after the press has shown spends the next.
TEST_F(Cafe, ADoubleClickOnARerollSpendsOneReroll) {
  openShopWithEverySlot();
  for (const bool cafe : {false, true}) {
    SCOPED_TRACE(cafe ? "cafe" : "shop");
    if (cafe) walkIn();
    Entity* button = cafe ? static_cast<Entity*>(rt().first<RerollBtnCafe>()) : rt().first<RerollBtn>();
    ASSERT_NE(button, nullptr);
    const Id id = button->id();
    auto left = [&] {
      Entity* b = rt().find(id);
      return cafe ? b->as<RerollBtnCafe>()->RerollLimit : b->as<RerollBtn>()->RerollLimit;
    };
    if (cafe)
      button->as<RerollBtnCafe>()->RerollLimit = 3;
    else
      button->as<RerollBtn>()->RerollLimit = 3;
    releaseOn(*h, *button);
    h->click();
    h->step(20);
    EXPECT_EQ(left(), 2);
    h->click();
    h->step(20);
    EXPECT_EQ(left(), 1);
  }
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
  // FrozenItem still says -1, so the cafe can learn of the frozen offer only from the live cell.
  ASSERT_EQ(im().FrozenItem[n], -1) << "the record is written only when the cell goes";
  walkIn();
  const CafeMGMT& cafe = *rt().first<CafeMGMT>();
  EXPECT_EQ(cafe.GZItemCellFrozen[n], kind);
  EXPECT_EQ(cafe.GZItemCellBought[n], -1);
  EXPECT_EQ(cafe.GZItemCellBought[4], 1);

  releaseOn(*h, *rt().first<CafeBackBtn>());
  // Waits only for the cafe to go, at the midpoint, and not for the slider as walkOut does,
  // because the done button has to be pressed while the wipe is still running.
  ASSERT_TRUE(h->stepUntil([] { return !rt().exists<CafeMGMT>(); }, 20));
  DoneBtn* done = rt().first<DoneBtn>();
  ASSERT_NE(done, nullptr);
  releaseOn(*h, *done);
  EXPECT_EQ(im().InItemSeq, 1) << "the done button waits while the wipe runs";
  ASSERT_TRUE(h->stepUntil([] { return !rt().exists<CafeDoorSlider>(); }, 30));
  // The same cell object is alive, so the shop was set aside and brought back, not built again.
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
  // A shown food under the pointer answers no more once the wipe runs.
  ASSERT_TRUE(cell(1)->revealed);
  h->mouseOn(*cell(1));
  h->step();
  EXPECT_EQ(cell(1)->HovItem, 0);
  EXPECT_EQ(h->played("snd_BtnHover"), 0);
  h->step(10);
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
  // The money would just cover the price, so an unchanged sum shows that god mode took nothing.
  Money = cell(3)->IOCPrice;
  const double money = Money;
  carryToMouth(*cell(3));
  EXPECT_EQ(rt().first<CafeMouth>()->CafeMouthState, 2);
  EXPECT_EQ(Money, money);
  h->step(40);
  RerollBtnCafe& reroll = *rt().first<RerollBtnCafe>();
  releaseOn(*h, reroll);
  // The eaten plate is filled again and yet the budget stays at 1, so a reroll in god mode costs
  // nothing.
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
    // The refusal's sound is chosen on the cosmetic stream: the run's own stream, which
    // later meals draw from without a reseed, is left where it was.
    const std::string stream = rt().rng().saveState();
    autosaves = 0;
    releaseOn(*h, reroll);
    EXPECT_EQ(rt().rng().saveState(), stream);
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
  // Resuming may wake only what the pause froze. These were put aside earlier by the cafe and must
  // stay so, while the mouth and the three plates return.
  for (const char* parked : {"RerollBtn", "DoneBtn", "GoToCafeBtn", "FreezeItemBtn"})
    EXPECT_EQ(h->first(parked), nullptr) << parked;
  EXPECT_TRUE(rt().exists<CafeMouth>());
  EXPECT_EQ(cells(), 3);
}

// Let go anywhere but on the mouth, a food goes back to its plate: nothing paid, eaten or
// saved. The hint arrow that showed the way while it was carried fades out.
TEST_F(Cafe, AFoodLetGoAwayFromTheMouthGoesBackToItsPlate) {
  openShopWithEverySlot();
  walkIn();
  ItemOfferCellCafe* food = cell(1);
  ASSERT_NE(food, nullptr);
  const double kind = food->OfferHeldItem;
  Money = 99;  // enough to pay: only the place it is let go refuses it
  autosaves = 0;
  ASSERT_NO_FATAL_FAILURE(lift(*food, 1250, 700));
  EXPECT_TRUE(rt().exists<CafeMouthArrow>()) << "shown while the food is carried";
  h->release();
  h->step();
  EXPECT_TRUE(h->stepUntil([] { return !rt().exists<CafeMouthArrow>(); }, 9)) << "gone within ten frames";
  EXPECT_EQ(Money, 99);
  EXPECT_EQ(rt().first<CafeMouth>()->CafeMouthState, 0);
  EXPECT_FALSE(rt().exists<FakeFoodItem>());
  EXPECT_EQ(rt().first<CafeMGMT>()->CafeItemOfferId1, kind);
  ASSERT_EQ(cell(1), food);
  EXPECT_DOUBLE_EQ(food->x, kCafeSlotX[1]);
  EXPECT_DOUBLE_EQ(food->y, kCafeSlotY[1]);
  EXPECT_TRUE(food->visible);
  h->step(40);
  EXPECT_TRUE(eaten.empty());
  EXPECT_EQ(autosaves, 0);
}

// One thing rides on the pointer at a time: an owned item carried across a plate and home
// again takes no food with it.
TEST_F(Cafe, AnOwnedItemCarriedAcrossAPlateLeavesTheFoodOnIt) {
  openShopWithEverySlot();
  walkIn();
  ASSERT_NE(PlaceItem(im(), 1, 1), nullptr);
  h->step(12);
  ItemOfferCellCafe* food = cell(1);
  ASSERT_NE(food, nullptr);
  const double kind = food->OfferHeldItem;
  Money = 99;
  Entity* item = rt().find(static_cast<Id>(im().ItemInst[1]));
  ASSERT_NE(item, nullptr);
  const double homeX = item->x, homeY = item->y;
  h->mouseOn(*item);
  h->step();
  h->press();
  ASSERT_TRUE(h->stepUntil([] { return rt().exists<DndMGMT>(); }, 4)) << "the owned item was picked up";
  bool foodLifted = false;
  const auto [fx, fy] = middleOf(*food);
  for (int i = 1; i <= 4; ++i) {
    h->mouse(homeX + (fx - homeX) * i / 4, homeY + (fy - homeY) * i / 4);
    h->step();
    foodLifted = foodLifted || rt().exists<IOCDnd>();
  }
  h->step(4);  // held over the plate
  foodLifted = foodLifted || rt().exists<IOCDnd>();
  for (int i = 1; i <= 4; ++i) {
    h->mouse(fx + (homeX - fx) * i / 4, fy + (homeY - fy) * i / 4);
    h->step();
    foodLifted = foodLifted || rt().exists<IOCDnd>();
  }
  h->release();
  h->step(20);
  EXPECT_FALSE(foodLifted);
  EXPECT_FALSE(rt().exists<IOCDnd>());
  EXPECT_EQ(Money, 99);
  EXPECT_EQ(im().Item[1], 1) << "the item came home";
  ASSERT_EQ(cell(1), food);
  EXPECT_EQ(food->OfferHeldItem, kind);
  EXPECT_DOUBLE_EQ(food->x, kCafeSlotX[1]);
  EXPECT_DOUBLE_EQ(food->y, kCafeSlotY[1]);
  EXPECT_TRUE(eaten.empty());
}

// The room is drawn under every plate, each plate under its food, and an answer's bubble
// over the mouth.
TEST_F(Cafe, TheRoomDrawsUnderThePlatesEachPlateUnderItsFoodAndTheBubbleOverTheMouth) {
  openShopWithEverySlot();
  walkIn();
  SayAtMouth("Tasty!");
  h->step(10);
  const std::vector<DrawRecord>& d = h->draws();
  const auto first = [&](const std::function<bool(const DrawRecord&)>& is) {
    for (std::size_t i = 0; i < d.size(); ++i)
      if (is(d[i])) return static_cast<int>(i);
    return -1;
  };
  const int room = first([](const DrawRecord& r) { return r.name == "spr_CafeBG"; });
  const int mouth = first([](const DrawRecord& r) { return r.name == "spr_CafeMouth"; });
  const int bubble = first([](const DrawRecord& r) { return r.name == "spr_CafeDialogue"; });
  ASSERT_GE(room, 0);
  ASSERT_GE(mouth, 0);
  ASSERT_GE(bubble, 0);
  EXPECT_LT(mouth, bubble);
  for (int s = 1; s <= 3; ++s) {
    SCOPED_TRACE(s);
    const ItemOfferCellCafe* c = cell(s);
    ASSERT_NE(c, nullptr);
    const int plate = first([&](const DrawRecord& r) {
      return r.name == "spr_CafePlate" && r.x == c->x + 2 && r.y == c->y + 51;
    });
    const int food = first([&](const DrawRecord& r) {
      return r.kind == DrawRecord::Kind::Sprite && r.sprite == c->sprite && r.x == c->x && r.y == c->y;
    });
    ASSERT_GE(plate, 0);
    ASSERT_GE(food, 0);
    EXPECT_LT(room, plate);
    EXPECT_LT(plate, food);
  }
}

// A meal can change what an item does: the shop's offers, parked while the cafe is open,
// take their descriptions afresh on the way out.
TEST_F(Cafe, LeavingGivesTheShopsOffersTheirDescriptionsAfresh) {
  openShopWithEverySlot();
  ItemOfferCell* offer = nullptr;
  for (Entity* e : rt().all(ItemOfferCell::classInfo()))
    if (e->cls().is(ItemOfferCell::classInfo()) && im().validKind(e->as<ItemOfferCell>()->OfferHeldItem))
      offer = e->as<ItemOfferCell>();
  ASSERT_NE(offer, nullptr);
  const auto kind = static_cast<std::size_t>(offer->OfferHeldItem);
  const std::string sharper = "Sharper since the meal.";
  walkIn();
  setFoodEffectRoutine([&](ItemParent&, int, bool) { im().ItemDesc[kind] = sharper; });
  Money = 99;
  carryToMouth(*cell(2));
  h->step(40);
  ASSERT_EQ(im().ItemDesc[kind], sharper);
  EXPECT_NE(offer->MyDesc, sharper) << "parked, it still has the old one";
  walkOut();
  EXPECT_EQ(offer->MyDesc, sharper);
}

// While a food is carried the mouth waits for it: the reroll button shows it is refused, the
// back button stays dark, and the food let go on either goes back to its plate with the cafe
// as it was.
TEST_F(Cafe, WhileAFoodIsCarriedTheRerollAndBackButtonsDoNothing) {
  openShopWithEverySlot();
  walkIn();
  Money = 99;
  struct Row {
    const char* what;
    Entity* button;
    double lit;      // its look when pointed at with nothing carried
    double carried;  // and with a food carried onto it
  };
  for (const Row row : {Row{"reroll", rt().first<RerollBtnCafe>(), RerollBtn::kHover, RerollBtn::kRefused},
                        Row{"back", rt().first<CafeBackBtn>(), 1, 0}}) {
    SCOPED_TRACE(row.what);
    ASSERT_NE(row.button, nullptr);
    const auto [bx, by] = middleOf(*row.button);
    h->mouse(bx, by);
    h->step(2);
    ASSERT_EQ(row.button->imageIndex, row.lit) << "the button answers the pointer alone";
    CafeMGMT& cafe = *rt().first<CafeMGMT>();
    const std::vector<double> offers = {cafe.CafeItemOfferId1, cafe.CafeItemOfferId2, cafe.CafeItemOfferId3};
    ItemOfferCellCafe* food = cell(1);
    autosaves = 0;
    ASSERT_NO_FATAL_FAILURE(lift(*food, bx, by));
    EXPECT_EQ(rt().first<CafeMouth>()->CafeMouthState, 1);
    EXPECT_EQ(row.button->imageIndex, row.carried);
    h->release();
    h->step(3);
    EXPECT_EQ(std::vector<double>({cafe.CafeItemOfferId1, cafe.CafeItemOfferId2, cafe.CafeItemOfferId3}),
              offers);
    EXPECT_EQ(rt().first<RerollBtnCafe>()->RerollLimit, 1);
    EXPECT_EQ(cells(), 3);
    ASSERT_EQ(cell(1), food);
    EXPECT_DOUBLE_EQ(food->x, kCafeSlotX[1]);
    EXPECT_FALSE(rt().exists<CafeDoorSlider>());
    EXPECT_EQ(im().InCafeSeq, 1);
    EXPECT_EQ(autosaves, 0);
    h->step(12);
    EXPECT_TRUE(rt().exists<CafeMGMT>()) << "the cafe stays open";
    EXPECT_TRUE(eaten.empty());
  }
}

// A reroll clicked on the very frame the mouth frees, one frame before a kidney bean's
// effect: the bean then lays its rare food on the plate it was eaten from, where the
// reroll has just put a food. The plate keeps one offer, and the food shown is the food
// carried off it and paid for.
TEST_F(Cafe, ABeanEatenJustBeforeARerollLeavesOneFoodOnItsPlate) {
  InstallFoodEffects();
  for (double& pool : im().InItemPool)
    if (pool == 3) pool = 0;
  im().InItemPool[item_kind::kKidneyBean] = 3;
  im().InItemPool[item_kind::kTartLard] = 3;
  openShopWithEverySlot();
  walkIn();
  ItemOfferCellCafe* bean = nullptr;
  for (int s = 1; s <= 3; ++s)
    if (cell(s) && cell(s)->OfferHeldItem == item_kind::kKidneyBean) bean = cell(s);
  ASSERT_NE(bean, nullptr);
  const int plate = static_cast<int>(bean->ItemSlotNum);
  Money = 99;
  carryToMouth(*bean);
  const CafeMouth& mouth = *rt().first<CafeMouth>();
  ASSERT_EQ(mouth.CafeMouthState, 2);
  RerollBtnCafe& reroll = *rt().first<RerollBtnCafe>();
  h->mouseOn(reroll);
  ASSERT_TRUE(h->stepUntil([&] { return mouth.timer(CafeMouth::kChew) == 2; }, 40));
  h->press();
  h->step();
  h->release();
  h->step();  // the mouth frees and the release lands on the reroll
  ASSERT_EQ(mouth.CafeMouthState, 0);
  ASSERT_EQ(reroll.RerollLimit, 0) << "the reroll took the click";
  h->step(3);  // the bean's effect, and its food shown
  CafeMGMT& cafe = *rt().first<CafeMGMT>();
  EXPECT_EQ(*cafe.offerField(plate), item_kind::kTartLard) << "the bean's rare food";
  for (int s = 1; s <= 3; ++s) {
    SCOPED_TRACE(s);
    int onPlate = 0;
    for (Entity* e : rt().all(ItemOfferCellCafe::classInfo())) {
      const auto* c = e->as<ItemOfferCellCafe>();
      if (c->ItemSlotNum != s) continue;
      ++onPlate;
      EXPECT_EQ(c->OfferHeldItem, *cafe.offerField(s)) << "the plate shows what it offers";
    }
    EXPECT_EQ(onPlate, 1);
  }
  h->step(40);
  const double money = Money;
  ASSERT_NO_FATAL_FAILURE(lift(*cell(plate), rt().first<CafeMouth>()->x, rt().first<CafeMouth>()->y));
  EXPECT_EQ(rt().first<IOCDnd>()->IOCId, item_kind::kTartLard);
  h->release();
  h->step();
  EXPECT_EQ(mouth.EatenItem, item_kind::kTartLard);
  EXPECT_EQ(Money, money - im().ItemPrice[item_kind::kTartLard]);
}

// The hearts move into the cafe's compact rows, drawn just under the wipe, and go back to
// the shop's places when the cafe closes.
TEST_F(Cafe, TheHeartsTakeTheCafesRowsInsideAndTheShopsPlacesAfter) {
  openShopWithEverySlot();
  ASSERT_FALSE(hearts().empty());
  releaseOn(*h, *door());
  ASSERT_TRUE(h->stepUntil([] { return rt().exists<CafeMGMT>(); }, 20));
  ASSERT_TRUE(rt().exists<CafeDoorSlider>());
  const double wipe = rt().first<CafeDoorSlider>()->depth();
  for (LifeContainer* heart : hearts()) {
    SCOPED_TRACE(heart->MyLifeNum);
    double x = 0, y = 0;
    cafeHeartPlace(static_cast<int>(heart->MyLifeNum), x, y);
    EXPECT_DOUBLE_EQ(heart->x, x);
    EXPECT_DOUBLE_EQ(heart->y, y);
    EXPECT_DOUBLE_EQ(heart->depth(), wipe + 1);
  }
  ASSERT_TRUE(h->stepUntil([] { return !rt().exists<CafeDoorSlider>(); }, 40));
  walkOut();
  ASSERT_FALSE(hearts().empty());
  for (LifeContainer* heart : hearts()) {
    SCOPED_TRACE(heart->MyLifeNum);
    double x = 0, y = 0;
    heartPlace(static_cast<int>(heart->MyLifeNum), x, y);
    EXPECT_DOUBLE_EQ(heart->x, x);
    EXPECT_DOUBLE_EQ(heart->y, y);
    EXPECT_DOUBLE_EQ(heart->depth(), World::layerDepthOf("LevelEnt2"));
  }
}

// Leaving the moment the chewing ends, the meal's answer comes while the wipe closes; the
// cafe takes it away with everything else.
TEST_F(Cafe, LeavingTakesAMealsBubbleAway) {
  openShopWithEverySlot();
  walkIn();
  Money = 99;
  carryToMouth(*cell(2));
  h->mouseOn(*rt().first<CafeBackBtn>());
  h->step(29);
  h->press();
  h->step();
  h->release();
  h->step();  // frame 31: the token, and the back button answers
  ASSERT_TRUE(rt().exists<CafeDoorSlider>());
  ASSERT_TRUE(eaten.empty());
  h->step();  // frame 32: the effect and its answer
  ASSERT_EQ(eaten.size(), 1u);
  ASSERT_TRUE(rt().exists<CafeDialogue>());
  ASSERT_TRUE(h->stepUntil([] { return !rt().exists<CafeMGMT>(); }, 12));
  EXPECT_FALSE(rt().exists<CafeDialogue>());
}

// The shop's rare border parks with its offer while the cafe is open and comes back after.
TEST_F(Cafe, TheShopsRareBorderIsParkedInTheCafeAndBackAfter) {
  l().ComnOdds = 0;  // every offer rare
  openShopWithEverySlot();
  std::vector<Id> borders;
  for (Entity* e : rt().all(RareBord::classInfo())) borders.push_back(e->id());
  ASSERT_FALSE(borders.empty());
  walkIn();
  for (Id b : borders) {
    EXPECT_EQ(rt().find(b), nullptr);
    EXPECT_NE(rt().findAny(b), nullptr);
  }
  walkOut();
  for (Id b : borders) EXPECT_NE(rt().find(b), nullptr);
}

// A press on the door raises one wipe, and its bang sounds once.
TEST_F(Cafe, ADoorPressRaisesOneWipe) {
  openShopWithEverySlot();
  releaseOn(*h, *door());
  int most = 0, bangs = 0;
  ASSERT_TRUE(h->stepUntil(
      [&] {
        most = std::max(most, rt().count<CafeDoorSlider>());
        bangs += h->played("snd_Explode");
        return rt().exists<CafeMGMT>() && !rt().exists<CafeDoorSlider>();
      },
      60));
  EXPECT_EQ(most, 1);
  EXPECT_EQ(bangs, 1);
}

// A food answers the pointer only once shown, with one hover sound; while another food is
// carried over it, its plate stays dark.
TEST_F(Cafe, AFoodAnswersThePointerOnceShownAndNotUnderACarriedFood) {
  openShopWithEverySlot();
  releaseOn(*h, *door());
  ASSERT_TRUE(h->stepUntil([] { return rt().exists<CafeMGMT>() && !rt().exists<CafeDoorSlider>(); }, 60));
  ItemOfferCellCafe* last = cell(3);
  ASSERT_NE(last, nullptr);
  const CafePlate* plate = rt().find<CafePlate>(last->MyPlate);
  ASSERT_NE(plate, nullptr);
  h->mouseOn(*last);
  int hovers = 0;
  h->step();
  hovers += h->played("snd_BtnHover");
  ASSERT_FALSE(last->revealed) << "the third plate shows last, after the wipe";
  EXPECT_EQ(last->HovItem, 0);
  EXPECT_EQ(plate->imageIndex, 0);
  ASSERT_TRUE(h->stepUntil(
      [&] {
        hovers += h->played("snd_BtnHover");
        return last->revealed;
      },
      20));
  for (int i = 0; i < 5; ++i) {
    h->step();
    hovers += h->played("snd_BtnHover");
  }
  EXPECT_EQ(last->HovItem, 1);
  EXPECT_EQ(plate->imageIndex, 1);
  EXPECT_EQ(hovers, 1);

  const auto [x, y] = middleOf(*last);
  ASSERT_NO_FATAL_FAILURE(lift(*cell(1), x, y));
  h->step();
  for (Entity* e : rt().all(CafePlate::classInfo()))
    EXPECT_EQ(e->imageIndex, 0) << "no plate lights under a carried food";
  h->release();
  h->step();
}

// The door bursts in yellow as it comes only when the slot just bought made it.
TEST_F(Cafe, TheDoorBurstsOnlyWhenItsSlotWasJustBought) {
  openShopWithEverySlot();
  for (const double unlock : {0.0, 1.0}) {
    SCOPED_TRACE(unlock);
    rt().particles().clearAll();
    door()->InitialUnlock = unlock;
    door()->setTimer(GoToCafeBtn::kUnlockBurst, 1);
    h->step();
    int yellow = 0;
    if (ParticleOwner* o = ownerOf(PT::ColFireworks))
      for (const ParticleView& p : rt().particles().inspect(o->system()))
        yellow += p.colour == rgb(255, 255, 0) ? 1 : 0;
    EXPECT_EQ(yellow > 0, unlock == 1);
  }
}

}  // namespace
}  // namespace glorp::test
