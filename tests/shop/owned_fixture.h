// A classic run entered from the title as a player does, waiting between shots, with items
// put in the slots and dragged about with the pointer. Autosaves and game events are
// recorded as they happen.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/launcher.h"
#include "board/restock.h"
#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "core/seams.h"
#include "items/event_log.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "perks/events.h"
#include "persistence/autosave.h"
#include "platform/input.h"
#include "run/boot_layers.h"
#include "run/zone_door.h"
#include "shell/front_fixture.h"
#include "shop/item_drag.h"
#include "shop/sell_button.h"
#include "support/gift_player.h"
#include "support/harness.h"
#include "support/shop_player.h"
#include "support/tutorial_player.h"

namespace glorp::test {

inline double slotX(int slot) { return 621 + 109 * (slot - 1); }
inline constexpr double kSlotY = 140;

// The board waits for a shot: laid, goal known, launcher grown in and cooled down.
inline bool readyToShoot() {
  const GlorpLauncher* g = rt().first<GlorpLauncher>();
  const LvlMGMT* l = lvl();
  return g && l && g->fullSize() && g->visible && !g->timerRunning(0) && l->RGReady != 0 && Goal > 0 &&
         l->GameFader == 0 && !rt().exists<FakePegPar>() && !rt().exists<FactoryDoor>() &&
         !rt().exists<AutoSaver>() && PauseGame == 0;
}

// How winning shots meet what comes between rounds.
struct BetweenRounds {
  bool stopAtGift = false;    // the gift stays open, not played
  bool stopAtBanner = false;  // the event banner stays up, not pressed
  bool throughShops = false;  // a shop is left by its done button
};

// Winning shots (every goal lowered to one point) until `there` holds; false once the run is
// over. `shots` counts them across calls, so the aim moves on.
inline bool playWinningShotsUntil(Harness& h, const std::function<bool()>& there, int& shots,
                                  BetweenRounds between = {}) {
  static constexpr double kAimX[] = {900, 1000, 820, 1100, 960, 870, 1050};
  for (int i = 0; i < 20000; ++i) {
    if (there()) return true;
    if (lvl()->GameOver != 0) return false;
    if (!between.stopAtGift && playGiftMove(h)) continue;
    if (between.throughShops && playShopDone(h)) continue;
    if (Entity* banner = h.first("EventPrompt"); banner && !banner->timerRunning(EventPrompt::kRockets)) {
      if (between.stopAtBanner) {
        h.step();
        continue;
      }
      releaseOn(h, *banner);
    } else if (readyToShoot()) {
      lvl()->RoundGoal.assign(lvl()->RoundGoal.size(), 1);
      Goal = 1;
      h.aimAndLaunch(kAimX[shots++ % 7], 800);
    } else {
      h.step();
    }
  }
  return false;
}

struct OwnedBoard : ::testing::Test {
  std::unique_ptr<Harness> h;
  std::vector<bool> saves;  // the flag of every autosave, in order

  void SetUp() override {
    h = std::make_unique<Harness>(HarnessOptions{.room = "", .seed = 5});
    stepToTitle(*h);
    clickOn(*h, *h->first("PlayBtn"));
    ASSERT_TRUE(h->stepUntilRoom("Roo_Tutorial", 200));
    ASSERT_TRUE(skipTutorial(*h));
    ASSERT_TRUE(h->stepUntil([] { return rt().exists<FactoryDoorInput>(); }, 200));
    h->mouseOn(*h->first("FactoryDoorInput"));
    h->step();
    h->click();
    ASSERT_TRUE(h->stepUntil(readyToShoot, 300)) << "the board never stood ready for a shot";
    seams::Save_AutoSave.install([this](bool exact) {
      saves.push_back(exact);
      Save_AutoSave(exact);
    });
    EventLog::get().clear();
    EventLog::get().start();
  }

  void TearDown() override {
    EventLog::get().stop();
    EventLog::get().clear();
    InstallSeams();
  }

  ItemMGMT& im() { return *rt().first<ItemMGMT>(); }
  SellItemBtn& sellBtn() { return *rt().first<SellItemBtn>(); }

  ItemParent& put(int slot, int kind) {
    ItemParent* item = PlaceItem(im(), kind, slot);
    EXPECT_NE(item, nullptr) << "kind " << kind;
    h->step(12);  // settled in, plates made
    return *item;
  }
  // Takes every item out of the slots.
  void clearSlots() {
    for (int s = 1; s <= kItemSlots; ++s) {
      const auto i = static_cast<std::size_t>(s);
      if (Entity* e = rt().find(im().ItemInst[i])) e->destroy();
      im().ItemInst[i] = kNone;
      im().Item[i] = -1;
    }
    h->step(2);
  }
  ItemParent* in(int slot) {
    Entity* e = rt().find(im().ItemInst[static_cast<std::size_t>(slot)]);
    return e ? e->as<ItemParent>() : nullptr;
  }
  double kindIn(int slot) { return im().Item[static_cast<std::size_t>(slot)]; }
  DndMGMT* drag() { return rt().first<DndMGMT>(); }

  // Presses the item where it is drawn and carries it, in a few moves, to (x, y), still held.
  void pickUpAndCarry(const Entity& item, double x, double y) {
    h->mouseOn(item);
    h->step();
    h->press();
    h->step();
    const double x0 = item.x, y0 = item.y;
    for (int i = 1; i <= 4; ++i) {
      h->mouse(x0 + (x - x0) * i / 4, y0 + (y - y0) * i / 4);
      h->step();
    }
  }
  // Lets go and steps until the drop is made.
  void letGo() {
    h->release();
    h->step();
    h->step();
  }
  void dragTo(const Entity& item, double x, double y) { carryItem(*h, item, x, y); }
  int events(const std::string& name) const {
    const auto& e = EventLog::get().entries();
    return static_cast<int>(std::count_if(e.begin(), e.end(), [&](const EventLogEntry& x) {
      return (x.kind == EventLogEntry::Kind::Event || x.kind == EventLogEntry::Kind::Unheard) && x.name == name;
    }));
  }
  void expectInSlot(const ItemParent& item, int slot) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    EXPECT_TRUE(item.alive());
    EXPECT_EQ(in(slot), &item);
    EXPECT_EQ(kindIn(slot), item.MyItemID);
    EXPECT_EQ(item.WhatSlot, slot);
    EXPECT_EQ(item.x, slotX(slot));
    EXPECT_EQ(item.y, kSlotY);
    EXPECT_EQ(item.alpha, 1);
    EXPECT_EQ(item.depth(), World::layerDepthOf(item.layer()));
  }
  void expectEmpty(int slot) {
    EXPECT_EQ(in(slot), nullptr) << "slot " << slot;
    EXPECT_EQ(kindIn(slot), -1) << "slot " << slot;
  }
  // Nothing of a drag is left over.
  void expectDragGone() {
    EXPECT_EQ(SelectI, kNone);
    EXPECT_EQ(h->count("DndMGMT"), 0);
    EXPECT_EQ(h->count("TempSlot"), 0);
    EXPECT_EQ(h->count("SlotSel"), 0);
  }
};

}  // namespace glorp::test
