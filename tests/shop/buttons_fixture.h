// A shop laid out by hand on the real board: the venue state an opening leaves, offer cells
// at their home positions and the buttons under test, with the autosaves counted.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "core/debug.h"
#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "core/seams.h"
#include "items/item_mgmt.h"
#include "persistence/install_seams.h"
#include "shop/offer_cells.h"
#include "shop/shop_buttons.h"
#include "shop/shop_screen.h"
#include "shop/venue_open.h"
#include "support/harness.h"
#include "support/bare_board.h"
#include "support/shop_player.h"

namespace glorp::test {

struct ShopButtons : ::testing::Test {
  std::unique_ptr<Harness> h;
  int autosaves = 0;

  void SetUp() override {
    h = std::make_unique<Harness>(HarnessOptions{.room = "", .seed = 11});
    ASSERT_TRUE(bootPastSplash(*h));
    ASSERT_TRUE(enterBareBoard(*h));
    h->step(6);
    autosaves = 0;
    seams::Save_AutoSave.install([this](bool) { ++autosaves; });
  }
  void TearDown() override {
    h.reset();
    InstallPersistenceSeams();
  }

  ItemMGMT& im() { return *rt().first<ItemMGMT>(); }
  double depthOver() { return im().depth() - 1; }

  // The state an opening leaves: board frozen, paused, the fade started (15 frames).
  void openShop(bool waitFade = true) {
    freezeBoardForVenue();
    PauseGame = 1;
    im().InItemSeq = 1;
    im().ShopFadeMode = 0;
    im().setTimer(0, 15);
    if (waitFade) h->step(16);
  }
  // An offer of `kind` in cell 1, 2, 3 or 5 at its home position, revealed.
  ItemOfferCell& cell(int n, double kind) {
    ItemOfferCell& c = createOfferCell(n, kind, false);
    const std::size_t i = n == 5 ? 4 : static_cast<std::size_t>(n);
    c.x = c.IOCX = im().IOCXCoord[i];
    c.y = c.IOCY = im().IOCYCoord[i];
    c.setDepth(im().depth() - 2);
    return c;
  }
  template <class T>
  T& button(double x, double y) {
    return *rt().createAtDepth<T>(x, y, depthOver());
  }
  void releaseOn(const Entity& e) { test::releaseOn(*h, e); }
  void setGodMode(bool on) { rt().first<Debug>()->GodMode = on ? 1 : 0; }
};

}  // namespace glorp::test
