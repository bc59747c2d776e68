// The claw machine's capsules and prizes: where the opening lays the capsules out, what a
// mystery capsule gives under the challenges, the prize screen's skip hold, the capsule
// item's drop targets and the info box's width.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "board/coins.h"
#include "core/game_modes.h"
#include "core/localisation.h"
#include "core/names.h"
#include "items/catalogue.h"
#include "perks/perk_mgmt.h"
#include "platform/input.h"
#include "platform/rng.h"
#include "presentation/pause_doors.h"
#include "shop/claw_art.h"
#include "shop/claw_fixture.h"
#include "shop/item_drag.h"
#include "shop/offer_drag.h"
#include "shop/sell_button.h"
#include "shop/shop_err.h"

namespace glorp::test {
namespace {

using ClawPrize = ClawBoard;

// A capsule item's prize preview of the kind where the machine shows it, settled in.
CapRewardPrev& showItemPrize(Harness& h, int kind) {
  auto* prev = rt().createAtDepth<CapRewardPrev>(936, 760, 391);
  prev->RewardPrevType = 1;
  prev->RewardPrevItemId = kind;
  prev->RewardPrevBackerSpr = claw_art::platePrize(0);
  prev->mask = static_cast<SpriteId>(prev->RewardPrevBackerSpr);
  h.step(2);
  return *prev;
}

// The slot option of slot `n` the carried capsule item shows, or nullptr.
Entity* slotOption(Harness& h, int n) {
  for (Entity* e : h.all("ItemSlotOption"))
    if (h.field(*e, "ITSLOPNum") == n) return e;
  return nullptr;
}

// The same, picked up with the three held frames it takes; the press stays down.
CapRewardPrev& pickUpItemPrize(Harness& h, int kind) {
  CapRewardPrev* prev = &showItemPrize(h, kind);
  h.mouseOn(*prev);
  h.step();
  h.press();
  h.step(3);
  EXPECT_EQ(h.count("CapIOCDnd"), 1);
  return *prev;
}

// A fresh venue holds six capsules, one evil-key capsule on a front-row point and five
// mystery or golden ones (only mystery under supervisor 9); the cheap key never lies there.
TEST_F(ClawPrize, ThePlacementOverSeedsAndModifiers) {
  for (const bool sv9 : {false, true}) {
    std::set<int> layouts, keyPoints, kinds;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
      SCOPED_TRACE(::testing::Message() << "seed " << seed << (sv9 ? ", supervisor 9" : ""));
      boot(seed);
      if (sv9) createNamed(*named::supervisorManager(9), 0, 0, "GAME");
      const double seedBefore = GameSeed;
      GiveClawMachine();
      EXPECT_EQ(GameSeed, seedBefore + 1) << "one step of the seed before the draws";
      const std::vector<Entity*> caps = rt().all(ParCapsule::classInfo());
      ASSERT_EQ(caps.size(), 6u);
      int keys = 0;
      for (Entity* e : caps) {
        const int kind = static_cast<int>(static_cast<ParCapsule*>(e)->CapsuleID);
        kinds.insert(kind);
        EXPECT_NE(kind, kCapCheapKey);
        if (kind == kCapEvilKey) {
          ++keys;
          EXPECT_EQ(e->y, cm().CapLayoutY[static_cast<std::size_t>(cm().CapKeyPoint)]);
          EXPECT_EQ(e->x, cm().CapLayoutX[static_cast<std::size_t>(cm().CapKeyPoint)]);
        }
        if (sv9) {
          EXPECT_TRUE(kind == kCapEvilKey || kind == kCapMystery);
        }
        EXPECT_EQ(e->depth(), 398);
      }
      EXPECT_EQ(keys, 1);
      EXPECT_GE(cm().CapKeyPoint, 0);
      EXPECT_LE(cm().CapKeyPoint, 3) << "a front-row point";
      layouts.insert(static_cast<int>(cm().CapLayout));
      keyPoints.insert(static_cast<int>(cm().CapKeyPoint));
    }
    EXPECT_EQ(layouts, (std::set<int>{1, 2, 3})) << "every layout comes up";
    EXPECT_GE(keyPoints.size(), 3u);
    EXPECT_EQ(kinds.count(kCapGolden), sv9 ? 0u : 1u);
  }
}

TEST(MysteryCapsule, ResultsByRollUnderTheChallenges) {
  const std::array<double, 4> normal = {85, 8, 5, 2}, ch8 = {95, 0, 5, 0};
  struct Case {
    int d;
    bool ch3, ch8;
    int result;  // 0 common item, 1 common perk, 2 rare item, 3 rare perk
  };
  const Case cases[] = {
      {1, false, false, 0},  {85, false, false, 0}, {86, false, false, 1}, {93, false, false, 1},
      {94, false, false, 2}, {98, false, false, 2}, {99, false, false, 3}, {100, false, false, 3},
      // Challenge 3: every result common.
      {94, true, false, 0},  {99, true, false, 1},  {86, true, false, 1},
      // Challenge 8: its odds, and no perk ever.
      {95, false, true, 0},  {96, false, true, 2},  {100, false, true, 2},
      // Both: challenge 3's conversion comes first.
      {99, true, true, 0},   {96, true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "d " << c.d << " ch3 " << c.ch3 << " ch8 " << c.ch8);
    EXPECT_EQ(mysteryResult(c.d, c.ch8 ? ch8 : normal, c.ch3, c.ch8), c.result);
  }
}

// The roll steps the seed once and draws d, the ultra-rare draw (rare results only) and the
// index, in that order, so the same seed gives the same reward; the reward is pooled.
TEST_F(ClawPrize, TheMysteryRollFollowsTheSeedAndGivesPooledRewards) {
  open();
  cm().ChosenCapID = kCapMystery;
  for (const int challenge : {-1, 3, 8}) {
    SCOPED_TRACE(challenge);
    Entity* mod = challenge >= 0 ? createNamed(*named::challengeManager(challenge), 0, 0, "GAME") : nullptr;
    std::set<int> kinds;
    for (int i = 0; i < 60; ++i) {
      const double seed = GameSeed;
      const CapsuleReward a = rollCapsuleReward(kCapMystery);
      GameSeed = seed;
      const CapsuleReward b = rollCapsuleReward(kCapMystery);
      EXPECT_EQ(a.id, b.id);
      EXPECT_EQ(a.kind, b.kind);
      kinds.insert(a.kind);
      if (a.kind == CapsuleReward::Item) {
        const auto k = static_cast<std::size_t>(a.id);
        EXPECT_TRUE(im().InItemPool[k] == 1 || im().InItemPool[k] == 4) << a.id;
        EXPECT_EQ(im().ItemTier[k], a.tier);
      }
      if (challenge == 3) {
        EXPECT_EQ(a.tier, 0);
      }
      if (challenge == 8) {
        EXPECT_NE(a.kind, CapsuleReward::Perk);
      }
    }
    EXPECT_TRUE(kinds.count(CapsuleReward::Item));
    if (mod) mod->destroy();
  }
}

// With no rare item left in the pools, a rare item result falls back to a common item (an
// ultra-rare draw still finds its own list), with the common result's text.
TEST_F(ClawPrize, ARareResultWithNothingToGiveFallsBackToACommonItem) {
  open();
  cm().ChosenCapID = kCapMystery;
  cm().MysteryCapOdds1 = 0, cm().MysteryCapOdds2 = 0, cm().MysteryCapOdds3 = 100, cm().MysteryCapOdds4 = 0;
  for (std::size_t k = 0; k < im().ItemTier.size(); ++k)
    if (im().ItemTier[k] == 1) im().InItemPool[k] = 0;
  int fellBack = 0;
  for (int i = 0; i < 40; ++i) {
    const CapsuleReward r = rollCapsuleReward(kCapMystery);
    ASSERT_EQ(r.kind, CapsuleReward::Item);
    const auto k = static_cast<std::size_t>(r.id);
    EXPECT_EQ(im().ItemTier[k], r.tier);
    EXPECT_NE(r.tier, 1);
    if (r.tier == 0) {
      ++fellBack;
      EXPECT_EQ(r.textKey, "capsule_reward_Cap2_Option1");
      EXPECT_TRUE(im().InItemPool[k] == 1 || im().InItemPool[k] == 4);
    }
  }
  EXPECT_GT(fellBack, 20) << "ten draws in eleven are not ultra rare";
}

// A perk result with no common perk left gives a common item; with no common item either,
// one coin: never a draw from an empty list.
TEST_F(ClawPrize, AnEmptyFamilyFallsBackToACommonItemThenToOneCoin) {
  struct Case {
    const char* what;
    bool itemsToo;  // the common items taken out of the pools as well
    CapsuleReward::Kind kind;
    const char* textKey;
  };
  const Case cases[] = {
      {"no common perk", false, CapsuleReward::Item, "capsule_reward_Cap2_Option1"},
      {"no common perk nor item", true, CapsuleReward::Coins, "capsule_reward_Cap3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boot(7);
    open();
    cm().MysteryCapOdds1 = cm().MysteryCapOdds3 = cm().MysteryCapOdds4 = 0;
    cm().MysteryCapOdds2 = 100;  // every result a common perk
    PerkMGMT& pm = *perkMgmt();
    for (std::size_t i = 0; i < pm.PerkTier.size() && i < pm.InPerkItemPool.size(); ++i)
      if (pm.PerkTier[i] == 0) pm.InPerkItemPool[i] = 0;
    if (c.itemsToo)
      for (std::size_t k = 0; k < im().ItemTier.size(); ++k)
        if (im().ItemTier[k] == 0) im().InItemPool[k] = 0;
    for (int i = 0; i < 20; ++i) {
      const CapsuleReward r = rollCapsuleReward(kCapMystery);
      ASSERT_EQ(r.kind, c.kind);
      EXPECT_EQ(r.tier, 0);
      EXPECT_EQ(r.textKey, c.textKey);
      if (c.kind == CapsuleReward::Coins) {
        EXPECT_EQ(r.coins, 1);
      } else {
        const auto k = static_cast<std::size_t>(r.id);
        EXPECT_EQ(im().ItemTier[k], 0);
        EXPECT_TRUE(im().InItemPool[k] == 1 || im().InItemPool[k] == 4) << r.id;
      }
    }
  }
}

// A rare item's preview gets the rare frame; an ultra-rare one the ultra frame and its
// fanfare, heard once.
TEST_F(ClawPrize, ARareItemPrizeIsFramedAndAnUltraRareOneHeard) {
  for (const int tier : {1, 2}) {
    SCOPED_TRACE(tier);
    boot(7);
    open();
    int kind = -1;
    for (std::size_t k = 0; k < im().ItemTier.size() && kind < 0; ++k)
      if (im().ItemTier[k] == tier && (im().InItemPool[k] == 1 || im().InItemPool[k] == 4)) kind = static_cast<int>(k);
    ASSERT_GE(kind, 0);
    auto* prev = rt().createAtDepth<CapRewardPrev>(936, 760, 391);
    prev->RewardPrevType = 1;
    prev->RewardPrevItemId = kind;
    prev->setTimer(CapRewardPrev::kRarity, 1);
    int fanfares = 0;
    for (int i = 0; i < 4; ++i) {
      h->step();
      fanfares += h->played("snd_ShopUltraRare");
    }
    Entity* frame = rt().find(prev->RareBord);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->sprite, tier == 2 ? claw_art::ultraFrameItem() : claw_art::rareFrameItem());
    EXPECT_EQ(fanfares, tier == 2 ? 1 : 0);
  }
}

// An item prize of a kind already held glows; to a player who has never merged in a shop
// it also points out the merge, once.
TEST_F(ClawPrize, AnItemPrizeOfAHeldKindPointsOutTheMergeOnce) {
  struct Case {
    const char* what;
    bool held;
    double tutShown;
    int tuts;
  };
  const Case cases[] = {
      {"held, never merged", true, 0, 1},
      {"held, merged before", true, 1, 0},
      {"not held", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boot(7);
    emptySlots();
    game()->U_ShopTutShown = c.tutShown;
    const int kind = firstPooledCommon();
    ItemParent* owned = c.held ? PlaceItem(im(), kind, 2) : nullptr;
    open();
    auto* prev = rt().createAtDepth<CapRewardPrev>(936, 760, 391);
    prev->RewardPrevType = 1;
    prev->RewardPrevItemId = kind;
    prev->setTimer(CapRewardPrev::kMergeHint, 2);
    h->step(20);  // the hint comes again every eight frames
    EXPECT_EQ(h->count("ShopMergeTut"), c.tuts);
    if (c.tuts == 0) {
      EXPECT_EQ(prev->MyShopTut, kNone);
      continue;
    }
    auto* tut = rt().first<ShopMergeTut>();
    EXPECT_EQ(prev->MyShopTut, tut->id());
    EXPECT_EQ(tut->TutItemInst, owned->id());
    EXPECT_EQ(tut->TutIOCInst, prev->id());
    EXPECT_EQ(tut->TutIOCX, 936);
    EXPECT_EQ(tut->TutIOCY, 760);
  }
}

TEST_F(ClawPrize, TheGoldenCapsuleGivesOneToTenCoinsAndHasNoSkip) {
  Money = 6;
  open();
  Entity* golden = replaceCapsule(3, "Capsule_Golden");
  playOver(golden->x);
  ASSERT_EQ(cm().ChosenCapID, kCapGolden);
  openPrize();
  auto* prev = h->first<CapRewardPrev>();
  ASSERT_NE(prev, nullptr);
  const double coins = prev->RewardXCoins;
  EXPECT_GE(coins, 1);
  EXPECT_LE(coins, 10);
  EXPECT_EQ(h->count("SkipRewardBtn"), 0);
  h->mouseOn(*prev);
  h->step();
  EXPECT_TRUE(h->drewText(std::to_string(static_cast<int>(coins))));
  h->click();
  EXPECT_EQ(h->count("GhostCoin"), coins);
  ASSERT_TRUE(h->stepUntil([&] { return h->count("GhostCoin") == 0 && h->count("CapInfoBox") == 0; }, 200));
  EXPECT_EQ(Money, coins) << "every coin paid on arrival";
  EXPECT_EQ(h->field("CMPlayBtn", "Shown"), 1);
}

// While the accepted prize fades out the exit is back but takes no press; it does once the
// backdrop is gone.
TEST_F(ClawPrize, TheExitWaitsForThePrizeToFadeOut) {
  Money = 6;
  open();
  Entity* golden = replaceCapsule(3, "Capsule_Golden");
  playOver(golden->x);
  openPrize();
  Entity* prev = h->first("CapRewardPrev");
  h->mouseOn(*prev);
  h->step();
  h->click();
  h->step();
  Entity* exit = h->first("CMExitBtn");
  ASSERT_EQ(h->field(*exit, "Shown"), 1) << "the close-out's first frame shows the exit";
  ASSERT_TRUE(rt().exists(cm().PrizeBackdrop));
  h->mouseOn(*exit);
  h->step();
  h->click();
  EXPECT_TRUE(cm().InCMSeq);
  EXPECT_EQ(h->field(*exit, "CMTickExit"), 0);
  ASSERT_TRUE(h->stepUntil([&] { return !rt().exists(cm().PrizeBackdrop); }, 20));
  ASSERT_TRUE(h->stepUntil([&] { return h->count("GhostCoin") == 0 && h->count("CapInfoBox") == 0; }, 200));
  h->step();
  h->click();
  EXPECT_FALSE(cm().InCMSeq) << "the same press leaves once the prize is gone";
}

// A second click on the opening capsule changes nothing: one sound, the reward on time.
TEST_F(ClawPrize, ASecondClickOnTheOpeningCapsuleIsIgnored) {
  int rewardFrame[2] = {0, 0};
  for (const int clicks : {1, 2}) {
    SCOPED_TRACE(clicks);
    boot(7);
    Money = 6;
    open();
    Entity* cap = replaceCapsule(3, "Capsule_KeyEvil");
    playOver(cap->x);
    ASSERT_NO_FATAL_FAILURE(openHatch());
    int sounds = 0, frames = 0;
    const auto frame = [&] {
      h->step();
      ++frames;
      sounds += h->played("snd_PegDelete");
    };
    for (int i = 0; i < clicks; ++i) {
      h->press();
      frame();
      h->release();
      frame();
      for (int j = 0; j < 4; ++j) frame();
    }
    while (h->count("CapRewardPrev") == 0 && frames < 200) frame();
    EXPECT_EQ(sounds, 1);
    rewardFrame[clicks - 1] = frames;
  }
  EXPECT_EQ(rewardFrame[1], rewardFrame[0]) << "counted from the first click";
}

// A rare item from a mystery capsule is ultra rare one time in eleven: the draw after d on
// the seed the roll steps to.
TEST_F(ClawPrize, AMysteryRareItemIsUltraRareOnItsOwnDraw) {
  open();
  cm().MysteryCapOdds1 = cm().MysteryCapOdds2 = cm().MysteryCapOdds4 = 0;
  cm().MysteryCapOdds3 = 100;  // every result a rare item
  int ultra = 0;
  for (int i = 0; i < 120; ++i) {
    SCOPED_TRACE(i);
    Rng script(static_cast<std::uint64_t>(GameSeed + 1));
    (void)script.irandomRange(1, 100);
    const bool wantUltra = script.irandomRange(0, 10) == 1;
    const CapsuleReward r = rollCapsuleReward(kCapMystery);
    ASSERT_EQ(r.kind, CapsuleReward::Item);
    EXPECT_EQ(r.tier, wantUltra ? 2 : 1);
    ultra += wantUltra;
  }
  EXPECT_GT(ultra, 0);
}

// Over many draws the golden capsule pays every count from one coin to the machine's most,
// and nothing outside it.
TEST_F(ClawPrize, TheGoldenCapsulesCoinsSpanOneToTheMost) {
  open();
  std::set<int> seen;
  for (int i = 0; i < 400; ++i) {
    const CapsuleReward r = rollCapsuleReward(kCapGolden);
    ASSERT_EQ(r.kind, CapsuleReward::Coins);
    seen.insert(r.coins);
  }
  std::set<int> all;
  for (int c = 1; c <= static_cast<int>(cm().GoldenCapCoinMax); ++c) all.insert(c);
  EXPECT_EQ(seen, all);
}

// Holding skip for 24 frames refuses the reward; 23 frames and a release empty the gauge.
TEST_F(ClawPrize, TheSkipHold) {
  struct Case {
    int hold;
    bool skips;
  };
  for (const Case c : {Case{23, false}, Case{24, true}}) {
    SCOPED_TRACE(c.hold);
    boot(7);
    Money = 6;
    open();
    Entity* cap = replaceCapsule(3, "Capsule_KeyEvil");
    playOver(cap->x);
    auto* skip = pointAtSkip();
    ASSERT_NE(skip, nullptr);
    h->press();
    h->step(c.hold);
    EXPECT_EQ(skip->SkippedReward, c.skips);
    h->release();
    h->step();
    if (!c.skips) {
      EXPECT_EQ(skip->SkipSafetyTimer, 0) << "the release empties the gauge";
      EXPECT_EQ(h->count("CapRewardPrev"), 1);
      continue;
    }
    ASSERT_TRUE(h->stepUntil([&] { return h->count("CapRewardPrev") == 0; }, 20));
    EXPECT_EQ(h->count("SkipRewardBtn"), 0);
    EXPECT_EQ(h->count("CapInfoBox"), 0);
    EXPECT_EQ(h->field("CMPlayBtn", "CMPlayBtnState"), 0);
  }
}

// The capsule item's targets: free open slots and the owned items of its kind; bought
// slots only; what is held dims meanwhile; a release off every target takes the item back
// to the prize.
TEST_F(ClawPrize, TheCapsuleItemsTargets) {
  struct Case {
    const char* what;
    double factory;
    std::vector<int> filled;  // slots holding another kind
    int equalIn;              // slot holding the reward's kind, 0 none
    std::vector<int> options;
    int mergeBoxes;
  };
  const Case cases[] = {
      {"four open, empty", 0, {}, 0, {1, 2, 3, 4}, 0},
      {"a slot bought", 1, {1}, 0, {2, 3, 4, 5}, 0},
      {"an equal item held", 0, {1, 2}, 3, {4}, 1},
      {"every open slot full", 0, {1, 2, 3, 4}, 0, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boot(7);
    emptySlots();
    lvl()->FactoryLevel = c.factory;
    const int kind = firstPooledCommon();
    const int other = firstPooledCommon(kind);
    for (int s : c.filled) PlaceItem(im(), other, s);
    if (c.equalIn) PlaceItem(im(), kind, c.equalIn);
    open();
    CapRewardPrev* prev = &showItemPrize(*h, kind);
    h->mouseOn(*prev);
    h->step();
    h->press();
    h->step(2);
    EXPECT_EQ(h->count("CapIOCDnd"), 0) << "two held frames pick nothing up";
    h->step();
    ASSERT_EQ(h->count("CapIOCDnd"), 1) << "the third does";
    std::vector<int> options;
    for (Entity* e : h->all("ItemSlotOption")) options.push_back(static_cast<int>(h->field(*e, "ITSLOPNum")));
    std::sort(options.begin(), options.end());
    EXPECT_EQ(options, c.options);
    EXPECT_EQ(h->count("MergeBox"), c.mergeBoxes);
    for (Entity* e : h->all("ItemParent")) EXPECT_LT(e->alpha, 1) << "what is held dims under the drag";
    h->mouse(300, 600);
    h->step(3);
    h->release();
    h->step(2);
    EXPECT_EQ(h->count("CapIOCDnd"), 0);
    EXPECT_EQ(prev->x, 936);
    EXPECT_EQ(prev->y, 760) << "back at the prize";
    EXPECT_EQ(h->count("ItemSlotOption"), 0);
    for (Entity* e : h->all("ItemParent")) EXPECT_EQ(e->alpha, 1) << "and brightens again once let go";
  }
}

// Held past the pick-up, the targets stay: the arrows at full strength and the merge box
// over the owned copy, and a release on the box upgrades that copy with the prize.
TEST_F(ClawPrize, TheCapsuleItemMergesOntoAnOwnedCopyAfterAHold) {
  emptySlots();
  const int kind = firstPooledCommon();
  PlaceItem(im(), kind, 2);
  open();
  pickUpItemPrize(*h, kind);
  h->step(10);
  ASSERT_EQ(h->count("MergeBox"), 1);
  EXPECT_EQ(h->count("SlotArrow"), 3) << "over the open slots 1, 3 and 4";
  for (Entity* a : h->all("SlotArrow")) EXPECT_EQ(a->alpha, 1);
  h->mouseOn(*h->first("MergeBox"));
  h->step(2);
  h->release();
  h->step(2);
  EXPECT_EQ(im().Item[2], im().ItemPair[static_cast<std::size_t>(kind)]);
  EXPECT_EQ(h->count("CapIOCDnd"), 0);
  EXPECT_EQ(h->count("CapRewardPrev"), 0) << "the prize is used up";
}

// The merge goes onto the copy standing under the box, or onto nothing: with the copy sold
// by the sell key while the prize is held over its box, the let-go upgrades no other item
// and the prize goes back to wait.
TEST_F(ClawPrize, ACapsuleItemLetGoOnTheBoxOfASoldCopyUpgradesNothingElse) {
  emptySlots();
  const int kind = firstPooledCommon();
  const int other = firstPooledCommon(kind);
  PlaceItem(im(), kind, 2);
  ItemParent* neighbour = PlaceItem(im(), other, 3);
  ASSERT_NE(neighbour, nullptr);
  const Id neighbourId = neighbour->id();
  open();
  pickUpItemPrize(*h, kind);
  Entity* box = h->first("MergeBox");
  ASSERT_NE(box, nullptr);
  h->mouseOn(*box);
  h->step(2);
  h->click(kMouseRight);  // the sell key, over the copy under the box
  ASSERT_EQ(im().Item[2], -1) << "the copy is sold";
  ASSERT_TRUE(rt().exists<MergeBox>()) << "the box stays while the drag lasts";
  h->release();
  h->step(2);
  EXPECT_TRUE(rt().exists(neighbourId)) << "the other item is not replaced";
  EXPECT_EQ(im().Item[3], other);
  EXPECT_EQ(h->count("CapRewardPrev"), 1) << "the prize goes back to wait";
}

// A release on a slot option places nothing when seven items are already out or when the
// slot filled after the pick-up: the drag waits and what stands there stays.
TEST_F(ClawPrize, TheCapsuleItemRefusesAFullHandOrAFilledSlot) {
  struct Case {
    const char* what;
    bool sevenOut;  // six in slots 1-6 and one more on its way in
    int slot;       // the option released on
  };
  for (const Case c : {Case{"seven items out", true, 7}, Case{"filled since the pick-up", false, 3}}) {
    SCOPED_TRACE(c.what);
    boot(7);
    emptySlots();
    lvl()->FactoryLevel = 3;
    const int kind = firstPooledCommon();
    const int other = firstPooledCommon(kind);
    if (c.sevenOut) {
      for (int s = 1; s <= 6; ++s) PlaceItem(im(), other, s);
      rt().create(*ClassInfo::byName(im().ItemObj[static_cast<std::size_t>(other)]), 300, 300, "LevelEnt1");
    }
    open();
    pickUpItemPrize(*h, kind);
    Entity* option = slotOption(*h, c.slot);
    ASSERT_NE(option, nullptr);
    if (!c.sevenOut) PlaceItem(im(), other, c.slot);
    const int items = h->count("ItemParent");
    h->mouseOn(*option);
    h->step(2);
    h->release();
    h->step(2);
    EXPECT_EQ(h->count("CapIOCDnd"), 1) << "the drag waits";
    EXPECT_EQ(h->count("ItemParent"), items);
    EXPECT_EQ(im().Item[static_cast<std::size_t>(c.slot)], c.sevenOut ? -1 : other);
  }
}

// An owned item carried across the prize leaves the prize where it is: let go by its own
// slot, the item goes home and the prize still waits to be taken, rather than landing in
// that slot under the item and out of every slot.
TEST_F(ClawPrize, AnOwnedItemCarriedAcrossThePrizeLeavesItThere) {
  emptySlots();
  const int kind = firstPooledCommon();
  const int prize = firstPooledCommon(kind);
  ItemParent* owned = PlaceItem(im(), kind, 2);
  ASSERT_NE(owned, nullptr);
  const Id ownedId = owned->id();
  open();
  CapRewardPrev* prev = &showItemPrize(*h, prize);
  h->mouseOn(*owned);
  h->step();
  h->press();
  h->step(2);
  ASSERT_TRUE(rt().exists<DndMGMT>()) << "the owned item is carried";
  h->mouseOn(*prev);
  h->step(8);
  EXPECT_EQ(h->count("CapIOCDnd"), 0) << "the prize stays put under the carried item";
  h->mouse(im().ItemX[2] + 4, im().ItemY[2] - 3);
  h->step(3);
  h->release();
  h->step(3);
  EXPECT_EQ(im().ItemInst[2], ownedId);
  EXPECT_EQ(im().Item[2], kind);
  EXPECT_EQ(h->count("ItemParent"), 1) << "no item stands outside the slots";
  EXPECT_EQ(h->count("CapRewardPrev"), 1) << "the prize still waits";
}

// The capsule item carried over the skip button is not a hold on it: the prize is neither
// skipped nor lost, and the item still goes into the slot it is let go on.
TEST_F(ClawPrize, ACapsuleItemHeldOverTheSkipButtonSkipsNothing) {
  emptySlots();
  const int kind = firstPooledCommon();
  open();
  // The prize's skip button, where the machine puts it beside an item prize, stood ready.
  auto* skip = rt().createAtDepth<SkipRewardBtn>(736, 931, 391);
  h->step(20);
  pickUpItemPrize(*h, kind);
  h->mouseOn(*skip);
  h->step(40);
  EXPECT_FALSE(skip->SkippedReward);
  EXPECT_EQ(skip->SkipSafetyTimer, 0);
  Entity* option = slotOption(*h, 1);
  ASSERT_NE(option, nullptr);
  h->mouseOn(*option);
  h->step(2);
  h->release();
  h->step(2);
  EXPECT_EQ(im().Item[1], kind);
  EXPECT_EQ(h->count("CapIOCDnd"), 0);
  EXPECT_TRUE(h->stepUntil([&] { return h->count("SkipRewardBtn") == 0; }, 30)) << "the prize closes as taken";
}

// Keys pressed while the capsule item is carried: the pause key opens no menu over it, and
// neither it nor the full-screen key drops or doubles the item; the sell key sells the owned
// item under the pointer, and the carried one still goes where it is let go.
TEST_F(ClawPrize, KeysPressedWhileTheCapsuleItemIsCarried) {
  struct Row {
    const char* what;
    std::function<void(Harness&)> act;
    bool ownedSold;
  };
  const Row rows[] = {
      {"pause key", [](Harness& h) { h.tapKey(vk::Escape); }, false},
      {"pause key twice",
       [](Harness& h) {
         h.tapKey(vk::Escape);
         h.tapKey(vk::Escape);
       },
       false},
      {"full screen key", [](Harness& h) { h.tapKey(vk::F); }, false},
      {"sell key over an owned item",
       [](Harness& h) {
         const ItemMGMT* m = rt().first<ItemMGMT>();
         h.mouse(m->ItemX[2], m->ItemY[2]);
         h.step(2);
         h.click(kMouseRight);
       },
       true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    boot(7);
    emptySlots();
    const int kind = firstPooledCommon();
    const int other = firstPooledCommon(kind);
    PlaceItem(im(), other, 2);
    open();
    pickUpItemPrize(*h, kind);
    h->step(5);
    const double money = Money, value = SellValue(im(), other);
    r.act(*h);
    EXPECT_EQ(h->count("CapIOCDnd"), 1) << "still carried";
    EXPECT_EQ(PausePage(), -1);
    EXPECT_EQ(PauseGame, 0);
    Entity* option = slotOption(*h, 1);
    ASSERT_NE(option, nullptr);
    h->mouseOn(*option);
    h->step(2);
    h->release();
    ASSERT_TRUE(h->stepUntil([] { return !rt().exists<GhostCoin>(); }, 120));
    h->step(10);
    EXPECT_EQ(h->count("CapIOCDnd"), 0);
    EXPECT_EQ(im().Item[1], kind);
    EXPECT_EQ(im().Item[2], r.ownedSold ? -1 : other);
    EXPECT_EQ(h->count("ItemParent"), r.ownedSold ? 1 : 2);
    EXPECT_EQ(h->count("CapRewardPrev"), 0) << "the prize is taken once";
    EXPECT_EQ(Money, money + (r.ownedSold ? value : 0));
  }
}

// Up to 400 px of content the box stays 528 px wide; past it, 600 with the smaller font.
TEST_F(ClawPrize, TheInfoBoxsWidth) {
  open();
  cm().ChosenCapID = kCapMystery;
  auto* box = rt().createAtDepth<CapInfoBox>(685, 334, 391);
  const CapInfoBox::Layout plain = box->layout();
  EXPECT_EQ(plain.width, 528);
  EXPECT_EQ(plain.bodyFont, 3);
  EXPECT_LE(plain.height, 400);
  EXPECT_EQ(box->CIBBottom, 334 + plain.height);
  std::string longer = cm().CapsuleDesc[kCapMystery];
  while (box->layout().width == 528) {
    longer += "\nOne more line of the description.";
    cm().CapsuleDesc[kCapMystery] = longer;
  }
  const CapInfoBox::Layout wide = box->layout();
  EXPECT_EQ(wide.width, 600);
  EXPECT_EQ(wide.bodyFont, 2);
  // One line less stays narrow: the switch comes exactly where the content passes 400.
  cm().CapsuleDesc[kCapMystery] = longer.substr(0, longer.rfind('\n'));
  EXPECT_EQ(box->layout().width, 528);
}

}  // namespace
}  // namespace glorp::test
