// The real board with the key row, for the black-market door and the market: keys put in
// the row as a continued run puts them, the run controller's venue timer fired on a shop
// round, and every autosave counted.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/restock.h"
#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "core/round_codes.h"
#include "core/seams.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "persistence/autosave.h"
#include "persistence/install_seams.h"
#include "run/lvl_mgmt.h"
#include "shop/black_market.h"
#include "shop/bm_door.h"
#include "shop/offer_cells.h"
#include "shop/unique_items.h"
#include "support/bare_board.h"
#include "support/harness.h"
#include "support/shop_player.h"

namespace glorp::test {

struct MarketBoard : ::testing::Test {
  std::unique_ptr<Harness> h;
  std::vector<bool> saves;  // the flag of every autosave, in order

  void SetUp() override { boot(false); }
  void TearDown() override {
    h.reset();
    InstallPersistenceSeams();
  }

  void boot(bool offscreen, std::uint64_t seed = 21) {
    ASSERT_TRUE(bootSettledBoard(h, HarnessOptions{.room = "", .seed = seed, .offscreen = offscreen}));
    saves.clear();
    seams::Save_AutoSave.install([this](bool exact) {
      saves.push_back(exact);
      Save_AutoSave(exact);
    });
  }

  ItemMGMT& im() { return *rt().first<ItemMGMT>(); }
  UnqItemMGMT& row() { return *rt().first<UnqItemMGMT>(); }
  LvlMGMT& run() { return *lvl(); }

  // The ids of the carried keys, in row order.
  std::vector<double> rowIds() {
    std::vector<double> out;
    for (ParUniqueItem* k : row().carried()) out.push_back(k->MyUnqItemID);
    return out;
  }

  // The first round from `from` on whose timeline code opens the shop.
  static double shopRoundFrom(double from) {
    for (double r = from; r < 80; ++r)
      if (timelineCode(r) == 1) return r;
    return -1;
  }
  // The run controller's venue timer on a shop round, as a won round fires it.
  void reachShopRound() {
    const double r = shopRoundFrom(CurrentRnd);
    ASSERT_GT(r, 0);
    CurrentRnd = r;
    run().setTimer(LvlMGMT::kVenue, 1);
    h->step(2);
  }
  // Steps until the door's shake is over and its buttons have faded in.
  void waitForDoorButtons() {
    ASSERT_TRUE(h->stepUntil(
        [] {
          const auto* b = rt().first<UseBMKeyBtn>();
          return b && b->alpha >= 1;
        },
        120));
  }
  // Steps until the market takes choices: cells revealed, the fade done.
  bool marketReady() {
    return h->stepUntil([&] { return marketTakesChoices(*h); }, 120);
  }
  std::vector<ItemOfferCellBM*> marketCells() {
    std::vector<ItemOfferCellBM*> out;
    for (Entity* e : h->all("ItemOfferCellBM")) out.push_back(e->as<ItemOfferCellBM>());
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->ItemSlotNum < b->ItemSlotNum; });
    return out;
  }
  double kindIn(int slot) { return im().Item[static_cast<std::size_t>(slot)]; }
  double slotX(int slot) { return im().ItemX[static_cast<std::size_t>(slot)]; }
  double slotY(int slot) { return im().ItemY[static_cast<std::size_t>(slot)]; }
};

}  // namespace glorp::test
