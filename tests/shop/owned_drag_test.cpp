// Moving, swapping and merging owned items by dragging them between shots.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "board/ball.h"
#include "items/upgrade_preview.h"
#include "shop/offer_drag.h"
#include "shop/owned_fixture.h"

namespace glorp {
namespace {

using test::kSlotY;
using test::OwnedBoard;
using test::slotX;

// Item kinds as PlaceItem takes them. Two of kind 0 merge into kind 68, kind 6 carries a backing
// plate, and kind 172 can be neither dragged nor pushed out of its slot.
constexpr int kPants = 0, kCactus = 2, kCorrupted = 6, kPantsUp = 68, kEvil = 172;

TEST_F(OwnedBoard, AnItemMovesToAnEmptySlotOrSwapsWithTheItemThereAndEachChangeSaves) {
  ItemParent& pants = put(2, kPants);
  dragTo(pants, slotX(4), kSlotY);
  expectInSlot(pants, 4);
  expectEmpty(2);
  // The list holds one flag per autosave, so this checks both that the move saved exactly once and
  // that the flag was false.
  EXPECT_EQ(saves, std::vector<bool>{false});
  expectDragGone();

  ItemParent& cactus = put(2, kCactus);
  saves.clear();
  // Released 20 right of and 30 above the slot's centre: the item need not be dropped exactly, and
  // expectInSlot then wants it snapped to the centre.
  dragTo(cactus, slotX(4) + 20, kSlotY - 30);
  expectInSlot(cactus, 4);
  expectInSlot(pants, 2);
  EXPECT_EQ(saves, std::vector<bool>{false});
  EXPECT_EQ(events("UpgradeItem"), 0);  // moving raises nothing
  expectDragGone();
}

TEST_F(OwnedBoard, AReleaseOffTheBandOrOnItsOwnSlotReturnsTheItemAndSavesNothing) {
  ItemParent& pants = put(2, kPants);
  put(3, kCactus);
  struct Drop {
    const char* why;
    double x, y;
  };
  // With four slots open, slot 4 is centred at x 948 and the band ends 48 further on at 996, so
  // 1000 misses it by 4. The heights 92 and 187 lie 48 above and 47 below the slots' centre line
  // at 140.
  const Drop drops[] = {
      {"on the board", slotX(3), 400},
      {"just above the band", slotX(3), 92},
      {"just below the band", slotX(3), 187},
      {"left of slot 1, short of the sell button", 566, kSlotY},
      {"right of the last open slot", 1000, kSlotY},
      {"on its own slot", slotX(2) + 30, kSlotY + 20},
  };
  for (const Drop& d : drops) {
    SCOPED_TRACE(d.why);
    saves.clear();
    dragTo(pants, d.x, d.y);
    expectInSlot(pants, 2);
    // The first three drops are at slot 3's x, so the cactus there would have been swapped away
    // had the release counted.
    EXPECT_EQ(kindIn(3), kCactus);
    EXPECT_TRUE(saves.empty());
    expectDragGone();
  }
}

TEST_F(OwnedBoard, TheCarriedItemShowsWhereItWouldLand) {
  ItemParent& pants = put(2, kPants);
  h->mouseOn(pants);
  h->step();
  h->press();
  h->step();
  EXPECT_EQ(h->played("snd_ItemDrag"), 0);
  h->step();
  EXPECT_EQ(h->played("snd_ItemDrag"), 1);  // picked up, a frame later
  h->mouse(slotX(3), 400);
  h->step();
  ASSERT_NE(drag(), nullptr);
  EXPECT_EQ(drag()->StoreSelI, pants.id());
  EXPECT_EQ(drag()->OldSlot, 2);
  EXPECT_EQ(h->count("TempSlot"), 4);  // slots 1 to 4
  EXPECT_FALSE(drag()->InRange);
  // Off the band the target falls back to the item's own slot, although slot 3 is nearest in x.
  // That is why letting go here sends the item home.
  EXPECT_EQ(drag()->ProxSlot, 2);
  EXPECT_EQ(pants.alpha, 0.5);
  // The highlight stands on the item's own slot, unseen.
  ASSERT_EQ(h->count("SlotSel"), 1);
  EXPECT_FALSE(h->first("SlotSel")->visible);

  h->mouse(slotX(3) + 10, kSlotY);
  h->step();
  EXPECT_TRUE(drag()->InRange);
  EXPECT_EQ(drag()->ProxSlot, 3);
  EXPECT_EQ(pants.alpha, 1);
  Entity* sel = h->first("SlotSel");
  ASSERT_NE(sel, nullptr);
  EXPECT_TRUE(sel->visible);
  EXPECT_EQ(sel->x, slotX(3));
  EXPECT_EQ(sel->y, kSlotY);
  EXPECT_LT(sel->depth(), pants.depth() + 2);  // under the cursor, with the item
  EXPECT_EQ(h->drawsNamed("spr_SlotSel").size(), 1U);
  h->release();
  h->step();
  h->step();
  EXPECT_EQ(h->played("snd_ItemDrag"), 1);  // set down
  expectInSlot(pants, 3);
}

// A closing venue takes the drag away under a press still held: the item goes home and the
// pointer no longer carries it, nor starts a new drag with it.
TEST_F(OwnedBoard, ADragTakenAwayMidwayLetsGoOfTheItem) {
  ItemParent& pants = put(2, kPants);
  pickUpAndCarry(pants, slotX(3), 400);
  ASSERT_NE(drag(), nullptr);
  ASSERT_EQ(SelectI, pants.id());
  drag()->destroy();
  EXPECT_EQ(SelectI, kNone);
  h->mouse(slotX(4), 450);
  h->step(3);
  expectInSlot(pants, 2);
  expectDragGone();
  h->release();
  h->step(2);
  expectInSlot(pants, 2);
  EXPECT_TRUE(saves.empty());
}

TEST_F(OwnedBoard, ACorruptedItemsPlateRidesAlongPulsingAndSettlesUnderItInItsNewSlot) {
  ItemParent& snake = put(2, kCorrupted);
  Entity* plate = rt().find(snake.MyItemBacker);
  ASSERT_NE(plate, nullptr);
  pickUpAndCarry(snake, slotX(3), 300);
  h->step(20);
  ASSERT_NE(drag(), nullptr);
  EXPECT_EQ(plate->x, snake.x);
  EXPECT_EQ(plate->y, snake.y);
  EXPECT_EQ(plate->imageIndex, 2);
  // The pulse runs between 0 and 1 over 100 counts of DndTime: alpha is 0.5 at 0, 1 at 25 and 0 at
  // 75.
  EXPECT_NEAR(plate->alpha, (1 + std::sin(2 * 3.14159265358979 * drag()->DndTime / 100)) / 2, 1e-9);
  EXPECT_GT(plate->depth(), snake.depth());  // just behind its item
  h->mouse(slotX(3), kSlotY);
  h->step();
  letGo();
  expectInSlot(snake, 3);
  EXPECT_EQ(plate->x, slotX(3));
  EXPECT_EQ(plate->y, kSlotY);
  EXPECT_EQ(plate->imageIndex, 1);
  EXPECT_EQ(plate->alpha, 1);
  EXPECT_EQ(plate->depth(), snake.depth() + 1);
}

TEST_F(OwnedBoard, TheBandOfOpenSlotsGrowsWithEachExtraSlotBought) {
  for (int level = 0; level <= 3; ++level) {
    SCOPED_TRACE("extra slots " + std::to_string(level));
    // Both fields are set by hand and must agree: the band's edge is worked out from the level,
    // while ValidSlots holds the number of open slots.
    lvl()->FactoryLevel = level;
    lvl()->ValidSlots = 4 + level;
    const int last = 4 + level;
    const double edge = DndMGMT::bandRight(level);
    // At level 0 this is 948 + 48 = 996; at level 3 the last slot is 7, centred at 1275, and the
    // edge is 1323.
    EXPECT_EQ(edge, slotX(last) + 48);

    // Past the last open slot the item goes home.
    clearSlots();
    ItemParent& item = put(1, kPants);
    // Once every slot is open there is no further slot to aim at, so the misses are tried only
    // below that.
    if (last < kItemSlots) {
      saves.clear();
      dragTo(item, slotX(last + 1), kSlotY);
      expectInSlot(item, 1);
      EXPECT_TRUE(saves.empty());
      dragTo(item, edge + 2, kSlotY);
      expectInSlot(item, 1);
    }
    // The band's right edge itself still counts and lands in the last open slot.
    dragTo(item, edge, kSlotY);
    expectInSlot(item, last);
    expectEmpty(1);
  }
}

TEST_F(OwnedBoard, ReleasedHalfwayBetweenTwoSlotsTheItemTakesTheLowerOne) {
  // Slot 2 is centred at 730 and slot 3 at 839, so this is 784.5, which is 54.5 from each.
  const double halfway23 = (slotX(2) + slotX(3)) / 2;
  ItemParent& item = put(1, kPants);
  dragTo(item, halfway23, kSlotY);
  expectInSlot(item, 2);
  // From the upper of the two, the lower one is still the target.
  ItemParent& cactus = put(3, kCactus);
  dragTo(cactus, halfway23, kSlotY);
  expectInSlot(cactus, 2);
  expectInSlot(item, 3);
}

TEST_F(OwnedBoard, TwoEqualBaseItemsMergeIntoTheTargetSlot) {
  ItemParent& dragged = put(1, kPants);
  ItemParent& owned = put(3, kPants);
  // The ids are kept because the merge destroys both items, after which the references must not be
  // used.
  const Id draggedId = dragged.id(), ownedId = owned.id();
  // Carried to the empty slot 2 first, so the merge box can be looked at before anything touches
  // it.
  pickUpAndCarry(dragged, slotX(2), kSlotY);
  // One box, on the other copy only, with its arrow below.
  ASSERT_EQ(h->count("MergeBox"), 1);
  EXPECT_EQ(h->first("MergeBox")->x, slotX(3));
  EXPECT_EQ(h->first("MergeBox")->y, kSlotY);
  EXPECT_LT(h->first("MergeBox")->depth(), owned.depth());
  ASSERT_EQ(h->count("MergeArrow"), 1);
  EXPECT_EQ(h->first("MergeArrow")->y, kSlotY + 110);

  h->mouse(slotX(3), kSlotY);  // exactly on the box's centre
  h->step();
  EXPECT_TRUE(drag()->HitMerge);
  EXPECT_EQ(drag()->HitMergeBoxId, h->first("MergeBox")->id());
  // Over a merge box the slot highlight goes away: the release will merge, not move or swap.
  EXPECT_EQ(h->count("SlotSel"), 0);
  ASSERT_EQ(h->count("UpgrDescPrev"), 1);
  EXPECT_EQ(static_cast<UpgrDescPrev*>(h->first("UpgrDescPrev"))->ParentMergeBox, drag()->HitMergeBoxId);
  EXPECT_EQ(h->first("MergeBox")->blend, rgb(255, 255, 0));

  h->release();
  h->step();
  h->step();
  EXPECT_GE(h->played("snd_ItemMerge"), 1);
  EXPECT_EQ(rt().find(draggedId), nullptr);
  EXPECT_EQ(rt().find(ownedId), nullptr);  // replaced by its upgraded form
  ItemParent* up = in(3);
  ASSERT_NE(up, nullptr);
  EXPECT_EQ(up->MyItemID, kPantsUp);
  EXPECT_EQ(up->ItemLevel, 1);
  EXPECT_EQ(kindIn(3), kPantsUp);
  expectEmpty(1);
  // Two items go and one is made, yet the merge counts as one upgrade and one autosave.
  EXPECT_EQ(events("UpgradeItem"), 1);
  EXPECT_EQ(saves, std::vector<bool>{false});
  expectDragGone();
  EXPECT_EQ(h->count("MergeBox"), 0);
  EXPECT_EQ(h->count("UpgrDescPrev"), 0);
}

// The pointer stays in front of all a drag shows: the carried item riding on it, the merge
// box and the upgrade preview beside it.
TEST_F(OwnedBoard, ThePointerIsDrawnOverTheCarriedItemAndTheUpgradePreview) {
  ItemParent& dragged = put(1, kPants);
  put(3, kPants);
  pickUpAndCarry(dragged, slotX(3), kSlotY);
  ASSERT_EQ(h->count("UpgrDescPrev"), 1);
  const Entity& cursor = *h->first("Cursor");
  const Entity& box = *h->first("MergeBox");
  const std::vector<DrawRecord>& d = h->draws();
  auto last = [&](const std::function<bool(const DrawRecord&)>& is) {
    long at = -1;
    for (std::size_t i = 0; i < d.size(); ++i)
      if (is(d[i])) at = static_cast<long>(i);
    return at;
  };
  const long pointer = last([&](const DrawRecord& r) { return r.gui && r.sprite == cursor.sprite; });
  ASSERT_GE(pointer, 0) << "the pointer is drawn";
  const std::pair<const char*, long> under[] = {
      {"the carried item", last([&](const DrawRecord& r) { return !r.gui && r.sprite == dragged.sprite; })},
      {"the merge box", last([&](const DrawRecord& r) { return r.sprite == box.sprite; })},
      {"the upgrade preview", last([](const DrawRecord& r) { return r.gui && r.name == "DescBox3_Flash"; })},
  };
  for (const auto& [what, at] : under) {
    SCOPED_TRACE(what);
    EXPECT_GE(at, 0) << "drawn";
    EXPECT_GT(pointer, at);
  }
}

// The preview wears the badges of the form the merge makes: its rarity, then the upgrade.
TEST_F(OwnedBoard, TheUpgradePreviewWearsTheUpgradedFormsRarity) {
  constexpr int kRare = 26, kUltraRare = 59;
  struct Row {
    int kind;
    std::vector<std::string> badges;
  };
  const Row rows[] = {
      {kPants, {"Sub_Item", "Sub_Upgr"}},
      {kRare, {"Sub_Item", "Sub_RareItem", "Sub_Upgr"}},
      {kUltraRare, {"Sub_Item", "Sub_UltraRareItem", "Sub_Upgr"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.kind);
    for (int s : {1, 3})
      if (Entity* old = rt().find(im().ItemInst[static_cast<std::size_t>(s)])) old->destroy();
    h->step();
    ItemParent& dragged = put(1, row.kind);
    put(3, row.kind);
    pickUpAndCarry(dragged, slotX(3), kSlotY);
    ASSERT_EQ(h->count("UpgrDescPrev"), 1);
    std::vector<std::string> badges;
    for (const DrawRecord& r : h->draws())
      if (r.gui && r.name.rfind("Sub_", 0) == 0) badges.push_back(r.name);
    EXPECT_EQ(badges, row.badges);
    letGo();
  }
}

TEST_F(OwnedBoard, AnotherMergeBoxReplacesThePreviewAndLeavingThemTakesItAway) {
  ItemParent& dragged = put(1, kPants);
  ItemParent& owned3 = put(3, kPants);
  ItemParent& owned4 = put(4, kPants);
  // Gives null unless exactly one preview exists, so the checks for non-null below also rule out
  // two at once.
  auto previewOf = [this]() -> UpgrDescPrev* {
    return h->count("UpgrDescPrev") == 1 ? static_cast<UpgrDescPrev*>(h->first("UpgrDescPrev")) : nullptr;
  };
  pickUpAndCarry(dragged, slotX(3), kSlotY);
  ASSERT_EQ(h->count("MergeBox"), 2);
  ASSERT_NE(previewOf(), nullptr);
  const Id first = previewOf()->id(), box3 = drag()->HitMergeBoxId;
  EXPECT_EQ(previewOf()->ParentMergeBox, box3);

  h->mouse(slotX(4), kSlotY);
  h->step();
  ASSERT_NE(previewOf(), nullptr);
  // A different id means the preview was made anew for the second box, not pointed at it.
  EXPECT_NE(previewOf()->id(), first);
  EXPECT_NE(drag()->HitMergeBoxId, box3);
  EXPECT_EQ(previewOf()->ParentMergeBox, drag()->HitMergeBoxId);

  h->mouse(slotX(2), kSlotY);
  h->step();
  EXPECT_FALSE(drag()->HitMerge);
  EXPECT_EQ(drag()->HitMergeBoxId, kNone);
  EXPECT_EQ(h->count("UpgrDescPrev"), 0);
  // Having passed over two boxes leaves nothing behind: the release in empty slot 2 is a plain
  // move.
  letGo();
  expectInSlot(dragged, 2);
  expectInSlot(owned3, 3);
  expectInSlot(owned4, 4);
  EXPECT_EQ(events("UpgradeItem"), 0);
}

TEST_F(OwnedBoard, TwoUpgradedCopiesGetNoMergeBoxAndOnlySwap) {
  ItemParent& a = put(1, kPantsUp);
  ItemParent& b = put(3, kPantsUp);
  pickUpAndCarry(a, slotX(3), kSlotY);
  h->step(3);
  EXPECT_EQ(h->count("MergeBox"), 0);
  letGo();
  // Both items are the same kind, so only the comparison of instances in expectInSlot tells a swap
  // from no change.
  expectInSlot(a, 3);
  expectInSlot(b, 1);
  EXPECT_EQ(a.MyItemID, kPantsUp);
  EXPECT_EQ(events("UpgradeItem"), 0);
}

TEST_F(OwnedBoard, AnEvilItemIsNeitherPickedUpNorDisplaced) {
  ItemParent& evil = put(3, kEvil);
  ItemParent& pants = put(2, kPants);
  pickUpAndCarry(evil, slotX(1), kSlotY);
  EXPECT_EQ(SelectI, kNone);
  EXPECT_EQ(drag(), nullptr);
  letGo();
  expectInSlot(evil, 3);

  // No target on the evil item's slot: from its centre the nearest targets are slots 2
  // and 4, and the lower one is the carried item's own.
  pickUpAndCarry(pants, slotX(3), kSlotY);
  // Slots 1, 2 and 4 of the four open ones; the evil item's slot gets none.
  EXPECT_EQ(h->count("TempSlot"), 3);
  EXPECT_EQ(drag()->ProxSlot, 2);
  letGo();
  expectInSlot(pants, 2);
  expectInSlot(evil, 3);
  EXPECT_TRUE(saves.empty());

  // At x 849 slot 4 is 99 away and slot 2 is 119, so the item passes over the evil one and lands
  // in slot 4.
  dragTo(pants, slotX(3) + 10, kSlotY);
  expectInSlot(pants, 4);
  expectInSlot(evil, 3);
  expectEmpty(2);
}

// The item carried across what the board's presses work, held there past any hold, works
// none of them: let go on the board or back on its slot, no ball flies, the board is not
// jumbled and the game does not pause.
TEST_F(OwnedBoard, AnItemCarriedAcrossTheBoardsTargetsWorksNoneOfThem) {
  ItemParent& pants = put(2, kPants);
  Entity* jumble = h->first("JumbleBtn");
  Entity* pause = h->first("PauseBtn");
  ASSERT_NE(jumble, nullptr);
  ASSERT_NE(pause, nullptr);
  const double jumbleSpent = h->field(*jumble, "JumbleCharge");
  struct Across {
    const char* what;
    double x, y;
    bool letGoThere;
  };
  const Across cases[] = {
      {"the play area, let go there", 960, 700, true},
      {"the play area, let go home", 960, 700, false},
      {"the jumble button", jumble->x, jumble->y, false},
      {"the pause button", pause->x, pause->y, false},
  };
  for (const Across& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(test::readyToShoot());
    pickUpAndCarry(pants, c.x, c.y);
    ASSERT_NE(drag(), nullptr) << "the item is carried";
    h->step(40);
    if (!c.letGoThere) {
      h->mouse(slotX(2) + 4, kSlotY - 3);
      h->step(3);
    }
    letGo();
    h->step(20);
    expectInSlot(pants, 2);
    EXPECT_EQ(GameMode, 0);
    EXPECT_EQ(h->count("ParGlorp"), 0) << "no ball was launched";
    EXPECT_EQ(h->field(*jumble, "JumbleCharge"), jumbleSpent);
    EXPECT_EQ(PauseGame, 0);
    EXPECT_EQ(lvl()->PauseMenu, 0);
  }
}

TEST_F(OwnedBoard, NoDragStartsWhileTheBoardFallsInASaveIsPendingOrABallIsInPlay) {
  ItemParent& pants = put(2, kPants);
  struct Block {
    const char* why;
    const ClassInfo* cls;
  };
  const Block blocks[] = {{"a peg falling in", &FakeSPeg_Restock::classInfo()},
                          {"an autosave pending", &AutoSaver::classInfo()}};
  for (const Block& b : blocks) {
    SCOPED_TRACE(b.why);
    // Placed far off the board, since its mere existence is what must hold the drag back.
    Entity* blocker = h->world().create(*b.cls, -500, -500, "GAME");
    blocker->cancelAllTimers();  // it stays until we take it away
    pickUpAndCarry(pants, slotX(4), kSlotY);
    EXPECT_EQ(SelectI, kNone);
    EXPECT_EQ(drag(), nullptr);
    letGo();
    blocker->destroy();
    expectInSlot(pants, 2);
  }
  EXPECT_TRUE(saves.empty());

  h->aimAndLaunch(960, 800);
  ASSERT_EQ(GameMode, 1);
  pickUpAndCarry(pants, slotX(4), kSlotY);
  EXPECT_EQ(SelectI, kNone);
  EXPECT_EQ(drag(), nullptr);
  letGo();
  expectInSlot(pants, 2);

  // A drag in progress ends as soon as a ball is in play; off the band the item goes home.
  ASSERT_TRUE(h->stepUntil([] { return GameMode == 0 && test::readyToShoot(); }, 3000));
  pickUpAndCarry(pants, slotX(4), 400);
  ASSERT_NE(drag(), nullptr);
  // Set by hand while the button is still down, so the drag has to end without a release.
  GameMode = 1;
  h->step(2);
  EXPECT_EQ(SelectI, kNone);
  EXPECT_EQ(drag(), nullptr);
  // Back to 0 before the button comes up, so it is not the mode that keeps this late release from
  // moving the item.
  GameMode = 0;
  letGo();
  expectInSlot(pants, 2);
}

}  // namespace
}  // namespace glorp
