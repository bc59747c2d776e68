// A run left in any venue by the pause menu's save and quit, and continued from the title,
// stands where it was: the market, its door, the claw machine mid-play or at its prize, an
// event banner before and after its click, a gift. Each is played twice from one seed,
// once straight and once with the quit; the two must agree on the moment (purse, items,
// perks, keys, board, the venue) and on the venue's next seeded draw. Every move is made
// with the pointer where things are drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "board/restock.h"
#include "cafe/cafe.h"
#include "cafe/cafe_door.h"
#include "cafe/cafe_mouth.h"
#include "console/room_jump.h"
#include "core/enchantments.h"
#include "core/game_modes.h"
#include "core/game.h"
#include "core/item_mgmt.h"
#include "core/lvl_mgmt.h"
#include "core/round_codes.h"
#include "items/catalogue.h"
#include "items/item_art.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "perks/events.h"
#include "perks/gift_screen.h"
#include "perks/loot_chest.h"
#include "perks/par_perk.h"
#include "perks/perk_mgmt.h"
#include "persistence/autosave.h"
#include "persistence/records.h"
#include "platform/rng.h"
#include "platform/world.h"
#include "shop/black_market.h"
#include "shop/bm_door.h"
#include "shop/capsule_prize.h"
#include "shop/claw_machine.h"
#include "shop/offer_cells.h"
#include "shop/owned_fixture.h"
#include "shop/shop_buttons.h"
#include "shop/unique_items.h"
#include "support/claw_player.h"
#include "support/gift_player.h"
#include "support/harness.h"
#include "support/rigged_rounds.h"
#include "support/shop_player.h"
#include "support/shots.h"
#include "support/title_player.h"

namespace glorp::test {
namespace {

constexpr std::uint64_t kSeed = 46;

struct VenuePlay {
  // With GLORP_VENUE_SHOTS naming a folder, the continued venues are drawn and saved there.
  Harness h{HarnessOptions{.room = {}, .seed = kSeed, .draw = true, .offscreen = shotsWanted("GLORP_VENUE_SHOTS")}};
  int shots = 0;

  ItemMGMT& im() { return *rt().first<ItemMGMT>(); }

  void start() { enterBoardAfterBoot(h); }

  // The rounds after this one all have the venue under test; `key` carries a Suspicious
  // Key into them, so a shop round shows the market's door.
  void rig(double code, bool key) { rigNextRounds(h, code, key); }

  // Winning shots until `there` holds; gifts and banners on the way are played through
  // unless `there` is about them.
  bool playUntil(const std::function<bool()>& there, bool stopAtGift = false, bool stopAtBanner = false) {
    return playWinningShotsUntil(h, there, shots, {.stopAtGift = stopAtGift, .stopAtBanner = stopAtBanner});
  }

  // ---- where each venue takes choices ----
  bool doorReady() {
    const auto* b = rt().first<UseBMKeyBtn>();
    return b && b->alpha >= 1;
  }
  bool marketReady() { return marketTakesChoices(h); }
  bool clawReady() { return clawTakesPlays(h); }
  // A run on a claw round with the machine open and a play paid, the claw aiming.
  void payAClawPlay() {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(rig(6, false));
    ASSERT_TRUE(playUntil([&] { return clawReady(); }));
    Money = 20;
    ASSERT_TRUE(payClawPlay(h));
  }
  bool bannerShown() {
    const Entity* banner = h.first("EventPrompt");
    return banner && !banner->timerRunning(EventPrompt::kRockets) && !rt().exists<EventMGMT>();
  }
  bool giftReady() {
    Entity* chest = h.first("Chest");
    return chest && chest->alpha >= 1 && h.field(*chest, "ChestState") == 0;
  }

  // The store writes a record a few frames after it is asked to.
  void letTheStoreWrite() { h.step(10); }

  // ---- what is compared ----
  // The pegs on the cells and what enchants them.
  std::string board() {
    std::ostringstream s;
    for (double g : lvl()->Grid) s << ' ' << g;
    if (const EnchantMGMTRecord* em = rt().first<EnchantMGMTRecord>()) {
      s << " enchanted";
      for (double k : em->EnchantGrid) s << ' ' << k;
    }
    return s.str();
  }
  std::string moment(bool withBoard = true) {
    std::ostringstream s;
    const LvlMGMT& l = *lvl();
    s << "round " << CurrentRnd << " seed " << static_cast<long long>(GameSeed) << " money " << Money << " lives "
      << Lives << " shops " << l.ShopsHit << " skipped " << im().SkippedBMSeq;
    if (withBoard) s << " board" << board();
    s << " items";
    for (int slot = 1; slot <= kItemSlots; ++slot) s << ' ' << im().Item[static_cast<std::size_t>(slot)];
    s << " perks";
    for (const ParPerk* p : perkMgmt()->owned()) s << ' ' << p->MyPerkID;
    s << " keys";
    for (const ParUniqueItem* k : rt().first<UnqItemMGMT>()->carried()) s << ' ' << k->MyUnqItemID;
    s << " door " << rt().exists<BMLock>();
    if (const BlackMarketMGMT* bm = rt().first<BlackMarketMGMT>()) {
      s << " market " << bm->BMItemOfferId1 << ',' << bm->BMItemOfferId2 << ',' << bm->BMItemOfferId3 << " cells";
      for (Entity* e : h.all("ItemOfferCellBM"))
        s << ' ' << e->as<ItemOfferCell>()->ItemSlotNum << ':' << e->as<ItemOfferCell>()->OfferHeldItem;
      if (const RerollBtnBM* r = rt().first<RerollBtnBM>()) s << " rerolls " << r->RerollLimit;
    }
    if (const ClawMachineMGMT* m = clawMachine()) {
      const CMClaw& claw = *rt().first<CMClaw>();
      const CMPlayBtn& play = *rt().first<CMPlayBtn>();
      s << " claw " << claw.ClawState << " play " << play.CMPlayBtnState << " shown " << play.Shown << " caught "
        << m->ChosenCapID << " prize " << h.count("InteractCapsule") << h.count("CapInfoBox") << " capsules";
      std::vector<std::string> caps;
      for (Entity* e : h.all("ParCapsule")) {
        if (e->id() == claw.SelectedCapsule) continue;
        std::ostringstream c;
        c << static_cast<ParCapsule*>(e)->CapsuleID << '@' << e->x << ',' << e->y;
        caps.push_back(c.str());
      }
      std::sort(caps.begin(), caps.end());
      for (const std::string& c : caps) s << ' ' << c;
    }
    if (const EventPrompt* banner = rt().first<EventPrompt>())
      s << " banner " << banner->EvPromptType << ':' << banner->EvRoundType;
    s << " gift " << h.count("GiftMGMT") << " chest " << h.count("Chest");
    return s.str();
  }

  // ---- the venues' next draws, played by the pointer ----
  std::string marketReroll() {
    RerollBtnBM* r = rt().first<RerollBtnBM>();
    EXPECT_NE(r, nullptr);
    if (!r) return "no reroll button";
    releaseOn(h, *r);
    h.step(12);
    EXPECT_TRUE(h.stepUntil([&] { return marketReady(); }, 200));
    return moment();
  }
  // The shop's offers after a reroll pressed where the button is drawn.
  std::string shopReroll() {
    RerollBtn* r = rt().first<RerollBtn>();
    EXPECT_NE(r, nullptr);
    if (!r) return "no reroll button";
    releaseOn(h, *r);
    h.step(12);
    EXPECT_TRUE(h.stepUntil([&] { return shopReady(h); }, 200));
    std::ostringstream s;
    s << moment() << " shop";
    for (Entity* e : h.all("ItemOfferCell"))
      if (!e->isA<ItemOfferCellBM>())
        s << ' ' << e->as<ItemOfferCell>()->ItemSlotNum << ':' << e->as<ItemOfferCell>()->OfferHeldItem;
    return s.str();
  }
  std::string useTheKey() {
    UseBMKeyBtn* b = rt().first<UseBMKeyBtn>();
    EXPECT_NE(b, nullptr);
    if (!b) return "no door";
    releaseOn(h, *b);
    EXPECT_TRUE(h.stepUntil([&] { return marketReady(); }, 400)) << "the key opened no market";
    return moment();
  }
  // The claw dropped over the first front-row capsule it can reach, the catch carried out.
  bool catchACapsule() {
    Entity* target = nullptr;
    for (Entity* e : h.all("ParCapsule"))
      if (e->y >= 780 && (!target || e->x > target->x)) target = e;
    if (!target) return false;
    dropClawAt(h, target->x);
    return waitClawAtRest(h) && rt().first<CMClaw>()->ClawState == CMClaw::kWaitHatch;
  }
  void pressTheHatch() {
    Entity* hatch = h.first("CMOpenMachine");
    ASSERT_NE(hatch, nullptr);
    h.step(6);
    h.mouseOn(*hatch);
    h.step();
    h.click();
    ASSERT_EQ(h.count("InteractCapsule"), 1);
  }
  // The won capsule opened: what it gives is the run's next draw.
  std::string openThePrize() {
    h.step(26);
    Entity* cap = h.first("InteractCapsule");
    EXPECT_NE(cap, nullptr);
    if (!cap) return "no prize";
    h.mouseOn(*cap);
    h.step();
    h.click();
    EXPECT_TRUE(h.stepUntil(
        [&] {
          Entity* p = h.first("CapRewardPrev");
          return p && p->alpha >= 1;
        },
        120));
    const CapRewardPrev* p = rt().first<CapRewardPrev>();
    if (!p) return "no reward";
    std::ostringstream s;
    s << "reward " << p->RewardPrevType << ' ' << p->PrevRewGiveType << ' ' << p->RewardPrevItemId << ' '
      << p->RewardXPerk << ' ' << p->RewardXCoins << " seed " << static_cast<long long>(GameSeed);
    return s.str();
  }
  std::string catchAndOpen() {
    if (!catchACapsule()) return "missed";
    pressTheHatch();
    return openThePrize();
  }
  std::string clickTheBanner() {
    Entity* banner = h.first("EventPrompt");
    EXPECT_NE(banner, nullptr);
    if (!banner) return "no banner";
    releaseOn(h, *banner);
    h.stepUntil([&] { return h.count("EventPrompt") == 0; }, 300);
    h.step(30);
    return moment();
  }
  std::string openTheChest() {
    Entity* chest = h.first("Chest");
    EXPECT_NE(chest, nullptr);
    if (!chest) return "no chest";
    h.mouseOn(*chest);
    h.step();
    h.click();
    EXPECT_TRUE(h.stepUntil(
        [&] {
          Entity* p = h.first("PerkPrev1");
          return p && h.field(*p, "ReadyToPrev") == 1;
        },
        300));
    std::ostringstream s;
    s << "choices";
    for (Entity* e : h.all("PerkPrev")) s << ' ' << h.field(*e, "PerkToPrev");
    s << " seed " << static_cast<long long>(GameSeed);
    return s.str();
  }
  // With the venue done: the run's next draw, stepped as every draw of the run is.
  std::string seedAfter() {
    UpdateSeed();
    std::ostringstream s;
    s << "seed " << static_cast<long long>(GameSeed) << " draws " << rt().rng().irandomRange(0, 1000000000) << ' '
      << rt().rng().irandomRange(0, 1000000000);
    return s.str();
  }

  // Continued from the title: steps until the run is back and `ready` holds, the board
  // settled under it.
  void continueRun(const std::function<bool()>& ready) {
    ASSERT_NO_FATAL_FAILURE(continueFromTitle(h));
    ASSERT_TRUE(h.stepUntil([&] { return !rt().exists<FakePegPar>() && ready(); }, 600))
        << "the venue did not come back";
  }
};

struct VenueCase {
  const char* name;
  double code;  // of the rounds played into
  bool key;
  bool liveBoard;                                  // the board stands in play, not parked
  std::function<bool(VenuePlay&)> reach;                 // steps to the moment that is left
  std::function<bool(VenuePlay&)> ready;                 // the continued venue takes choices
  std::function<std::string(VenuePlay&)> next;           // the venue's next seeded draw
  std::function<void(VenuePlay&)> resume = {};           // what the player does again once back
};

const std::vector<VenueCase>& venueCases() {
  static const std::vector<VenueCase> cases = {
      {"market", 1, true, false,
       [](VenuePlay& r) {
         if (!r.playUntil([&] { return r.doorReady(); })) return false;
         releaseOn(r.h, *rt().first<UseBMKeyBtn>());
         if (!r.h.stepUntil([&] { return r.marketReady(); }, 400)) return false;
         r.marketReroll();  // one reroll spent, so the budget and offers are the run's own
         return true;
       },
       [](VenuePlay& r) { return r.marketReady(); }, [](VenuePlay& r) { return r.marketReroll(); }},
      // A take closes the market and its door decision with it, for the continued run too.
      {"market after a take", 1, true, false,
       [](VenuePlay& r) {
         if (!r.playUntil([&] { return r.doorReady(); })) return false;
         releaseOn(r.h, *rt().first<UseBMKeyBtn>());
         if (!r.h.stepUntil([&] { return r.marketReady(); }, 400)) return false;
         Entity* cell = r.h.first("ItemOfferCellBM");
         if (!cell || !carryOffer(r.h, *cell, r.im().ItemX[1], r.im().ItemY[1])) return false;
         return r.h.stepUntil([] { return !rt().exists<BlackMarketMGMT>(); }, 60);
       },
       [](VenuePlay&) { return !rt().exists<BlackMarketMGMT>() && !rt().exists<BMLock>(); },
       [](VenuePlay& r) { return r.seedAfter(); }},
      {"door", 1, true, false, [](VenuePlay& r) { return r.playUntil([&] { return r.doorReady(); }); },
       [](VenuePlay& r) { return r.doorReady(); }, [](VenuePlay& r) { return r.useTheKey(); }},
      // Left with the machine open and nothing paid: the last record is the won round's,
      // written before the machine laid its capsules out, so the same ones must come back.
      // The door skipped: the shop behind it opens, and comes back rather than the door.
      {"shop after the door was skipped", 1, true, false,
       [](VenuePlay& r) {
         if (!r.playUntil([&] { return r.doorReady(); })) return false;
         releaseOn(r.h, *rt().first<SkipBMBtn>());
         return r.h.stepUntil([&] { return shopReady(r.h); }, 400);
       },
       [](VenuePlay& r) { return shopReady(r.h); }, [](VenuePlay& r) { return r.shopReroll(); }},
      {"claw before a play", 6, false, false, [](VenuePlay& r) { return r.playUntil([&] { return r.clawReady(); }); },
       [](VenuePlay& r) { return r.clawReady(); },
       [](VenuePlay& r) {
         Money = 20;
         if (!payClawPlay(r.h)) return std::string("no play");
         return r.catchAndOpen();
       }},
      {"claw paid", 6, false, false,
       [](VenuePlay& r) {
         if (!r.playUntil([&] { return r.clawReady(); })) return false;
         Money = 20;
         return payClawPlay(r.h);
       },
       [](VenuePlay& r) { return r.clawReady() && rt().first<CMClaw>()->ClawState == CMClaw::kAim; },
       [](VenuePlay& r) { return r.catchAndOpen(); }},
      {"claw prize", 6, false, false,
       [](VenuePlay& r) {
         if (!r.playUntil([&] { return r.clawReady(); })) return false;
         Money = 20;
         if (!payClawPlay(r.h) || !r.catchACapsule()) return false;
         r.pressTheHatch();
         return true;
       },
       [](VenuePlay& r) { return r.clawReady() && r.h.count("CapInfoBox") == 1; },
       [](VenuePlay& r) { return r.openThePrize(); }},
      {"banner before its click", 2, false, true,
       [](VenuePlay& r) { return r.playUntil([&] { return r.bannerShown(); }, false, true); },
       [](VenuePlay& r) { return r.bannerShown(); }, [](VenuePlay& r) { return r.clickTheBanner(); }},
      // A move between slots saves the run once the event's manager has gone, with the
      // banner still waiting for its click: the continued click must still lay the event.
      {"banner before its click with an item moved", 2, false, true,
       [](VenuePlay& r) {
         if (!PlaceItem(r.im(), 1, 1)) return false;
         if (!r.playUntil([&] { return r.bannerShown(); }, false, true)) return false;
         Entity* item = rt().find(static_cast<Id>(r.im().ItemInst[1]));
         if (!item) return false;
         carryItem(r.h, *item, slotX(3), kSlotY);
         return r.im().Item[3] == 1 && r.bannerShown();
       },
       [](VenuePlay& r) { return r.bannerShown(); }, [](VenuePlay& r) { return r.clickTheBanner(); }},
      {"banner after its click", 2, false, true,
       [](VenuePlay& r) {
         if (!r.playUntil([&] { return r.bannerShown(); }, false, true)) return false;
         r.clickTheBanner();
         return true;
       },
       // The banner comes back over the same cells: its click enchants them again.
       [](VenuePlay& r) { return r.bannerShown(); }, [](VenuePlay& r) { return r.seedAfter(); },
       [](VenuePlay& r) { r.clickTheBanner(); }},
      {"banner after its click with an item moved", 2, false, true,
       [](VenuePlay& r) {
         if (!PlaceItem(r.im(), 1, 1)) return false;
         if (!r.playUntil([&] { return r.bannerShown(); }, false, true)) return false;
         r.clickTheBanner();
         Entity* item = rt().find(static_cast<Id>(r.im().ItemInst[1]));
         if (!item) return false;
         carryItem(r.h, *item, slotX(3), kSlotY);
         return r.im().Item[3] == 1;
       },
       [](VenuePlay& r) { return r.bannerShown(); }, [](VenuePlay& r) { return r.seedAfter(); },
       [](VenuePlay& r) { r.clickTheBanner(); }},
      {"gift", 5, false, false, [](VenuePlay& r) { return r.playUntil([&] { return r.giftReady(); }, true); },
       [](VenuePlay& r) { return r.giftReady(); }, [](VenuePlay& r) { return r.openTheChest(); }},
  };
  return cases;
}

class VenueContinue : public ::testing::TestWithParam<std::size_t> {};

TEST_P(VenueContinue, LeftAndContinuedStandsAsItWasAndDrawsOnUnbroken) {
  const VenueCase& c = venueCases()[GetParam()];
  SCOPED_TRACE(c.name);
  std::string kept, keptBoard, keptNext;
  {
    VenuePlay straight;
    ASSERT_NO_FATAL_FAILURE(straight.start());
    ASSERT_NO_FATAL_FAILURE(straight.rig(c.code, c.key));
    ASSERT_TRUE(c.reach(straight)) << "the run never reached the venue";
    straight.letTheStoreWrite();
    kept = straight.moment(false);
    keptBoard = straight.board();
    keptNext = c.next(straight);
  }
  VenuePlay left;
  ASSERT_NO_FATAL_FAILURE(left.start());
  ASSERT_NO_FATAL_FAILURE(left.rig(c.code, c.key));
  ASSERT_TRUE(c.reach(left));
  left.letTheStoreWrite();
  ASSERT_EQ(left.moment(false), kept) << "the two plays part before the quit";
  ASSERT_EQ(left.board(), keptBoard) << "the two plays part before the quit";
  ASSERT_NO_FATAL_FAILURE(saveAndQuitToTitle(left.h));
  ASSERT_NO_FATAL_FAILURE(left.continueRun([&] { return c.ready(left); }));
  if (c.resume) c.resume(left);
  shootIfWanted(left.h, "GLORP_VENUE_SHOTS", std::string("continued ") + c.name);
  EXPECT_EQ(left.moment(false), kept);
  EXPECT_EQ(left.board(), keptBoard);
  EXPECT_EQ(c.next(left), keptNext);
}

INSTANTIATE_TEST_SUITE_P(Venues, VenueContinue, ::testing::Range<std::size_t>(0, venueCases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& i) {
                           std::string n = venueCases()[i.param].name;
                           std::replace(n.begin(), n.end(), ' ', '_');
                           return n;
                         });

// A play is spent once the claw has come down: left after a miss, the machine waits for
// a new payment; left with a capsule caught and the hatch not yet pressed, that capsule's
// prize is back and the capsule stays out of the machine.
TEST(ClawContinue, APlayThatCameDownIsNotPlayedAgainForFree) {
  for (const bool catchOne : {false, true}) {
    SCOPED_TRACE(catchOne ? "caught" : "missed");
    VenuePlay r;
    ASSERT_NO_FATAL_FAILURE(r.payAClawPlay());
    double caught = -1;
    if (catchOne) {
      Entity* target = nullptr;
      for (Entity* e : r.h.all("ParCapsule"))
        if (e->y >= 780 && (!target || e->x > target->x)) target = e;
      ASSERT_NE(target, nullptr);
      caught = static_cast<ParCapsule*>(target)->CapsuleID;
      dropClawAt(r.h, target->x);
      // Quit while the claw still carries it.
      ASSERT_TRUE(r.h.stepUntil([] { return rt().first<CMClaw>()->ClawState == CMClaw::kCarry; }, 300));
      ASSERT_EQ(clawMachine()->ChosenCapID, caught);
    } else {
      double right = 0;
      for (Entity* e : r.h.all("ParCapsule")) right = std::max(right, e->x);
      dropClawAt(r.h, right + 100);  // beside every capsule
      ASSERT_TRUE(waitClawAtRest(r.h));
      ASSERT_EQ(rt().first<CMClaw>()->ClawState, CMClaw::kIdle);
      ASSERT_EQ(clawMachine()->ChosenCapID, -1) << "the drop caught something";
    }
    const double money = Money;
    const int inMachine = r.h.count("ParCapsule") - (catchOne ? 1 : 0);
    r.letTheStoreWrite();
    ASSERT_NO_FATAL_FAILURE(saveAndQuitToTitle(r.h));
    ASSERT_NO_FATAL_FAILURE(continueFromTitle(r.h));
    ASSERT_TRUE(r.h.stepUntil([&] { return !rt().exists<FakePegPar>() && r.clawReady(); }, 600));
    r.h.step(10);
    const CMClaw& claw = *rt().first<CMClaw>();
    EXPECT_EQ(Money, money);
    EXPECT_NE(claw.ClawState, CMClaw::kAim) << "the spent play aims again";
    EXPECT_EQ(r.h.count("ParCapsule"), inMachine);
    if (catchOne) {
      EXPECT_EQ(clawMachine()->ChosenCapID, caught);
      EXPECT_EQ(r.h.count("CapInfoBox"), 1) << "the caught capsule's prize is back";
    } else {
      EXPECT_EQ(claw.ClawState, CMClaw::kIdle);
      EXPECT_TRUE(rt().first<CMPlayBtn>()->Shown) << "a new play is offered, to be paid";
      EXPECT_EQ(r.h.count("CapInfoBox"), 0);
    }
  }
}

// The miss is known once the claw turns back up empty: a quit on its way home, before it
// rests, is the same spent play and not a fresh aim.
TEST(ClawContinue, AMissOnItsWayBackIsSpentToo) {
  for (const int state : {CMClaw::kRise, CMClaw::kCarry, CMClaw::kRelease}) {
    SCOPED_TRACE(state);
    VenuePlay r;
    ASSERT_NO_FATAL_FAILURE(r.payAClawPlay());
    double right = 0;
    for (Entity* e : r.h.all("ParCapsule")) right = std::max(right, e->x);
    dropClawAt(r.h, right + 100);
    ASSERT_TRUE(r.h.stepUntil([&] { return rt().first<CMClaw>()->ClawState == state; }, 300));
    ASSERT_EQ(clawMachine()->ChosenCapID, -1) << "the drop caught something";
    const double money = Money;
    r.letTheStoreWrite();
    ASSERT_NO_FATAL_FAILURE(saveAndQuitToTitle(r.h));
    ASSERT_NO_FATAL_FAILURE(continueFromTitle(r.h));
    ASSERT_TRUE(r.h.stepUntil([&] { return !rt().exists<FakePegPar>() && r.clawReady(); }, 600));
    r.h.step(10);
    EXPECT_EQ(Money, money);
    EXPECT_EQ(rt().first<CMClaw>()->ClawState, CMClaw::kIdle) << "the missed play aims again";
    EXPECT_TRUE(rt().first<CMPlayBtn>()->Shown) << "a new play is offered, to be paid";
  }
}

// A shop that opens with last shop's frozen offer back in its cell keeps it frozen in the
// record written as it opens: a run stopped right then (the game shut without its save and
// quit) and continued still holds the offer frozen, the freeze button hidden for it.
TEST(ShopContinue, AShopStoppedAsItOpensKeepsItsReturningFrozenOffer) {
  VenuePlay r;
  ASSERT_NO_FATAL_FAILURE(r.start());
  ASSERT_NO_FATAL_FAILURE(r.rig(1, false));
  constexpr int kFrozenKind = 0;
  r.im().FrozenItem[2] = kFrozenKind;
  r.im().FrozenItemImgID[2] = 0;
  lvl()->FreezeCharge = 1;
  ASSERT_TRUE(r.playUntil([&] { return r.im().InItemSeq == 1; }));
  r.letTheStoreWrite();
  // Shut without a save of its own: the next start finds the record of the opening.
  r.h.world().restartGame();
  ASSERT_NO_FATAL_FAILURE(stepToTitle(r.h));
  ASSERT_NO_FATAL_FAILURE(continueFromTitle(r.h));
  ASSERT_TRUE(r.h.stepUntil([&] { return !rt().exists<FakePegPar>() && shopReady(r.h); }, 600));
  const ItemOfferCell* frozen = nullptr;
  for (Entity* e : r.h.all("ItemOfferCell"))
    if (e->as<ItemOfferCell>()->ItemSlotNum == 2) frozen = e->as<ItemOfferCell>();
  ASSERT_NE(frozen, nullptr);
  EXPECT_EQ(frozen->OfferHeldItem, kFrozenKind);
  EXPECT_EQ(frozen->OfferFrozen, 1) << "the offer is still frozen";
  EXPECT_EQ(r.h.count("FrozenItem"), 1);
  EXPECT_EQ(lvl()->FreezeCharge, 1);
}

// A moldy sandwich draws new triggers for the kinds held; they are the run's from then on,
// and a continue keeps them rather than the catalogue's.
TEST(CafeContinue, TheTriggersAMoldySandwichDrewOutliveAContinue) {
  constexpr int kMoldySandwich = 81;
  VenuePlay r;
  ASSERT_NO_FATAL_FAILURE(r.start());
  ASSERT_NO_FATAL_FAILURE(r.rig(1, false));
  // The cafe's door stands in a shop with every slot bought.
  lvl()->FactoryLevel = 3;
  for (std::size_t s = 5; s < r.im().SlotState.size(); ++s) r.im().SlotState[s] = 1;
  std::vector<int> held;
  for (std::size_t k = 0; k < r.im().ItemTier.size() && held.size() < 2; ++k) {
    const ClassInfo* cls = ClassInfo::byName(r.im().ItemObj[k]);
    if (r.im().ItemTier[k] == 0 && r.im().InItemPool[k] == 1 && r.im().ItemType[k] == 0 &&
        r.im().ItemAugment[k] == "none" && cls && cls->make)
      held.push_back(static_cast<int>(k));
  }
  ASSERT_EQ(held.size(), 2u);
  for (int s = 0; s < 2; ++s) ASSERT_NE(PlaceItem(r.im(), held[static_cast<std::size_t>(s)], s + 1), nullptr);
  ASSERT_TRUE(r.playUntil([&] { return shopReady(r.h); }));
  Money = 60;
  ASSERT_NE(rt().first<GoToCafeBtn>(), nullptr);
  releaseOn(r.h, *rt().first<GoToCafeBtn>());
  ASSERT_TRUE(r.h.stepUntil([] { return rt().exists<CafeMGMT>() && !rt().exists<CafeDoorSlider>(); }, 60));
  r.h.step(20);
  // The first plate holds the sandwich.
  auto* plate = static_cast<ItemOfferCellCafe*>(r.h.first("ItemOfferCellCafe"));
  ASSERT_NE(plate, nullptr);
  const auto k = static_cast<std::size_t>(kMoldySandwich);
  plate->OfferHeldItem = kMoldySandwich;
  plate->sprite = ItemSprite(r.im().ItemObj[k], r.im().ItemTier[k], r.im().ItemAugment[k]);
  *rt().first<CafeMGMT>()->offerField(static_cast<int>(plate->ItemSlotNum)) = kMoldySandwich;
  const CafeMouth& mouth = *rt().first<CafeMouth>();
  ASSERT_TRUE(carryOffer(r.h, *plate, mouth.x, mouth.y));
  ASSERT_TRUE(r.h.stepUntil([&] { return r.im().RecentEatenFood == kMoldySandwich; }, 120));
  std::vector<std::string> drawn;
  for (int kind : held) drawn.push_back(r.im().ItemTrig[static_cast<std::size_t>(kind)]);
  const std::vector<std::string> shipped = CatalogueTriggers();
  ASSERT_TRUE(drawn[0] != shipped[static_cast<std::size_t>(held[0])] ||
              drawn[1] != shipped[static_cast<std::size_t>(held[1])])
      << "the sandwich drew what the catalogue gives";

  r.letTheStoreWrite();
  ASSERT_NO_FATAL_FAILURE(saveAndQuitToTitle(r.h));
  ASSERT_NO_FATAL_FAILURE(continueFromTitle(r.h));
  ASSERT_TRUE(r.h.stepUntil([&] { return !rt().exists<FakePegPar>() && shopReady(r.h); }, 600));
  for (std::size_t i = 0; i < held.size(); ++i) {
    const auto kind = static_cast<std::size_t>(held[i]);
    EXPECT_EQ(r.im().ItemTrig[kind], drawn[i]) << "kind " << kind;
    const auto* item = rt().find<ItemParent>(r.im().ItemInst[i + 1]);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->EvType, drawn[i]) << "the held item listens to its drawn trigger";
  }
}

}  // namespace
}  // namespace glorp::test
