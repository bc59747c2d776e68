// The real game on a bare board with every slot open and the cafe standing open around a
// meal: its manager, its mouth, its reroll button and plates of the test's choosing. A food
// is eaten as the mouth has it eaten: its entity off screen, given its one token, fires on
// the next frame. The fixture records the game events, autosave requests and sounds.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/coins.h"
#include "board/restock.h"
#include "cafe/cafe.h"
#include "cafe/cafe_mouth.h"
#include "cafe/food_effects.h"
#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "core/seams.h"
#include "items/game_events.h"
#include "items/item_art.h"
#include "items/item_cues.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "perks/perk_flight.h"
#include "perks/perk_mgmt.h"
#include "persistence/autosave.h"
#include "support/bare_board.h"
#include "support/harness.h"

namespace glorp::test {

inline constexpr double kMouthX = 954, kMouthY = 544;

struct CafeTable : ::testing::Test {
  std::unique_ptr<Harness> h;
  std::map<std::string, int> raised;  // game events raised through the seam
  int autosaves = 0;
  std::vector<AudioRecord> heard;  // sounds of the frame the food was eaten in

  void SetUp() override { boot(false); }

  void boot(bool offscreen) {
    ASSERT_TRUE(bootSettledBoard(h, HarnessOptions{.room = "", .seed = 7, .offscreen = offscreen}));
    seams::GameEv.install([this](GameEvent e) {
      raised[std::string(gameEventName(e))] += 1;
      GameEv(e);
    });
    seams::Save_AutoSave.install([this](bool exact) {
      EXPECT_TRUE(exact) << "a food's autosave keeps the seed exact";
      ++autosaves;
      Save_AutoSave(exact);
    });
    openCafe();
  }

  ItemMGMT& im() { return *rt().first<ItemMGMT>(); }
  LvlMGMT& l() { return *lvl(); }
  CafeMGMT& cafe() { return *rt().first<CafeMGMT>(); }

  // Every slot bought, nothing held, the cafe open with its budget of one reroll, its
  // plates cleared and a meal just paid for from plate 2.
  void openCafe() {
    for (Entity* e : rt().all(ItemParent::classInfo())) e->destroy();
    for (int s = 1; s <= kItemSlots; ++s) {
      im().Item[static_cast<std::size_t>(s)] = -1;
      im().ItemInst[static_cast<std::size_t>(s)] = kNone;
      im().SlotState[static_cast<std::size_t>(s)] = 1;
    }
    for (Entity* e : rt().all(LockedSlot::classInfo())) e->destroy();
    l().FactoryLevel = 3;
    l().ValidSlots = 7;
    im().InItemSeq = 1;
    im().InCafeSeq = 1;
    im().RerollInfoCafe = 1;
    auto* m = rt().createAtDepth<CafeMGMT>(0, 0, im().depth() - 3);
    // Its opening roll and that roll's autosave are not this test's.
    m->setTimer(CafeMGMT::kAutoSave, 0);
    for (Entity* c : rt().all(ItemOfferCellCafe::classInfo())) c->destroy();
    for (int s = 1; s <= 3; ++s) *m->offerField(s) = -1;
    m->RecentlyBoughtSlot = 2;
    rt().createAtDepth<CafeMouth>(kMouthX, kMouthY, m->depth() - 1);
    rt().createAtDepth<RerollBtnCafe>(930, 846, m->depth() - 1);
  }

  ItemParent* put(int slot, int kind) {
    ItemParent* it = PlaceItem(im(), kind, slot);
    EXPECT_NE(it, nullptr) << "kind " << kind;
    return it;
  }
  // A food offered on a plate, shown at once.
  ItemOfferCellCafe* offer(int slot, int kind) {
    ItemMGMT& items = im();
    CafeMGMT& m = cafe();
    const double x = m.IOCXCoordCafe[static_cast<std::size_t>(slot)], y = m.IOCYCoordCafe[static_cast<std::size_t>(slot)];
    auto* c = rt().createAtDepth<ItemOfferCellCafe>(x, y, m.depth() - 3);
    c->ItemSlotNum = slot;
    c->OfferHeldItem = kind;
    c->IOCReveal = 0;
    c->IOCX = x;
    c->IOCY = y;
    const auto k = static_cast<std::size_t>(kind);
    c->sprite = ItemSprite(items.ItemObj[k], items.ItemTier[k], items.ItemAugment[k]);
    *m.offerField(slot) = kind;
    return c;
  }
  // Takes perk `id` at once, as its landing does.
  void own(int perk) { GainPerk(perk, false); }

  // Eats the food as the mouth does: its entity off screen with its one triggered token,
  // whose timer fires on the next frame.
  void eat(int kind) {
    const ClassInfo* c = tableClass(im().ItemObj[static_cast<std::size_t>(kind)]);
    ASSERT_NE(c, nullptr) << "kind " << kind;
    auto* food = static_cast<ItemParent*>(rt().create(*c, -500, 0, "Boundaries"));
    food->sprite = kNoSprite;
    food->ItemQueue.push_back(1);
    food->setTimer(ItemParent::kFire, 1);
    const Id id = food->id();
    h->world().audio().clearRecords();
    autosaves = 0;
    raised.clear();
    h->step();
    heard = h->world().audio().records();
    ASSERT_FALSE(rt().exists(id)) << "the food goes once eaten";
  }

  std::vector<double> slots() {
    std::vector<double> out;
    for (int s = 1; s <= kItemSlots; ++s) out.push_back(im().Item[static_cast<std::size_t>(s)]);
    return out;
  }
  // Plain coins in flight (the doubling coin apart).
  int coins() const {
    int n = 0;
    for (Entity* e : rt().all(GhostCoin::classInfo()))
      if (!e->isA<GhostCoinBig>()) ++n;
    return n;
  }
  int bigCoins() const { return rt().count<GhostCoinBig>(); }
  std::vector<std::string> bubbles() const {
    std::vector<std::string> out;
    for (Entity* b : rt().all(CafeDialogue::classInfo())) out.push_back(static_cast<CafeDialogue*>(b)->CafeDialogueStr);
    return out;
  }
  // Plays of a sound in the meal's frame, with their pitches.
  std::vector<double> pitchesOf(const std::string& sound) const {
    std::vector<double> out;
    for (const AudioRecord& r : heard)
      if (r.kind == AudioRecord::Kind::Play && r.sound == sound) out.push_back(r.pitch);
    return out;
  }
  double rerollLimit() { return rt().first<RerollBtnCafe>()->RerollLimit; }
  double pickleCharges() {
    const auto* p = rt().first<PickleRatHelper>();
    return p ? p->PickleRatCharges : 0;
  }
  std::vector<double> offers() { return {cafe().CafeItemOfferId1, cafe().CafeItemOfferId2, cafe().CafeItemOfferId3}; }
};

}  // namespace glorp::test
