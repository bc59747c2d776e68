// Two shop visits of a classic run begun on a fresh save and played shot by shot, every
// move made with the pointer where things are drawn. Round 5's shop: an offer bought, one
// refused for want of money, its twin frozen, a reroll, the close. Round 10's: the frozen
// offer back in its cell and merged onto the owned copy, a slot bought and filled. Between
// the next shots: two items swapped and one sold. The same seed plays it all again alike.
//
// A run earns about ten coins by round 5, so the merge and the slot wait for the next shop.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "items/event_log.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "platform/rng.h"
#include "run/boot_layers.h"
#include "shell/front_fixture.h"
#include "shop/offer_cells.h"
#include "shop/owned_fixture.h"
#include "shop/sell_button.h"
#include "shop/shop_buttons.h"
#include "shop/shop_err.h"
#include "support/gift_player.h"
#include "support/harness.h"
#include "support/shop_player.h"
#include "support/tutorial_player.h"

namespace glorp::test {
namespace {

// Its round-5 shop offers one kind in two cells, and its coins pay for what follows.
constexpr std::uint64_t kSeed = 46;

using Names = std::vector<std::string>;
using Flags = std::vector<bool>;

// One play of the run: the harness, what the autosave and the game events saw, and the
// record of checkpoints two plays must share.
struct ShopRun {
  Harness h{HarnessOptions{.room = {}, .seed = kSeed}};
  Flags saves;         // the flag of every autosave, in order
  std::string record;  // a line per checkpoint
  std::size_t eventsAt = 0, savesAt = 0;
  int shots = 0;

  ~ShopRun() {
    EventLog::get().stop();
    EventLog::get().clear();
    InstallSeams();
  }

  ItemMGMT& im() { return *rt().first<ItemMGMT>(); }
  double kindIn(int slot) { return im().Item[static_cast<std::size_t>(slot)]; }
  ItemParent* in(int slot) {
    Entity* e = rt().find(im().ItemInst[static_cast<std::size_t>(slot)]);
    return e ? e->as<ItemParent>() : nullptr;
  }
  double slotX(int slot) { return im().ItemX[static_cast<std::size_t>(slot)]; }
  double slotY(int slot) { return im().ItemY[static_cast<std::size_t>(slot)]; }
  ItemOfferCell* cell(double n) {
    for (Entity* e : h.all("ItemOfferCell"))
      if (e->as<ItemOfferCell>()->ItemSlotNum == n) return e->as<ItemOfferCell>();
    return nullptr;
  }
  Box box(const Entity& e) { return h.world().bbox(e); }

  // From the title's play button, by the lesson a fresh save goes through (skipped), into
  // a classic run behind the zone door.
  void enterClassicRun() {
    stepToTitle(h);
    releaseOn(h, *h.first("PlayBtn"));
    ASSERT_TRUE(h.stepUntilRoom("Roo_Tutorial", 200));
    ASSERT_TRUE(skipTutorial(h));
    ASSERT_TRUE(h.stepUntil([] { return rt().exists<FactoryDoorInput>(); }, 260));
    releaseOn(h, *h.first("FactoryDoorInput"));
    seams::Save_AutoSave.install([this](bool exact) {
      saves.push_back(exact);
      Save_AutoSave(exact);
    });
    EventLog::get().clear();
    EventLog::get().start();
  }

  // Shots until a shop takes choices, through the round's event banner and the perk gift
  // as a player meets them. False on a game over or after too many frames.
  bool playToShop() {
    static constexpr double kAimX[] = {900, 1000, 820, 1100, 960, 870, 1050};
    for (int i = 0; i < 30000; ++i) {
      if (shopReady(h)) return true;
      if (lvl()->GameOver != 0) return false;
      if (playGiftMove(h)) continue;
      if (Entity* banner = h.first("EventPrompt"); banner && !banner->timerRunning(0)) {
        releaseOn(h, *banner);
      } else if (readyToShoot()) {
        h.aimAndLaunch(kAimX[shots++ % 7], 800);
      } else {
        h.step();
      }
    }
    return false;
  }
  void closeShop() {
    for (int i = 0; i < 100 && shopShowing(h); ++i) playShopDone(h);
  }

  // The game events and autosaves since the last checkpoint.
  Names events() const {
    Names out;
    const auto& log = EventLog::get().entries();
    for (std::size_t i = eventsAt; i < log.size(); ++i)
      if (log[i].kind == EventLogEntry::Kind::Event || log[i].kind == EventLogEntry::Kind::Unheard)
        out.push_back(log[i].name);
    return out;
  }
  Flags savesSince() const {
    return Flags(saves.begin() + static_cast<std::ptrdiff_t>(savesAt), saves.end());
  }

  void checkpoint(const std::string& what) {
    const LvlMGMT& l = *lvl();
    std::ostringstream s;
    s << what << ": frame " << h.frame() << " shots " << shots << " round " << CurrentRnd << " money "
      << Money << " slots";
    for (int slot = 1; slot <= 7; ++slot) s << ' ' << kindIn(slot);
    s << " factory " << l.FactoryLevel << " open " << l.ValidSlots << " freeze " << l.FreezeCharge
      << " cells";
    for (double n : {1, 2, 3, 5})
      if (const ItemOfferCell* c = cell(n))
        s << ' ' << n << ':' << c->OfferHeldItem << '$' << c->IOCPrice << (c->OfferFrozen ? "*" : "");
    const Names ev = events();
    s << " events " << ev.size() << " [";
    for (const std::string& e : ev)
      if (e == "PurchaseItem" || e == "UpgradeItem" || e == "SellItem") s << ' ' << e;
    s << " ] saves";
    for (bool exact : savesSince()) s << ' ' << exact;
    s << " rng " << h.world().rng().saveState() << '\n';
    record += s.str();
    eventsAt = EventLog::get().entries().size();
    savesAt = saves.size();
  }
};

// Leaves in `kind` the kind bought and in `twinCell` the cell of its frozen twin.
void roundFiveShop(ShopRun& r, double& kind, double& twinCell) {
  Harness& h = r.h;
  ItemMGMT& im = r.im();
  LvlMGMT& l = *lvl();
  EXPECT_EQ(CurrentRnd, 5);
  EXPECT_EQ(l.ShopsHit, 1);
  ASSERT_EQ(h.count("ItemOfferCell"), 4);
  for (int slot = 1; slot <= 7; ++slot) EXPECT_EQ(r.kindIn(slot), -1) << "a fresh run owns nothing";
  EXPECT_EQ(l.FactoryLevel, 0);
  EXPECT_EQ(l.ValidSlots, 4);
  EXPECT_EQ(rt().first<RerollBtn>()->RerollLimit, 1);
  r.checkpoint("round 5's shop");

  // The cheapest kind on offer twice: one copy bought into slot 1, the other kept for later.
  ItemOfferCell *buy = nullptr, *twin = nullptr;
  for (double a : {1, 2, 3, 5})
    for (double b : {1, 2, 3, 5}) {
      ItemOfferCell *ca = r.cell(a), *cb = r.cell(b);
      if (a < b && ca->OfferHeldItem == cb->OfferHeldItem && (!buy || ca->IOCPrice < buy->IOCPrice)) {
        buy = ca;
        twin = cb;
      }
    }
  ASSERT_NE(buy, nullptr) << "the seed's round-5 shop offers no kind twice";
  kind = buy->OfferHeldItem;
  twinCell = twin->ItemSlotNum;
  const double price = buy->IOCPrice;
  const Id twinId = twin->id(), boughtId = buy->id();
  EXPECT_EQ(price, im.ItemPrice[static_cast<std::size_t>(kind)]);
  double money = Money;
  ASSERT_GE(money, price);
  ASSERT_TRUE(carryOffer(h, *buy, r.slotX(1), r.slotY(1)));
  EXPECT_EQ(Money, money - price);
  EXPECT_EQ(r.kindIn(1), kind);
  ASSERT_NE(r.in(1), nullptr);
  EXPECT_EQ(r.in(1)->MyItemID, kind);
  EXPECT_FALSE(rt().exists(boughtId));
  EXPECT_EQ(r.events(), Names{"PurchaseItem"});
  EXPECT_EQ(r.savesSince(), Flags{true});
  // The twin sparkles for its owned copy; the merge hint waits until it can be paid for.
  h.step(10);
  ASSERT_LT(Money, twin->IOCPrice);
  EXPECT_EQ(h.count("ShopMergeTut"), 0);
  r.checkpoint("bought");

  // An offer dearer than the money left, carried onto the free slot 2: refused.
  ItemOfferCell* dear = nullptr;
  for (double n : {1, 2, 3, 5})
    if (ItemOfferCell* c = r.cell(n); c && c->id() != twinId && c->IOCPrice > Money) dear = c;
  ASSERT_NE(dear, nullptr) << "every offer left is affordable";
  money = Money;
  ASSERT_TRUE(carryOffer(h, *dear, r.slotX(2), r.slotY(2)));
  ShopErr* popup = rt().first<ShopErr>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->OFMsg, 4);
  h.step(3);
  EXPECT_TRUE(h.drewText(ShopErr::textFor(4))) << "the popup shows its text";
  EXPECT_EQ(Money, money);
  EXPECT_EQ(r.kindIn(2), -1);
  EXPECT_EQ(dear->x, dear->IOCX);
  EXPECT_EQ(dear->y, dear->IOCY);
  EXPECT_TRUE(dear->visible);
  EXPECT_EQ(r.events(), Names{});
  EXPECT_EQ(r.savesSince(), Flags{});
  r.checkpoint("refused");

  // The twin carried onto the freeze button.
  const Box fb = r.box(*rt().first<FreezeItemBtn>());
  ASSERT_TRUE(carryOffer(h, *twin, (fb.left + fb.right) / 2, (fb.top + fb.bottom) / 2));
  h.step(2);
  EXPECT_EQ(twin->OfferFrozen, 1);
  EXPECT_EQ(twin->x, twin->IOCX);
  EXPECT_EQ(h.count("FrozenItem"), 1);
  EXPECT_EQ(l.FreezeCharge, 1);
  const ShopErr* shown = rt().first<ShopErr>();
  EXPECT_TRUE(!shown || shown->OFMsg != 6) << "a drop on the button is no plain click";
  EXPECT_EQ(r.savesSince(), Flags{true});
  r.checkpoint("frozen");

  // One reroll: free, every cell but the frozen one new, the bought one refilled.
  std::map<double, std::pair<Id, double>> before;
  for (double n : {1, 2, 3, 5})
    if (ItemOfferCell* c = r.cell(n); c && n != twinCell) before[n] = {c->id(), c->OfferHeldItem};
  money = Money;
  const double seed = GameSeed;
  releaseOn(h, *rt().first<RerollBtn>());
  EXPECT_EQ(rt().first<RerollBtn>()->RerollLimit, 0);
  EXPECT_EQ(GameSeed, seed + 1);
  ASSERT_TRUE(h.stepUntil([&] { return shopReady(h); }, 80));
  EXPECT_EQ(Money, money);
  ASSERT_EQ(h.count("ItemOfferCell"), 4);
  ASSERT_EQ(r.cell(twinCell), twin);
  EXPECT_EQ(twin->OfferHeldItem, kind);
  EXPECT_EQ(twin->OfferFrozen, 1);
  bool kindChanged = false;
  for (const auto& [n, was] : before) {
    EXPECT_NE(r.cell(n)->id(), was.first) << "cell " << n;
    kindChanged |= r.cell(n)->OfferHeldItem != was.second;
  }
  EXPECT_TRUE(kindChanged);
  EXPECT_EQ(r.savesSince(), Flags{true});
  // The budget is spent: the next press quacks and rerolls nothing.
  const Id first = r.cell(1)->id();
  releaseOn(h, *rt().first<RerollBtn>());
  EXPECT_EQ(h.played("snd_Quack"), 1);
  EXPECT_EQ(r.cell(1)->id(), first);
  EXPECT_EQ(GameSeed, seed + 1);
  r.checkpoint("rerolled");

  // Done: the frozen kind is kept for its cell.
  r.closeShop();
  EXPECT_EQ(im.InItemSeq, 0);
  EXPECT_EQ(h.count("ItemOfferCell"), 0);
  EXPECT_EQ(im.FrozenItem[static_cast<std::size_t>(twinCell)], kind);
  EXPECT_EQ(l.FreezeCharge, 1);
  EXPECT_EQ(r.events(), Names{});
  EXPECT_EQ(r.savesSince(), Flags{true});
  r.checkpoint("closed");
}

void roundTenShop(ShopRun& r, double kind, double twinCell) {
  Harness& h = r.h;
  ItemMGMT& im = r.im();
  LvlMGMT& l = *lvl();
  EXPECT_EQ(CurrentRnd, 10) << "the shop after round 5's";
  EXPECT_EQ(l.ShopsHit, 2);
  EXPECT_EQ(rt().first<RerollBtn>()->RerollLimit, 1) << "each visit has its own rerolls";
  EXPECT_EQ(r.kindIn(1), kind);
  ItemOfferCell* back = r.cell(twinCell);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->OfferHeldItem, kind);
  EXPECT_EQ(back->OfferFrozen, 1);
  EXPECT_EQ(h.count("FrozenItem"), 1);
  EXPECT_EQ(rt().first<FreezeItemBtn>()->sprite, kNoSprite) << "one frozen offer at a time";
  // Affordable now, and the player never merged: the hint shows how.
  ASSERT_GE(Money, back->IOCPrice);
  EXPECT_EQ(h.count("ShopMergeTut"), 1);
  r.checkpoint("round 10's shop");

  // The returned offer carried onto the owned copy's merge box: paid, upgraded in place.
  double money = Money;
  const double price = back->IOCPrice;
  const double upgraded = im.ItemPair[static_cast<std::size_t>(kind)];
  ASSERT_TRUE(carryOffer(h, *back, r.slotX(1), r.slotY(1)));
  EXPECT_EQ(r.kindIn(1), upgraded);
  ASSERT_NE(r.in(1), nullptr);
  EXPECT_EQ(r.in(1)->MyItemID, upgraded);
  EXPECT_EQ(im.ItemLevel[static_cast<std::size_t>(kind)], 1);
  EXPECT_EQ(im.ItemLevel[static_cast<std::size_t>(upgraded)], 2);
  EXPECT_EQ(Money, money - price);
  EXPECT_EQ(l.FreezeCharge, 0) << "the pick-up unfroze it";
  EXPECT_EQ(h.count("FrozenItem"), 0);
  EXPECT_EQ(game()->U_ShopTutShown, 1);
  EXPECT_EQ(r.events(), (Names{"UpgradeItem", "PurchaseItem"}));
  EXPECT_EQ(r.savesSince(), (Flags{true, true})) << "the unfreeze, then the purchase";
  r.checkpoint("merged");

  // An extra slot, then an offer into it.
  money = Money;
  ASSERT_GE(money, l.BuySlotCost);
  releaseOn(h, *rt().first<ExpandInvBtn>());
  EXPECT_EQ(l.FactoryLevel, 1);
  EXPECT_EQ(l.ValidSlots, 5);
  EXPECT_EQ(im.SlotState[5], 1);
  EXPECT_EQ(im.SlotState[6], 0);
  EXPECT_EQ(Money, money - 5);
  EXPECT_EQ(r.events(), Names{});
  EXPECT_EQ(r.savesSince(), Flags{true});
  r.checkpoint("slot bought");

  ItemOfferCell* cheap = nullptr;
  for (double n : {1, 2, 3, 5})
    if (ItemOfferCell* c = r.cell(n); c && (!cheap || c->IOCPrice < cheap->IOCPrice)) cheap = c;
  ASSERT_NE(cheap, nullptr);
  ASSERT_LE(cheap->IOCPrice, Money);
  const double second = cheap->OfferHeldItem;
  money = Money;
  const double secondPrice = cheap->IOCPrice;
  ASSERT_TRUE(carryOffer(h, *cheap, r.slotX(5), r.slotY(5)));
  EXPECT_EQ(r.kindIn(5), second);
  EXPECT_EQ(Money, money - secondPrice);
  EXPECT_EQ(r.events(), Names{"PurchaseItem"});
  EXPECT_EQ(r.savesSince(), Flags{true});
  r.checkpoint("slot 5 filled");

  r.closeShop();
  EXPECT_EQ(im.InItemSeq, 0);
  EXPECT_EQ(im.FrozenItem[static_cast<std::size_t>(twinCell)], -1);
  EXPECT_EQ(r.savesSince(), Flags{true});
  r.checkpoint("closed");
}

// Between shots: the two items swapped by a drag, then one sold on the sell button.
void betweenShots(ShopRun& r) {
  Harness& h = r.h;
  // Once the shop's backdrop has faded out.
  ASSERT_TRUE(
      h.stepUntil([&] { return readyToShoot() && !shopShowing(h) && h.count("ShopSeqBG") == 0; }, 600))
      << "the board never stood ready for a shot";
  ItemParent* upgraded = r.in(1);
  ItemParent* other = r.in(5);
  ASSERT_TRUE(upgraded && other);
  const double up = upgraded->MyItemID, second = other->MyItemID;
  r.checkpoint("between shots");

  carryItem(h, *upgraded, r.slotX(5), r.slotY(5));
  EXPECT_EQ(r.in(1), other);
  EXPECT_EQ(r.in(5), upgraded);
  EXPECT_EQ(r.kindIn(1), second);
  EXPECT_EQ(r.kindIn(5), up);
  EXPECT_EQ(upgraded->WhatSlot, 5);
  EXPECT_EQ(other->WhatSlot, 1);
  EXPECT_EQ(upgraded->x, r.slotX(5));
  EXPECT_EQ(other->x, r.slotX(1));
  EXPECT_EQ(r.events(), Names{}) << "a move raises no event";
  EXPECT_EQ(r.savesSince(), Flags{false});
  r.checkpoint("swapped");

  SellItemBtn& sell = *rt().first<SellItemBtn>();
  const int value = SellValue(r.im(), up);
  EXPECT_GE(value, 3);
  const double money = Money;
  const Id sold = upgraded->id();
  const Box sb = r.box(sell);
  carryItem(h, *upgraded, (sb.left + sb.right) / 2, (sb.top + sb.bottom) / 2);
  EXPECT_FALSE(rt().exists(sold));
  EXPECT_EQ(r.kindIn(5), -1);
  EXPECT_EQ(r.kindIn(1), second);
  EXPECT_EQ(r.events(), Names{"SellItem"});
  EXPECT_EQ(r.savesSince(), Flags{false});
  // The coins fly to the counter, one coin each.
  ASSERT_TRUE(h.stepUntil([&] { return h.count("GhostCoin") == 0; }, 200));
  EXPECT_EQ(Money, money + value);
  r.checkpoint("sold");

  // And the next shot goes.
  ASSERT_TRUE(h.stepUntil(readyToShoot, 200));
  h.aimAndLaunch(960, 800);
  EXPECT_EQ(h.count("ParGlorp"), 1);
}

void play(ShopRun& r) {
  ASSERT_NO_FATAL_FAILURE(r.enterClassicRun());
  ASSERT_TRUE(r.playToShop()) << "no shop: round " << CurrentRnd << ", lives " << Lives;
  double kind = -1, twinCell = -1;
  ASSERT_NO_FATAL_FAILURE(roundFiveShop(r, kind, twinCell));
  ASSERT_TRUE(r.playToShop()) << "no next shop: round " << CurrentRnd << ", lives " << Lives;
  ASSERT_NO_FATAL_FAILURE(roundTenShop(r, kind, twinCell));
  ASSERT_NO_FATAL_FAILURE(betweenShots(r));
}

TEST(ShopVisits, ARunBuysRefusesFreezesRerollsMergesBuysASlotSwapsAndSellsAlikeTwice) {
  std::string first;
  {
    ShopRun r;
    play(r);
    first = r.record;
  }
  ASSERT_FALSE(HasFatalFailure());
  ShopRun again;
  play(again);
  EXPECT_EQ(again.record, first);
}

}  // namespace
}  // namespace glorp::test
