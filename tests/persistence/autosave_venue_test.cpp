// A run left in its shop and continued from the title stands in the same shop: the offers
// in their cells, the bought one gone, the frozen one frozen, the same purse, items and
// budgets; and its next seeded draw, a reroll, is the one the run would have drawn had it
// never been left. Every move is made with the pointer where things are drawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>

#include "board/coins.h"
#include "board/restock.h"
#include "cafe/cafe.h"
#include "cafe/cafe_door.h"
#include "cafe/cafe_mouth.h"
#include "console/room_jump.h"
#include "core/game.h"
#include "core/item_mgmt.h"
#include "core/lvl_mgmt.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "perks/par_perk.h"
#include "perks/perk_mgmt.h"
#include "persistence/autosave.h"
#include "persistence/records.h"
#include "platform/world.h"
#include "shop/black_market.h"
#include "shop/offer_cells.h"
#include "shop/offer_drag.h"
#include "shop/owned_fixture.h"
#include "shop/sell_button.h"
#include "shop/shop_buttons.h"
#include "shop/unique_items.h"
#include "support/gift_player.h"
#include "support/harness.h"
#include "support/shop_player.h"
#include "support/title_player.h"

namespace glorp::test {
namespace {

constexpr std::uint64_t kSeed = 46;

struct VenueRun {
  Harness h{HarnessOptions{.room = {}, .seed = kSeed, .draw = true}};
  int shots = 0;

  ItemMGMT& im() { return *rt().first<ItemMGMT>(); }
  ItemOfferCell* cell(double n) {
    for (Entity* e : h.all("ItemOfferCell"))
      if (!e->isA<ItemOfferCellBM>() && !e->isA<ItemOfferCellCafe>() && e->as<ItemOfferCell>()->ItemSlotNum == n)
      return e->as<ItemOfferCell>();
    return nullptr;
  }

  void start() {
    jumpToRoomAfterBoot("Roo_Main");
    ASSERT_TRUE(h.stepUntil([&] { return h.room() == "Roo_Main" && FileExists(kAutoSaveKey); }, 600));
  }

  // Winning shots until a shop takes choices.
  bool playToShop() { return playWinningShotsUntil(h, [&] { return shopReady(h); }, shots); }

  // Buys cell 1's offer into slot 1 and freezes cell 2's, both carried with the pointer.
  void buyAndFreeze() {
    Money = 40;
    ItemOfferCell* first = cell(1);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(carryOffer(h, *first, slotX(1), kSlotY));
    h.step(2);
    ASSERT_NE(im().Item[1], -1) << "the offer was bought";
    ItemOfferCell* second = cell(2);
    ASSERT_NE(second, nullptr);
    const Box fb = h.world().bbox(*rt().first<FreezeItemBtn>());
    ASSERT_TRUE(carryOffer(h, *second, (fb.left + fb.right) / 2, (fb.top + fb.bottom) / 2));
    h.step(2);
    ASSERT_EQ(second->OfferFrozen, 1);
    h.step(10);  // the store writes the record a few frames on
  }

  // Into the first shop with one offer bought and one frozen, then `then` done there.
  void shopAfter(const std::function<void(VenueRun&)>& then = {}) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_TRUE(playToShop());
    ASSERT_NO_FATAL_FAILURE(buyAndFreeze());
    if (!then) return;
    ASSERT_NO_FATAL_FAILURE(then(*this));
    h.step(10);  // the store writes the record a few frames on
  }

  // The moment: purse, board, items, perks, keys and the shop as it stands.
  std::string moment() {
    std::ostringstream s;
    const LvlMGMT& l = *lvl();
    s << "round " << CurrentRnd << " seed " << static_cast<long long>(GameSeed) << " money " << Money << " lives " << Lives << " shops "
      << l.ShopsHit << " freeze " << l.FreezeCharge << " board";
    for (double g : l.Grid) s << ' ' << g;
    s << " items";
    for (int slot = 1; slot <= kItemSlots; ++slot) s << ' ' << im().Item[static_cast<std::size_t>(slot)];
    s << " perks";
    for (const ParPerk* p : perkMgmt()->owned()) s << ' ' << p->MyPerkID;
    s << " keys " << rt().first<UnqItemMGMT>()->carried().size() << " shop " << im().InItemSeq << " cells";
    for (double n : {1, 2, 3, 5}) {
      s << ' ' << n << ':';
      if (const ItemOfferCell* c = cell(n)) s << c->OfferHeldItem << (c->OfferFrozen ? "*" : "");
    }
    if (const RerollBtn* r = rt().first<RerollBtn>()) s << " rerolls " << r->RerollLimit;
    s << " market " << rt().exists<BlackMarketMGMT>();
    s << " cafe " << rt().exists<CafeMGMT>() << " plates";
    for (Entity* e : h.all("ItemOfferCellCafe"))
      s << ' ' << e->as<ItemOfferCell>()->ItemSlotNum << ':' << e->as<ItemOfferCell>()->OfferHeldItem;
    return s.str();
  }

  // Through the cafe's door, the wipe gone and every plate shown.
  void walkIntoTheCafe() {
    GoToCafeBtn* door = rt().first<GoToCafeBtn>();
    ASSERT_NE(door, nullptr) << "the shop has no cafe door";
    releaseOn(h, *door);
    ASSERT_TRUE(h.stepUntil([] { return rt().exists<CafeMGMT>() && !rt().exists<CafeDoorSlider>(); }, 120));
    h.step(20);
  }
  // Plate 2's food carried onto the mouth and eaten.
  void eatPlateTwo() {
    Entity* food = nullptr;
    for (Entity* e : h.all("ItemOfferCellCafe"))
      if (e->as<ItemOfferCell>()->ItemSlotNum == 2) food = e;
    ASSERT_NE(food, nullptr);
    Money = 99;
    const double fx = food->x, fy = food->y;
    h.mouseOn(*food);
    h.step();
    h.press();
    ASSERT_TRUE(h.stepUntil([] { return rt().exists<IOCDnd>(); }, 4));
    const CafeMouth& m = *rt().first<CafeMouth>();
    for (int i = 1; i <= 4; ++i) {
      h.mouse(fx + (m.x - fx) * i / 4, fy + (m.y - fy) * i / 4);
      h.step();
    }
    h.release();
    h.step(40);
    h.step(10);  // the store writes the record a few frames on
  }

  void saveAndQuitThenContinue() {
    ASSERT_NO_FATAL_FAILURE(saveAndQuitThenContinueTo([&] { return shopReady(h); }));
  }
  void saveAndQuitThenContinueTo(const std::function<bool()>& ready) {
    ASSERT_NO_FATAL_FAILURE(saveAndQuitToTitle(h));
    ASSERT_NO_FATAL_FAILURE(continueFromTitle(h));
    ASSERT_TRUE(h.stepUntil([&] { return !rt().exists<FakePegPar>() && ready(); }, 300))
        << "the shop did not open again";
  }

  // The run's next seeded draw: a reroll, pressed where the button is drawn.
  std::string reroll() {
    RerollBtn* r = rt().first<RerollBtn>();
    EXPECT_NE(r, nullptr);
    if (!r) return "";
    releaseOn(h, *r);
    h.stepUntil([&] { return shopReady(h); }, 200);
    return moment();
  }
};

TEST(AutosaveVenue, AShopLeftAndContinuedStandsAsItWasAndDrawsOnUnbroken) {
  std::string kept, keptReroll;
  {
    VenueRun straight;
    ASSERT_NO_FATAL_FAILURE(straight.shopAfter());
    kept = straight.moment();
    keptReroll = straight.reroll();
  }
  VenueRun left;
  ASSERT_NO_FATAL_FAILURE(left.shopAfter());
  ASSERT_EQ(left.moment(), kept) << "the two plays part before the quit";
  ASSERT_NO_FATAL_FAILURE(left.saveAndQuitThenContinue());
  EXPECT_EQ(left.moment(), kept);
  EXPECT_EQ(left.cell(1), nullptr) << "the bought offer stays bought";
  EXPECT_EQ(left.reroll(), keptReroll);
}

// A sale or a move in the shop saves the run as a save between shots does; continued, the
// shop's next reroll still draws what it would have drawn had the run never been left.
TEST(AutosaveVenue, ASaleOrAMoveInTheShopLeavesTheNextRerollUnbroken) {
  struct Case {
    const char* what;
    std::function<void(VenueRun&)> act;
  };
  const auto slotOne = [](VenueRun& r) -> Entity& {
    Entity* item = rt().find(static_cast<Id>(r.im().ItemInst[1]));
    EXPECT_NE(item, nullptr) << "slot 1 holds the bought offer";
    return *item;
  };
  const Case cases[] = {
      {"sold",
       [&](VenueRun& r) {
         const Box b = r.h.world().bbox(*rt().first<SellItemBtn>());
         carryItem(r.h, slotOne(r), (b.left + b.right) / 2, (b.top + b.bottom) / 2);
         ASSERT_EQ(r.im().Item[1], -1) << "the item was sold";
         ASSERT_TRUE(r.h.stepUntil([] { return !rt().exists<GhostCoin>(); }, 120)) << "the coins came in";
       }},
      {"moved",
       [&](VenueRun& r) {
         carryItem(r.h, slotOne(r), slotX(3), kSlotY);
         ASSERT_NE(r.im().Item[3], -1) << "the item was moved";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string kept, keptReroll;
    {
      VenueRun straight;
      ASSERT_NO_FATAL_FAILURE(straight.shopAfter(c.act));
      kept = straight.moment();
      keptReroll = straight.reroll();
    }
    VenueRun left;
    ASSERT_NO_FATAL_FAILURE(left.shopAfter(c.act));
    ASSERT_NO_FATAL_FAILURE(left.saveAndQuitThenContinue());
    EXPECT_EQ(left.moment(), kept);
    const std::string again = left.reroll();
    EXPECT_EQ(again, keptReroll);
    EXPECT_NE(again, kept) << "the reroll drew new offers";
  }
}

// Left in the cafe after a food was eaten: the run comes back in the shop, and the cafe's
// door leads to the same plates, the eaten one empty, over the same purse, items and board.
TEST(AutosaveVenue, LeftInTheCafeAfterAMealComesBackToTheSameShopAndPlates) {
  std::string kept;
  {
    VenueRun straight;
    ASSERT_NO_FATAL_FAILURE(straight.start());
    lvl()->FactoryLevel = 3;  // the shop's cafe door is built
    ASSERT_TRUE(straight.playToShop());
    ASSERT_NO_FATAL_FAILURE(straight.buyAndFreeze());
    ASSERT_NO_FATAL_FAILURE(straight.walkIntoTheCafe());
    ASSERT_NO_FATAL_FAILURE(straight.eatPlateTwo());
    ASSERT_NE(straight.h.first("CafeBackBtn"), nullptr);
    releaseOn(straight.h, *straight.h.first("CafeBackBtn"));
    ASSERT_TRUE(straight.h.stepUntil([&] { return !rt().exists<CafeMGMT>() && shopReady(straight.h); }, 200));
    ASSERT_NO_FATAL_FAILURE(straight.walkIntoTheCafe());
    kept = straight.moment();
  }
  VenueRun left;
  ASSERT_NO_FATAL_FAILURE(left.start());
  lvl()->FactoryLevel = 3;
  ASSERT_TRUE(left.playToShop());
  ASSERT_NO_FATAL_FAILURE(left.buyAndFreeze());
  ASSERT_NO_FATAL_FAILURE(left.walkIntoTheCafe());
  ASSERT_NO_FATAL_FAILURE(left.eatPlateTwo());
  ASSERT_NO_FATAL_FAILURE(left.saveAndQuitThenContinue());
  EXPECT_FALSE(rt().exists<CafeMGMT>()) << "the shop comes back, not the cafe";
  ASSERT_NO_FATAL_FAILURE(left.walkIntoTheCafe());
  EXPECT_EQ(left.moment(), kept);
}

// Rerolls a pickle rat has earned in the cafe are paid to the shop only on the way out. A
// record written before then, as a meal's is, counts them with the shop's own; one written
// after keeps the shop's own record, which now holds them. Continued, the shop has them.
TEST(AutosaveVenue, PickleRatChargesComeBackAsShopRerollsSavedInTheCafeOrAfterIt) {
  for (const bool leaveFirst : {false, true}) {
    SCOPED_TRACE(leaveFirst ? "saved after leaving" : "saved in the cafe");
    VenueRun r;
    ASSERT_NO_FATAL_FAILURE(r.start());
    lvl()->FactoryLevel = 3;
    ASSERT_TRUE(r.playToShop());
    ASSERT_NO_FATAL_FAILURE(r.walkIntoTheCafe());
    const double own = r.im().RerollInfoGlorpMart;
    ASSERT_GE(own, 0) << "the shop keeps its rerolls while the cafe is open";
    AddPickleRatCharges(2);
    if (leaveFirst) {
      releaseOn(r.h, *r.h.first("CafeBackBtn"));
      ASSERT_TRUE(r.h.stepUntil([] { return !rt().exists<CafeDoorSlider>(); }, 60));
      ASSERT_FALSE(rt().exists<PickleRatHelper>()) << "paid at the wipe's end";
    }
    EXPECT_EQ(buildAutoSave(true)[0].at("A_GZRerolls"), own + 2);
    Save_AutoSave(true);
    ASSERT_NO_FATAL_FAILURE(r.saveAndQuitThenContinue());
    const RerollBtn* reroll = rt().first<RerollBtn>();
    ASSERT_NE(reroll, nullptr);
    EXPECT_EQ(reroll->RerollLimit, own + 2);
  }
}

}  // namespace
}  // namespace glorp::test
