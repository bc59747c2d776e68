// Whole visits to the claw machine played with the pointer: round 15's machine opened by
// the run controller, a paid play over the evil-key capsule, the hatch, the capsule opened
// and its key flown into the row, then the exit; and a mystery capsule's item dragged
// into a free slot, and its perk taken, each closing the prize for the next play.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "core/input_flags.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "presentation/pause_doors.h"
#include "shop/claw_fixture.h"
#include "shop/unique_items.h"

namespace glorp::test {
namespace {

using ClawVisit = ClawBoard;

// The first seed whose round-15 machine lays the key at the front row's right end, where
// no back-row capsule hangs above it.
std::uint64_t seedWithTheKeyOnTheRight(ClawBoard& f) {
  for (std::uint64_t seed = 1; seed < 40; ++seed) {
    f.boot(seed);
    CurrentRnd = 15;
    lvl()->setTimer(LvlMGMT::kVenue, 1);
    f.h->step(2);
    if (clawMachine() && clawMachine()->CapKeyPoint == 3) return seed;
  }
  return 0;
}

// A venue due while the pause menu is open waits: it opens, counted once, the frame after
// the menu closes.
TEST_F(ClawVisit, AVenueDueUnderThePauseMenuOpensOnceItCloses) {
  CurrentRnd = 15;  // a claw round
  const double visits = lvl()->ShopsHit;
  OpenPauseMenu(*lvl());
  lvl()->setTimer(LvlMGMT::kVenue, 1);
  h->step(10);
  EXPECT_EQ(clawMachine(), nullptr);
  EXPECT_EQ(lvl()->ShopsHit, visits);
  EXPECT_TRUE(lvl()->timerRunning(LvlMGMT::kVenue)) << "asked again every frame";
  ClosePauseMenu(*lvl());
  h->step(2);
  ASSERT_NE(clawMachine(), nullptr);
  EXPECT_EQ(lvl()->ShopsHit, visits + 1);
  h->step(5);
  EXPECT_EQ(rt().count<ClawMachineMGMT>(), 1);
  EXPECT_EQ(lvl()->ShopsHit, visits + 1);
}

TEST_F(ClawVisit, RoundFifteensEvilKeyCapsuleWonAndCarriedIntoTheKeyRow) {
  const std::uint64_t seed = seedWithTheKeyOnTheRight(*this);
  ASSERT_NE(seed, 0u);
  boot(seed);
  Money = 10;
  CurrentRnd = 15;
  const double visits = lvl()->ShopsHit;
  lvl()->setTimer(LvlMGMT::kVenue, 1);
  h->step(2);
  ASSERT_NE(clawMachine(), nullptr) << "round 15 is a claw round";
  EXPECT_EQ(lvl()->ShopsHit, visits + 1);
  EXPECT_EQ(h->count("GlorpLauncher"), 0) << "the board is held (deactivated) while it is open";
  h->step(32);
  Entity* key = capsuleOfKind(kCapEvilKey);
  ASSERT_NE(key, nullptr);
  const int saves0 = autosaves;
  ASSERT_TRUE(payClawPlay(*h));
  EXPECT_EQ(Money, 4);
  EXPECT_EQ(autosaves - saves0, 1) << "the paid play";
  h->mouse(key->x, 700);
  h->step(60);
  EXPECT_EQ(claw().TarTellCapsule, key->id()) << "the key capsule is outlined";
  h->press();
  h->step(20);
  h->release();
  ASSERT_TRUE(waitClawAtRest(*h));
  ASSERT_EQ(claw().ClawState, CMClaw::kWaitHatch);
  ASSERT_EQ(cm().ChosenCapID, kCapEvilKey);

  const int saves1 = autosaves;
  Entity* hatch = h->first("CMOpenMachine");
  ASSERT_NE(hatch, nullptr);
  h->step();
  EXPECT_EQ(hatch->imageIndex, 1) << "lit while the capsule waits";
  h->step(6);
  h->mouseOn(*hatch);
  h->step();
  h->click();
  EXPECT_EQ(autosaves - saves1, 1) << "the hatch press";
  EXPECT_EQ(h->count("InteractCapsule"), 1);
  EXPECT_EQ(h->count("CapInfoBox"), 1);
  EXPECT_EQ(h->first("CMExitBtn")->sprite, kNoSprite) << "no exit while the prize shows";
  h->step(26);
  EXPECT_TRUE(h->drewText(cm().CapsuleName[kCapEvilKey]));
  Entity* cap = h->first("InteractCapsule");
  h->mouseOn(*cap);
  h->step();
  h->click();
  ASSERT_TRUE(h->stepUntil([&] { return h->count("CapRewardPrev") > 0; }, 70));
  auto* prev = h->first<CapRewardPrev>();
  EXPECT_EQ(prev->PrevRewGiveType, 0);
  EXPECT_EQ(h->count("SkipRewardBtn"), 1);
  h->step(12);
  EXPECT_TRUE(h->drewText(Text("capsule_reward_Cap0")));
  const std::size_t keysBefore = h->first<UnqItemMGMT>()->UnqItem.size();
  h->mouseOn(*prev);
  h->step();
  h->click();
  EXPECT_EQ(h->count("UnqItemMove"), 1) << "the key flies";
  ASSERT_TRUE(h->stepUntil([&] { return h->count("UnqItemMove") == 0 && h->count("CapInfoBox") == 0; }, 200));
  UnqItemMGMT* row = h->first<UnqItemMGMT>();
  ASSERT_EQ(row->UnqItem.size(), keysBefore + 1);
  EXPECT_EQ(h->count("Unq_SuspiciousKey"), 1);
  EXPECT_EQ(h->field("CMPlayBtn", "Shown"), 1);

  ASSERT_TRUE(playClawExit(*h));
  ASSERT_TRUE(h->stepUntil([] { return clawMachine() == nullptr; }, 20));
  EXPECT_TRUE(lvl()->ClearedScreen);
  EXPECT_TRUE(h->first("GlorpLauncher")->active());
  EXPECT_EQ(h->count("Unq_SuspiciousKey"), 1) << "the key stays in the row";
}

// A mystery capsule's item goes by a drag into a free slot and counts as an item picked; its
// perk by a press, flying to the perk row. Either way the prize closes and the machine
// takes the next play.
TEST_F(ClawVisit, AMysteryCapsulesItemAndPerkAreTaken) {
  for (const bool perk : {false, true}) {
    SCOPED_TRACE(perk ? "perk" : "item");
    boot(7);
    emptySlots();
    Money = 20;
    open();
    Entity* cap = replaceCapsule(3, "Capsule_Mystery");
    playOver(cap->x);
    ASSERT_EQ(cm().ChosenCapID, kCapMystery);
    // Odds that leave the roll one result.
    const std::array<double, 4> odds = perk ? std::array<double, 4>{0, 100, 0, 0} : std::array<double, 4>{100, 0, 0, 0};
    cm().MysteryCapOdds1 = odds[0], cm().MysteryCapOdds2 = odds[1], cm().MysteryCapOdds3 = odds[2],
    cm().MysteryCapOdds4 = odds[3];
    openPrize();
    auto* prev = h->first<CapRewardPrev>();
    ASSERT_NE(prev, nullptr);
    const double picked = lvl()->ItemsPicked;
    if (!perk) {
      ASSERT_EQ(prev->RewardPrevType, 1);
      const double kind = prev->RewardPrevItemId;
      h->mouseOn(*prev);
      h->step();
      h->press();
      ASSERT_TRUE(h->stepUntil([&] { return h->count("CapIOCDnd") > 0; }, 5));
      h->step(3);
      EXPECT_TRUE(h->drewText(Text("capsule_itemselltip", KeyNameInText(game()->KBind_SellItem))));
      const double sx = im().ItemX[2], sy = im().ItemY[2];
      for (int i = 1; i <= 4; ++i) {
        h->mouse(prev->x + (sx - prev->x) * i / 4, prev->y + (sy - prev->y) * i / 4);
        h->step();
      }
      h->release();
      h->step();
      EXPECT_EQ(im().Item[2], kind) << "placed in the slot let go over";
      EXPECT_EQ(lvl()->ItemsPicked, picked + 1);
    } else {
      ASSERT_EQ(prev->RewardPrevType, 2);
      const double id = prev->RewardXPerk;
      h->mouseOn(*prev);
      h->step(2);
      const CapInfoBox* box = h->first<CapInfoBox>();
      EXPECT_EQ(box->DrawItemName, seams::PerkFacts(static_cast<int>(id)).name) << "the perk's own name";
      h->click();
      EXPECT_EQ(h->count("PerkSelMove"), 1);
    }
    ASSERT_TRUE(h->stepUntil([&] { return h->count("CapInfoBox") == 0 && h->count("CapRewardPrev") == 0; }, 60));
    h->step();
    EXPECT_EQ(h->field("CMPlayBtn", "CMPlayBtnState"), 1) << "ready for the next play";
    EXPECT_EQ(claw().ClawState, CMClaw::kIdle);
  }
}

}  // namespace
}  // namespace glorp::test
