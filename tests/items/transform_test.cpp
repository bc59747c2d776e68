// Turning held items into other kinds during and between shots, and what settling leaves
// in each slot.
#include <gtest/gtest.h>

#include "core/item_kinds.h"
#include "fx/effects.h"
#include "item_fixture.h"
#include "items/item_cues.h"
#include "items/item_transform.h"
#include "run/prepare_round.h"

namespace glorp {
namespace {

using test::ItemBoard;

struct Transform : ItemBoard {
  // A shot under way with what the slots hold now as the launch snapshot.
  void launch() {
    for (int s = 1; s <= kItemSlots; ++s) im().RemItem[static_cast<std::size_t>(s)] = im().ItemInst[static_cast<std::size_t>(s)];
    GameMode = 1;
  }
  ItemParent* slot(int s) {
    Entity* e = rt().find(im().ItemInst[static_cast<std::size_t>(s)]);
    return e ? e->as<ItemParent>() : nullptr;
  }
  void settle() {
    GameMode = 0;
    PrepareRound();
    h->step();
  }
};

TEST_F(Transform, SettlingLeavesEachSlotItsLaunchItemOrItsLastingReplacement) {
  struct Case {
    const char* what;
    std::vector<int> modes;  // successive transformations of the slot's current item
    int expectKind;          // what slot 1 holds once settled
  };
  const Case cases[] = {
      {"for the shot", {1}, 0},
      {"for good", {0}, 2},
      {"for the shot, twice", {1, 1}, 0},
      {"for good, then for the shot", {0, 1}, 2},
      {"for the shot, then that stand-in for good", {1, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ItemParent& original = put(1, item_kind::kPants);
    const Id originalId = original.id();
    launch();
    int kind = 2;
    for (int mode : c.modes) {
      ASSERT_NE(MutateItem(*slot(1), mode, kind), nullptr);
      kind = kind == 2 ? 65 : 2;
    }
    // Whatever stood in the slot before the last change is out of sight.
    EXPECT_EQ(rt().all(ItemParent::classInfo()).size(), 1u);
    settle();
    ASSERT_NE(slot(1), nullptr);
    EXPECT_EQ(slot(1)->MyItemID, c.expectKind);
    EXPECT_EQ(im().Item[1], c.expectKind);
    EXPECT_EQ(rt().count<ItemParent>(), 1);
    EXPECT_FALSE(slot(1)->ItemTemporary);
    if (c.expectKind == 0) { EXPECT_EQ(slot(1)->id(), originalId); }
    slot(1)->destroy();
    im().ItemInst[1] = kNone;
    im().Item[1] = -1;
    h->step();
  }
}

TEST_F(Transform, AHiddenItemStaysHiddenThroughAResumeAndComesBackWithTheStandInsFirings) {
  ItemParent& original = put(1, item_kind::kPants);
  original.GameFireNum = 4;
  launch();
  ItemParent* standIn = MutateItem(original, 1, 2);
  ASSERT_NE(standIn, nullptr);
  standIn->RndFireNum = 3;
  // Resuming from the pause wakes every entity.
  rt().activateAll();
  h->step();
  EXPECT_FALSE(original.active());
  EXPECT_EQ(rt().count<ItemParent>(), 1);
  settle();
  ASSERT_EQ(slot(1), &original);
  EXPECT_TRUE(original.active());
  EXPECT_EQ(original.RndFireNum, 3);
  EXPECT_EQ(original.GameFireNum, 4);
}

// Upgrading a shot-only stand-in gives a shot-only upgrade: settling still brings back the
// item it stood in for, alone in its slot.
TEST_F(Transform, AnUpgradedStandInLastsOnlyForTheShot) {
  ItemParent& original = put(1, item_kind::kPants);
  launch();
  ItemParent* standIn = MutateItem(original, 1, item_kind::kCactus);
  ASSERT_NE(standIn, nullptr);
  ItemParent* up = UpgradeItem(*standIn);
  ASSERT_NE(up, nullptr);
  EXPECT_EQ(up->MyItemID, item_kind::kCactusUp);
  EXPECT_TRUE(up->ItemTemporary);
  settle();
  ASSERT_EQ(slot(1), &original);
  EXPECT_EQ(im().Item[1], item_kind::kPants);
  EXPECT_EQ(rt().count<ItemParent>(), 1);
}

// A launch item moved off its slot during the shot is put back on it when the shot settles.
TEST_F(Transform, SettlingPutsALaunchItemBackOnItsSlot) {
  ItemParent& item = put(1, item_kind::kPants);
  launch();
  item.WhatSlot = 3;
  item.x = im().ItemX[3];
  item.y = im().ItemY[3];
  settle();
  ASSERT_EQ(slot(1), &item);
  EXPECT_EQ(item.WhatSlot, 1);
  EXPECT_EQ(item.x, im().ItemX[1]);
  EXPECT_EQ(item.y, im().ItemY[1]);
}

// Kinds marked to hide put themselves out of sight on their next frame while recorded as
// the item behind a stand-in; other kinds are left to the transformation to hide.
TEST_F(Transform, OnlyHidingKindsSleepWhileRecordedBehindAStandIn) {
  struct Case {
    int kind;
    bool hides;
  };
  for (const Case c : {Case{item_kind::kSquid, true}, Case{item_kind::kMollusk, true},
                       Case{item_kind::kSquidUp, true}, Case{item_kind::kPants, false}}) {
    SCOPED_TRACE(c.kind);
    ItemParent& item = put(2, c.kind);
    im().TempMutate[2] = item.id();
    h->step();
    EXPECT_EQ(item.active(), !c.hides);
    im().TempMutate[2] = kNone;
    rt().activate(&item);
    item.destroy();
    h->step();
  }
}

TEST_F(Transform, EvilItemsCannotBeTransformed) {
  ItemParent& evil = put(3, item_kind::kBottledTears);
  for (int mode : {0, 1}) {
    EXPECT_EQ(MutateItem(evil, mode, 2), nullptr);
    EXPECT_EQ(slot(3), &evil);
  }
  EXPECT_EQ(rt().count<ItemParent>(), 1);
}

TEST_F(Transform, AStandInForTheFirstPopCatchesUpWhenThePopHasHappened) {
  struct Case {
    double firstPeg;
    std::size_t tokens;
  };
  for (const Case& c : {Case{-1, 0}, Case{4, 1}}) {
    ItemParent& original = put(2, item_kind::kPants);
    launch();
    lvl()->Initial_FirstPegNum = c.firstPeg;
    ItemParent* standIn = MutateItem(original, 1, 65);  // listens to the first pop
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(standIn->ItemQueue.size(), c.tokens) << "first peg " << c.firstPeg;
    settle();
    slot(2)->destroy();
    h->step();
  }
}

TEST_F(Transform, AReplacementInAShotGetsAChargeBarOnlyWhereNoneRuns) {
  ItemParent& a = put(1, item_kind::kPants);
  ItemParent& b = put(2, item_kind::kPants);
  launch();
  // Slot 2 still shows its old item's bar; slot 1 shows none.
  ItemChargeBar::make(b, im().ItemX[2], im().ItemY[2], 60);
  MutateItem(a, 0, 3);  // the flame thrower charges every second
  MutateItem(b, 0, 3);
  int bars1 = 0, bars2 = 0;
  for (Entity* e : rt().all(ItemChargeBar::classInfo())) {
    if (e->x == im().ItemX[1]) ++bars1;
    if (e->x == im().ItemX[2]) ++bars2;
  }
  EXPECT_EQ(bars1, 1);
  EXPECT_EQ(bars2, 1);
  GameMode = 0;
  MutateItem(*slot(1), 0, 3);
  EXPECT_EQ(rt().count<ItemChargeBar>(), 2) << "no bar while no ball is in play";
}

TEST_F(Transform, UpgradeAndForcedPlacement) {
  ItemParent& base = put(1, item_kind::kCactus);
  ItemParent* up = UpgradeItem(base);
  ASSERT_NE(up, nullptr);
  EXPECT_EQ(up->MyItemID, im().ItemPair[2]);
  EXPECT_EQ(up->MyDesc, im().ItemDesc[static_cast<std::size_t>(im().ItemPair[2])]);
  h->step();
  // Forcing an evil item onto a held one blows the held one up with the item explosion.
  const double oldX = up->x, oldY = up->y, oldDepth = up->depth();
  h->world().audio().clearRecords();
  ItemParent* evil = CreateEvilitem(173, 1);
  ASSERT_NE(evil, nullptr);
  const std::vector<Entity*> blasts = rt().all(ItemExplodeFX::classInfo());
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_EQ(blasts[0]->x, oldX);
  EXPECT_EQ(blasts[0]->y, oldY - 8);
  EXPECT_EQ(blasts[0]->depth(), oldDepth - 1);
  std::vector<double> pitches;
  for (const AudioRecord& r : h->world().audio().records())
    if (r.kind == AudioRecord::Kind::Play && r.sound == "snd_PegDelete") {
      EXPECT_EQ(r.gain, 0.8);
      pitches.push_back(r.pitch);
    }
  ASSERT_EQ(pitches.size(), 1u);
  EXPECT_TRUE(pitches[0] == 0.7 || pitches[0] == 0.8 || pitches[0] == 0.9) << pitches[0];
  h->step();
  EXPECT_EQ(slot(1), evil);
  EXPECT_EQ(rt().count<ItemParent>(), 1);
  EXPECT_FALSE(evil->ItemTemporary);
  // On an empty slot it simply places the item.
  ASSERT_NE(CreateEvilitem(174, 4), nullptr);
  EXPECT_EQ(im().Item[4], 174);
}

// Giving a slot a kind (the console, the market) takes only real items: a food, a cafe box
// (eaten, never fired), a placeholder row or a kind outside the catalogue leaves the slot's
// item where it is.
TEST_F(Transform, GivingASlotTakesOnlyItems) {
  struct Case {
    int kind;
    bool given;
  };
  const int size = static_cast<int>(im().ItemID.size());
  for (const Case c : {Case{item_kind::kCactus, true}, Case{item_kind::kStrawberry, false},
                       Case{item_kind::kMysteryBoxComnKQ, false}, Case{item_kind::kMysteryBoxUltraRareKQ, false},
                       Case{69, false},
                       Case{-1, false}, Case{size, false}}) {
    SCOPED_TRACE(c.kind);
    const Id held = put(4, item_kind::kPants).id();
    EXPECT_EQ(GiveItemToSlot(c.kind, 4), c.given);
    h->step();
    ASSERT_NE(slot(4), nullptr);
    EXPECT_EQ(slot(4)->MyItemID, c.given ? c.kind : item_kind::kPants);
    EXPECT_EQ(im().Item[4], c.given ? c.kind : item_kind::kPants);
    EXPECT_EQ(rt().count<ItemParent>(), 1);
    EXPECT_EQ(rt().exists(held), !c.given);
    slot(4)->destroy();
    im().ItemInst[4] = kNone;
    im().Item[4] = -1;
    h->step();
  }
}

}  // namespace
}  // namespace glorp
