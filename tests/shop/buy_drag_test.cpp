// Buying an offer by dragging it: into a free slot, onto an owned copy, refused, or let go
// anywhere else; with the pointer, as a player does.
#include <gtest/gtest.h>

#include <cmath>

#include "core/debug.h"
#include "fx/flash_fx.h"
#include "items/item_cues.h"
#include "items/upgrade_preview.h"
#include "presentation/host.h"
#include "shop/buy_fixture.h"
#include "shop/shop_buttons.h"
#include "shop/shop_err.h"

namespace glorp::test {
namespace {

// Gives the first matching play record, or null if the sound was not played. Callers check the
// result and read its pitch or priority before stepping on.
const AudioRecord* playedNamed(const Harness& h, std::string_view name) {
  for (const AudioRecord& r : h.sounds())
    if (r.kind == AudioRecord::Kind::Play && r.sound == name) return &r;
  return nullptr;
}

TEST_F(BuyBoard, AnOfferDroppedOnAFreeSlotIsBoughtIntoIt) {
  const int kind = baseKind();
  ASSERT_GE(kind, 0);
  // The owned item must be of another kind than the offer, otherwise the drag would propose a
  // merge. Level 1, type 0 and no augment keep it an ordinary item.
  const int other = kindWhere([&](const ItemMGMT& m, std::size_t k) {
    return static_cast<int>(k) != kind && m.ItemLevel[k] == 1 && m.ItemType[k] == 0 && m.ItemAugment[k] == "none";
  });
  ItemParent* held = own(other, 1);  // something already owned, dimmed during the drag
  ASSERT_NE(held, nullptr);
  Money = 9;
  ItemOfferCell& cell = offer(kind, 5);
  const Id cellId = cell.id();
  IOCDnd* drag = pickUp(cell);
  ASSERT_NE(drag, nullptr);
  EXPECT_EQ(drag->IOCId, kind);
  EXPECT_EQ(drag->HeldPrice, 5);
  EXPECT_EQ(drag->FromIOC, cellId);
  EXPECT_EQ(im().ChosenItem, kind);
  // This is the number of the offer's cell, not of an inventory slot: slot 1 of the inventory is
  // taken here, and an offer from cell 5 gives 5.
  EXPECT_EQ(im().ChosenSlot, 1);
  EXPECT_DOUBLE_EQ(held->alpha, 0.4);
  // The options on slots 2, 3, 4 (slot 1 is taken, 5-7 are not bought) show two frames on.
  EXPECT_EQ(h->count("ItemSlotOption"), 3);
  h->step();
  EXPECT_NE(playedNamed(*h, "snd_ItemDrag"), nullptr) << "the pick-up sound, a frame after the drag began";
  h->step();
  for (Entity* o : h->all("ItemSlotOption")) {
    EXPECT_TRUE(o->visible);
    EXPECT_EQ(o->blend, rgb(0, 255, 0));
  }
  ASSERT_EQ(h->count("SlotArrow"), 3);
  for (Entity* a : h->all("SlotArrow")) {
    EXPECT_EQ(a->y, 250);
    EXPECT_EQ(a->depth(), 201);
  }
  // Held, the offer and its hidden cell follow the pointer.
  dragTo(1000, 500);
  // The hidden cell moves along with the drag, which is why a cancelled drag has to put it back at
  // its home position.
  EXPECT_EQ(drag->x, 1000);
  EXPECT_EQ(cell.x, 1000);
  EXPECT_FALSE(cell.visible);
  h->mouse(im().ItemX[3], im().ItemY[3]);
  h->step();
  // Coming onto a target plays the hover sound once, and only the option on slot 3 turns yellow
  // while the others stay green.
  EXPECT_EQ(h->played("snd_BtnHover"), 1);
  for (Entity* o : h->all("ItemSlotOption"))
    EXPECT_EQ(o->blend, h->field(*o, "ITSLOPNum") == 3 ? rgb(255, 255, 0) : rgb(0, 255, 0));
  h->step(2);
  // The counters are emptied just before the release, so what they hold afterwards was caused by
  // the drop and not by the pick-up.
  autosaves = 0;
  raised.clear();
  const double picked = lvl()->ItemsPicked;
  letGo();

  EXPECT_FALSE(rt().exists<IOCDnd>());
  EXPECT_FALSE(rt().exists(cellId)) << "the bought offer's cell goes";
  EXPECT_EQ(Money, 4);
  // The instance in ItemInst, its own WhatSlot and the kind in Item must all agree on slot 3;
  // later code may look the item up through any of them.
  auto* bought = rt().find<ItemParent>(im().ItemInst[3]);
  ASSERT_NE(bought, nullptr);
  EXPECT_EQ(bought->MyItemID, kind);
  EXPECT_EQ(&bought->cls(), tableClass(im().ItemObj[static_cast<std::size_t>(kind)]));
  EXPECT_EQ(bought->layer(), "LevelEnt1");
  EXPECT_EQ(bought->WhatSlot, 3);
  EXPECT_EQ(im().Item[3], kind);
  EXPECT_EQ(bought->MyDesc, im().ItemDesc[static_cast<std::size_t>(kind)]);
  EXPECT_NE(playedNamed(*h, "snd_Money"), nullptr);
  const AudioRecord* down = playedNamed(*h, "snd_ItemDrag");
  ASSERT_NE(down, nullptr);
  EXPECT_DOUBLE_EQ(down->pitch, 0.7);
  EXPECT_EQ(timesRaised("PurchaseItem"), 1);
  EXPECT_EQ(lvl()->ItemsPicked, picked + 1);
  EXPECT_EQ(im().RecentBoughtItem, kind);
  EXPECT_EQ(im().RecentBoughtItemName, im().ItemID[static_cast<std::size_t>(kind)]);
  EXPECT_EQ(im().ChosenItem, -1);
  EXPECT_EQ(im().ChosenSlot, -1);
  EXPECT_EQ(autosaves, 1);
  // The options go with the release itself, while the arrows stay a few frames longer to fade.
  EXPECT_EQ(h->count("ItemSlotOption"), 0);
  EXPECT_DOUBLE_EQ(held->alpha, 1);
  // The arrows fade out over five frames.
  h->step(2);
  // Two frames on, the arrows must still exist but be partly faded; the guard also keeps the next
  // line from reading an arrow that is gone.
  ASSERT_GT(h->count("SlotArrow"), 0);
  EXPECT_LT(h->first("SlotArrow")->alpha, 1);
  h->step(5);
  EXPECT_EQ(h->count("SlotArrow"), 0);
}

// Each case: money, price, god mode, whether the slots are full of items (seven out), and
// where the drop lands; and whether the target slot was filled after the pick-up.
TEST_F(BuyBoard, TheDropChecksMoneyThenRoomThenPays) {
  struct Case {
    const char* what;
    double money, price;
    bool godMode, sevenOut;
    bool bought, refused;
    double moneyAfter;
    bool filledSincePickUp = false;
  } cases[] = {
      {"enough", 9, 5, false, false, true, false, 4},
      {"exactly the money left", 5, 5, false, false, true, false, 0},
      {"one short", 4, 5, false, false, false, true, 4},
      {"free with no money", 0, 0, false, false, true, false, 0},
      {"a price below nothing is free, not a payout", 2, -3, false, false, true, false, 2},
      {"god mode pays nothing", 9, 5, true, false, true, false, 9},
      {"god mode still needs the money", 4, 5, true, false, false, true, 4},
      {"no room: nothing on this release", 9, 5, false, true, false, false, 9},
      {"too little is refused before the room counts", 4, 5, false, true, false, true, 4},
      {"a slot filled since the pick-up keeps its item", 9, 5, false, false, false, false, 9, true},
  };
  const int kind = baseKind();
  const int filler = baseKind("corrupted");
  ASSERT_GE(kind, 0);
  ASSERT_GE(filler, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    emptySlots();
    for (Entity* e : rt().all(ShopErr::classInfo())) e->destroy();
    for (Entity* e : rt().all(IOCDnd::classInfo())) e->destroy();
    for (Entity* e : rt().all(ItemOfferCell::classInfo())) e->destroy();
    h->step(8);  // the old targets go
    Debug* dbg = rt().first<Debug>();
    ASSERT_NE(dbg, nullptr);
    dbg->GodMode = c.godMode;
    lvl()->FactoryLevel = c.sevenOut ? 3 : 0;
    if (c.sevenOut) {
      // Six slots filled and one item out of the slots: seven items, slot 7 still free.
      for (int s = 1; s <= 6; ++s) own(filler, s);
      ASSERT_NE(rt().create(*tableClass(im().ItemObj[static_cast<std::size_t>(filler)]), 300, 900, "LevelEnt1"),
                nullptr);
    }
    const int target = c.sevenOut ? 7 : 1;
    Money = c.money;
    ItemOfferCell& cell = offer(kind, c.price);
    const Id cellId = cell.id();
    pickUp(cell);
    // The slot's option was made at the pick-up; the item arrives under it.
    const ItemParent* filled = c.filledSincePickUp ? own(filler, target) : nullptr;
    const Id filledId = filled ? filled->id() : kNone;
    dragToSlot(target);
    autosaves = 0;
    letGo();
    EXPECT_EQ(Money, c.moneyAfter);
    if (filled) {
      EXPECT_TRUE(rt().exists(filledId)) << "the item in the slot is not lost";
      EXPECT_EQ(im().Item[static_cast<std::size_t>(target)], filler);
      EXPECT_EQ(im().ItemInst[static_cast<std::size_t>(target)], filledId);
    }
    EXPECT_EQ(im().Item[static_cast<std::size_t>(target)] == kind, c.bought);
    EXPECT_EQ(rt().exists(cellId), !c.bought);
    EXPECT_EQ(autosaves, c.bought ? 1 : 0);
    const ShopErr* popup = rt().first<ShopErr>();
    EXPECT_EQ(popup != nullptr, c.refused);
    if (c.refused) {
      EXPECT_EQ(popup->OFMsg, 4);
      const AudioRecord* honk = playedNamed(*h, "snd_TooExpensive");
      ASSERT_NE(honk, nullptr);
      EXPECT_EQ(honk->priority, 2);
      ASSERT_NE(rt().first<Zaru>(), nullptr);
      EXPECT_EQ(rt().first<Zaru>()->ZaruEmoteName, "IdleSad");
      EXPECT_EQ(cell.x, 790) << "a refused offer goes home";
    }
    // Without room the drag waits where it was let go.
    EXPECT_EQ(rt().exists<IOCDnd>(), !c.bought && !c.refused);
    dbg->GodMode = 0;
  }
}

TEST_F(BuyBoard, AnOfferMergedOntoAnOwnedCopyUpgradesItInItsSlot) {
  const int kind = baseKind();
  ASSERT_GE(kind, 0);
  // ItemPair maps a kind to the one that two copies merge into, which is what slot 2 has to hold
  // afterwards.
  const int upgraded = static_cast<int>(im().ItemPair[static_cast<std::size_t>(kind)]);
  own(kind, 2);
  own(kind, 4);
  // Every recorded event notes the kind lying in this slot at the moment it was raised, which is
  // how the order of event and item change can be checked after the release.
  watchedSlot = 2;
  // Starting from 0, the first merge must set the flag and save it; the second merge then finds it
  // already set.
  game()->U_ShopTutShown = 0;
  Money = 20;
  ItemOfferCell& cell = offer(kind, 6);
  IOCDnd* drag = pickUp(cell);
  ASSERT_NE(drag, nullptr);
  // One merge box, on the lower slot holding the kind, and no option over an owned slot.
  ASSERT_EQ(h->count("MergeBox"), 1);
  Entity* box = h->first("MergeBox");
  EXPECT_EQ(box->x, im().ItemX[2]);
  EXPECT_EQ(h->count("MergeArrow"), 1);
  EXPECT_EQ(h->count("ItemSlotOption"), 2);  // the free open slots 1 and 3
  dragToSlot(2);
  EXPECT_TRUE(drag->HitMerge);
  // The drag remembers which box it is over. The preview is tied to the same box and shows the
  // merged kind, not the one being dragged.
  EXPECT_EQ(drag->HitMergeBoxId, box->id());
  EXPECT_EQ(box->blend, rgb(255, 255, 0));
  auto* preview = rt().first<UpgrDescPrev>();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->ParentMergeBox, box->id());
  EXPECT_EQ(preview->previewedKind(), upgraded);
  // Off the box the preview goes and the box is cyan again.
  dragTo(1000, 600);
  EXPECT_FALSE(drag->HitMerge);
  EXPECT_EQ(h->count("UpgrDescPrev"), 0);
  EXPECT_EQ(box->blend, rgb(0, 255, 255));
  dragToSlot(2);
  // Both logs are emptied here so the checks below see only what the release raised and saved.
  raised.clear();
  recordsSaved.clear();
  const double picked = lvl()->ItemsPicked;
  letGo();

  EXPECT_EQ(Money, 14);
  EXPECT_EQ(im().Item[2], upgraded);
  EXPECT_EQ(rt().find<ItemParent>(im().ItemInst[2])->MyItemID, upgraded);
  EXPECT_EQ(im().Item[4], kind) << "the other copy stays";
  const int up = indexOf("UpgradeItem"), bought = indexOf("PurchaseItem");
  ASSERT_GE(up, 0);
  ASSERT_GE(bought, 0);
  // The upgrade is announced while slot 2 still holds the old kind, the purchase once it holds the
  // new one. A listener to either event may depend on that order.
  EXPECT_LT(up, bought);
  EXPECT_EQ(raised[static_cast<std::size_t>(up)].kindInWatchedSlot, kind) << "raised before the item changes";
  EXPECT_EQ(raised[static_cast<std::size_t>(bought)].kindInWatchedSlot, upgraded);
  EXPECT_EQ(lvl()->ItemsPicked, picked + 1);
  EXPECT_EQ(game()->U_ShopTutShown, 1);
  EXPECT_EQ(std::count(recordsSaved.begin(), recordsSaved.end(), "Progression"), 1);
  EXPECT_NE(playedNamed(*h, "snd_ItemMerge"), nullptr);
  h->step(2);
  EXPECT_EQ(h->count("MergeBox"), 0);
  EXPECT_EQ(h->count("MergeArrow"), 0);

  // The next merge, now onto slot 4 (the lowest base copy), does not save the flag again.
  h->step(6);
  // Slot 2 now holds the upgraded kind and no longer matches the offer, which leaves the copy on
  // slot 4 as the one to merge with.
  watchedSlot = 4;
  recordsSaved.clear();
  ItemOfferCell& again = offer(kind, 6, 2, 933, 679);
  pickUp(again);
  ASSERT_EQ(h->count("MergeBox"), 1);
  EXPECT_EQ(h->first("MergeBox")->x, im().ItemX[4]);
  dragToSlot(4);
  letGo();
  EXPECT_EQ(im().Item[4], upgraded);
  // The second merge costs 6 again: 20 - 6 = 14, then 14 - 6 = 8.
  EXPECT_EQ(Money, 8);
  EXPECT_EQ(std::count(recordsSaved.begin(), recordsSaved.end(), "Progression"), 0);
}

// A closing venue takes the drag away while it points at a merge box: the upgrade preview goes
// with the drag there and then, not when the box notices a frame on.
TEST_F(BuyBoard, ADragTakenAwayTakesItsUpgradePreviewWithIt) {
  const int kind = baseKind();
  ASSERT_GE(kind, 0);
  own(kind, 2);
  IOCDnd* drag = pickUp(offer(kind, 5));
  ASSERT_NE(drag, nullptr);
  dragToSlot(2);
  ASSERT_EQ(h->count("UpgrDescPrev"), 1);
  drag->destroy();
  EXPECT_EQ(h->count("UpgrDescPrev"), 0);
  h->step();
  EXPECT_EQ(h->count("MergeBox"), 0);
  EXPECT_EQ(im().Item[2], kind) << "nothing merged";
}

TEST_F(BuyBoard, LetGoOffEveryTargetTheOfferGoesHomeWithItsPlateAndNothingIsPaid) {
  const int kind = baseKind("corrupted");
  ASSERT_GE(kind, 0);
  ItemParent* held = own(baseKind(), 1);
  Money = 9;
  ItemOfferCell& cell = offer(kind, 5);
  auto* plate = rt().find<ItemBacker>(cell.MyIOCBacker);
  ASSERT_NE(plate, nullptr) << "a corrupted offer stands on its plate";
  // If the offer came without a border one is attached by hand, so that hiding and restoring it is
  // tested whichever kind was picked.
  if (cell.RareBord == kNone) cell.RareBord = rt().create<RareBord>(cell.x, cell.y, "Buttons")->id();
  Entity* border = rt().find(cell.RareBord);
  ASSERT_NE(border, nullptr);
  auto* freeze = rt().create<FreezeItemBtn>(992, 553, "Buttons");
  IOCDnd* drag = pickUp(cell);
  ASSERT_NE(drag, nullptr);
  // The plate at home is hidden, and the drag carries a backer of its own with the same sprite, so
  // two separate entities have to be followed.
  EXPECT_FALSE(plate->visible);
  auto* carried = rt().find<ItemBacker>(drag->MyIOCDndBacker);
  ASSERT_NE(carried, nullptr);
  EXPECT_EQ(carried->sprite, plate->sprite);
  EXPECT_EQ(carried->imageIndex, 2);
  // The carried backer is destroyed with the drag, so only its id may be used after the release.
  const Id carriedId = carried->id();
  h->step();
  EXPECT_NE(playedNamed(*h, "snd_GlassDrag"), nullptr);
  dragTo(1100, 520, 25);
  EXPECT_EQ(carried->x, 1100);
  EXPECT_FALSE(border->visible);
  // The backer pulses over 100 frames of the held press.
  EXPECT_NEAR(carried->alpha, (1 + std::sin(2 * 3.14159265358979 * drag->IOCDndTime / 100)) / 2, 1e-9);
  // The curve starts at 0.5, reaches 1 at time 25 and falls to 0 at time 75. A value other than 1
  // shows that the pulse is running and that the backer is not simply opaque.
  EXPECT_NE(carried->alpha, 1);
  autosaves = 0;
  raised.clear();
  letGo();
  EXPECT_FALSE(rt().exists<IOCDnd>());
  EXPECT_EQ(Money, 9);
  EXPECT_EQ(autosaves, 0);
  // With no target under the pointer the release must leave no trace of a purchase: no coins
  // taken, no autosave and no event.
  EXPECT_EQ(timesRaised("PurchaseItem"), 0);
  EXPECT_EQ(cell.x, 790);
  EXPECT_EQ(cell.y, 679);
  EXPECT_TRUE(cell.visible);
  EXPECT_TRUE(border->visible);
  EXPECT_EQ(border->x, 790);
  EXPECT_TRUE(plate->visible);
  EXPECT_FALSE(rt().exists(carriedId));
  EXPECT_DOUBLE_EQ(held->alpha, 1);
  EXPECT_EQ(im().ChosenItem, -1);
  // The freeze button holds the hand-over.
  EXPECT_EQ(freeze->StoreFromIOC, cell.id());
  // A hand-over lapses within two frames, so it is checked straight after the release, before any
  // further step.
  EXPECT_EQ(freeze->AllowFreeze, 1);
  EXPECT_EQ(freeze->StoreFIOCX, 790);
  const AudioRecord* down = playedNamed(*h, "snd_GlassDrag");
  ASSERT_NE(down, nullptr);
  EXPECT_DOUBLE_EQ(down->pitch, 0.7);
}

// What every update of the release frame sees: the drag acts first, so a button checking the
// release in its own update already holds the hand-over.
class ReleaseProbe : public Entity {
  GLORP_ENTITY(ReleaseProbe, Entity)
 public:
  // Once set it stays set, because the hand-over and the release flag meet for a moment only and
  // the test looks later.
  bool sawHandOverWithRelease = false;
  void onStep() override {
    const auto* f = rt().first<FreezeItemBtn>();
    if (f && f->AllowFreeze == 1 && B_PressRelease == 1) sawHandOverWithRelease = true;
  }
  // The probe has no picture, so its drawing is overridden to do nothing.
  void onDraw() override {}
};
GLORP_REGISTER(ReleaseProbe)

TEST_F(BuyBoard, TheFreezeButtonSeesTheHandOverInTheFrameOfTheRelease) {
  auto* probe = rt().create<ReleaseProbe>(0, 0, "GAME");  // updates before the drag does
  rt().create<FreezeItemBtn>(992, 553, "Buttons");
  ItemOfferCell& cell = offer(baseKind(), 5);
  pickUp(cell);
  dragTo(992, 553);
  letGo();
  EXPECT_TRUE(probe->sawHandOverWithRelease);
}

TEST_F(BuyBoard, APickUpUnfreezesOnceAndASecondCallChangesNothing) {
  const int kind = baseKind();
  own(kind, 3);
  // One extra slot bought makes slot 5 a target and leaves 6 and 7 locked.
  lvl()->FactoryLevel = 1;
  ItemOfferCell& cell = offer(kind, 5, 5, 933, 821);
  // The flag and the stopped animation are set by hand as a freeze leaves them, without creating
  // any ice. The pick-up must undo both and save once for it.
  cell.OfferFrozen = 1;
  cell.imageSpeed = 0;
  autosaves = 0;
  IOCDnd* drag = pickUp(cell);
  ASSERT_NE(drag, nullptr);
  EXPECT_EQ(cell.OfferFrozen, 0);
  EXPECT_EQ(cell.imageSpeed, 1);
  EXPECT_EQ(autosaves, 1);
  EXPECT_EQ(im().ChosenSlot, 5);
  // Slots 1, 2, 4 and the one bought extra slot 5; never 6 or 7.
  std::vector<double> slots;
  for (Entity* o : h->all("ItemSlotOption")) slots.push_back(h->field(*o, "ITSLOPNum"));
  // Slot 3 is missing because it holds a copy of the offered kind and gets the merge box instead
  // of an option.
  EXPECT_EQ(slots, (std::vector<double>{1, 2, 4, 5}));
  h->step();
  // Picking up a cell that is already being dragged must not start a second drag, add targets or
  // save again; the existing drag has to be the same object as before.
  pickUpOfferCell(cell);
  EXPECT_EQ(rt().count<IOCDnd>(), 1);
  EXPECT_EQ(rt().first<IOCDnd>(), drag);
  EXPECT_EQ(h->count("ItemSlotOption"), 4);
  EXPECT_EQ(h->count("MergeBox"), 1);
  EXPECT_EQ(autosaves, 1);
}

TEST(DndSfx, EachKindHasItsSoundAndPuttingDownIsLower) {
  test::Harness h;
  struct Case {
    // Mode 1 is picking up and mode 0 putting down. The pitch drops by 0.3 between them, from 1.0
    // to 0.7, or from 1.2 to 0.9 for type 1.
    double type, mode;
    const char* augment;
    // The augment picks the sound for type 0. A corrupted item of type 1 still sounds like eating,
    // and an evil one of type 3 has the ordinary drag sound.
    const char* sound;
    double gain, pitch;
  } cases[] = {
      {0, 1, "none", "snd_ItemDrag", 1, 1.0},        {0, 0, "none", "snd_ItemDrag", 1, 0.7},
      {0, 1, "corrupted", "snd_GlassDrag", 1, 1.0},  {0, 0, "corrupted", "snd_GlassDrag", 1, 0.7},
      {0, 1, "evil", "snd_EvilDrag", 1, 1.0},        {0, 0, "evil", "snd_EvilDrag", 1, 0.7},
      {1, 1, "corrupted", "snd_Eating", 0.8, 1.2},   {1, 0, "none", "snd_Eating", 0.8, 0.9},
      {3, 1, "evil", "snd_ItemDrag", 1, 1.0},        {2, 0, "none", "snd_ItemDrag", 1, 0.7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + c.augment + " " + std::to_string(c.mode));
    const DndSfx s = dndSfxFor(c.type, c.mode, c.augment);
    // Stops the test here if no sound was chosen, since the definition looked up next is read
    // through a pointer.
    ASSERT_NE(s.sound, kNoSound);
    EXPECT_EQ(Audio::def(s.sound)->name, c.sound);
    EXPECT_DOUBLE_EQ(s.gain, c.gain);
    EXPECT_NEAR(s.pitch, c.pitch, 1e-9);
  }
  // A mode other than 0 or 1, such as 2 or -1, gives no sound instead of falling back to one of
  // the two.
  EXPECT_EQ(dndSfxFor(0, 2, "none").sound, kNoSound);
  EXPECT_EQ(dndSfxFor(1, -1, "none").sound, kNoSound);
}

}  // namespace
}  // namespace glorp::test
