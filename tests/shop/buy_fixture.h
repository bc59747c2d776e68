// The real game booted headless into the board room with the shop's flag up, offer cells
// made by hand (the opener is not needed to buy), and records of the game events, autosaves
// and named-record saves the purchase asks for.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/restock.h"
#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "core/seams.h"
#include "items/game_events.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "persistence/autosave.h"
#include "persistence/records.h"
#include "platform/input.h"
#include "shop/offer_cells.h"
#include "shop/offer_drag.h"
#include "support/harness.h"
#include "support/bare_board.h"

namespace glorp::test {

struct BuyBoard : ::testing::Test {
  std::unique_ptr<Harness> h;
  // Each game event as it was raised, with the kind then in slot `watchedSlot`.
  struct Raised {
    std::string event;
    double kindInWatchedSlot;
  };
  std::vector<Raised> raised;
  int watchedSlot = 1;
  int autosaves = 0;
  std::vector<std::string> recordsSaved;

  void SetUp() override { boot(false); }

  void boot(bool offscreen) {
    ASSERT_TRUE(bootSettledBoard(h, HarnessOptions{.room = "", .seed = 7, .offscreen = offscreen}));
    seams::GameEv.install([this](GameEvent e) {
      const ItemMGMT& m = im();
      raised.push_back({std::string(gameEventName(e)), m.Item[static_cast<std::size_t>(watchedSlot)]});
      GameEv(e);
    });
    seams::Save_AutoSave.install([this](bool exact) {
      ++autosaves;
      Save_AutoSave(exact);
    });
    seams::SaveData.install([this](std::string_view id) {
      recordsSaved.emplace_back(id);
      SaveData(id);
    });
    im().InItemSeq = 1;
    emptySlots();
  }

  ItemMGMT& im() { return *rt().first<ItemMGMT>(); }

  void emptySlots() {
    for (Entity* e : rt().all(ItemParent::classInfo())) e->destroy();
    for (int s = 1; s <= kItemSlots; ++s) {
      im().Item[static_cast<std::size_t>(s)] = -1;
      im().ItemInst[static_cast<std::size_t>(s)] = kNone;
    }
  }

  // The first kind with a class of its own that `pred` accepts; -1 when none.
  int kindWhere(const std::function<bool(const ItemMGMT&, std::size_t)>& pred) {
    const ItemMGMT& m = im();
    for (std::size_t k = 0; k < m.ItemID.size(); ++k) {
      if (m.isPlaceholder(static_cast<double>(k)) || m.isMysteryBox(static_cast<double>(k))) continue;
      const ClassInfo* c = tableClass(m.ItemObj[k]);
      if (c && itemClassData(*c) && pred(m, k)) return static_cast<int>(k);
    }
    return -1;
  }
  // A base item of the given augment whose other form is its upgrade.
  int baseKind(const std::string& augment = "none") {
    return kindWhere([&](const ItemMGMT& m, std::size_t k) {
      const double pair = m.ItemPair[k];
      return m.ItemLevel[k] == 1 && m.ItemType[k] == 0 && m.ItemAugment[k] == augment && m.validKind(pair) &&
             m.ItemLevel[static_cast<std::size_t>(pair)] == 2 && tableClass(m.ItemObj[static_cast<std::size_t>(pair)]);
    });
  }

  ItemParent* own(int kind, int slot) { return PlaceItem(im(), kind, slot); }

  // A shop cell offering `kind` at the price given, revealed at once as a returning offer is.
  ItemOfferCell& offer(int kind, double price, int cellNum = 1, double x = 790, double y = 679) {
    im().ItemPrice[static_cast<std::size_t>(kind)] = price;
    auto* c = rt().create<ItemOfferCell>(x, y, "Buttons");
    c->ItemSlotNum = cellNum;
    c->OfferHeldItem = kind;
    c->IOCReveal = 0;
    c->IOCX = x;
    c->IOCY = y;
    c->sprite = tableClass(im().ItemObj[static_cast<std::size_t>(kind)])->defaultSprite;
    EXPECT_TRUE(h->stepUntil([c] { return c->revealed; }, 10));
    EXPECT_EQ(c->IOCPrice, std::clamp(price, 0.0, 1000.0));
    return *c;
  }

  // Holds the press on the cell and picks it up as the cell does from its third held frame.
  IOCDnd* pickUp(ItemOfferCell& c) {
    h->mouse(c.x, c.y);
    h->press();
    h->step(3);
    pickUpOfferCell(c);
    return rt().first<IOCDnd>();
  }
  void dragTo(double x, double y, int frames = 3) {
    h->mouse(x, y);
    h->step(frames);
  }
  void dragToSlot(int slot, int frames = 3) {
    dragTo(im().ItemX[static_cast<std::size_t>(slot)], im().ItemY[static_cast<std::size_t>(slot)], frames);
  }
  void letGo() {
    h->release();
    h->step();
  }
  int timesRaised(const std::string& event) const {
    int n = 0;
    for (const Raised& r : raised) n += r.event == event;
    return n;
  }
  int indexOf(const std::string& event) const {
    for (std::size_t i = 0; i < raised.size(); ++i)
      if (raised[i].event == event) return static_cast<int>(i);
    return -1;
  }
};

}  // namespace glorp::test
