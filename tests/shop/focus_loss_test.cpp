// The window losing the focus while the player still holds the button, with the desktop's
// events going through the window's own input as they arrive: the press ends off the
// picture, so neither the aimed shot nor an offer carried over a free slot acts on it; and
// the first press back in the window acts.
#include <SDL.h>
#include <gtest/gtest.h>

#include "core/game.h"
#include "platform/sdl/sdl_input.h"
#include "shop/bm_fixture.h"
#include "shop/offer_drag.h"
#include "shop/owned_fixture.h"

namespace glorp::test {
namespace {

struct FocusLoss : MarketBoard {
  SdlInput in;

  void send(const SDL_Event& e) { in.handle(e, 1, 1, false); }
  void moveTo(double x, double y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<Sint32>(x);
    e.motion.y = static_cast<Sint32>(y);
    send(e);
  }
  void button(double x, double y, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<Sint32>(x);
    e.button.y = static_cast<Sint32>(y);
    send(e);
  }
  void focusLost() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    send(e);
  }
  // Frames with what the window's input holds, as the game's window loop takes it.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      in.snapshot(h->app().gfx(), 1920, 1080, h->raw());
      h->step();
    }
  }
};

TEST_F(FocusLoss, AHeldAimLetGoByTheWindowFiresNothing) {
  ASSERT_TRUE(h->stepUntil(readyToShoot, 600));
  moveTo(960, 800);
  frames(1);
  button(960, 800, true);
  frames(40);  // long past the shortest press that fires
  ASSERT_EQ(h->count("ParGlorp"), 0);
  focusLost();
  frames(6);
  EXPECT_EQ(h->count("ParGlorp"), 0) << "no shot the player never let go of";
  EXPECT_EQ(run().ShotsTaken, 0);

  // Back in the window: SDL still holds the button whose release went elsewhere, and drops
  // the next press. That press fires all the same, followed through the pointer's buttons.
  in.focusGained(SDL_BUTTON_LMASK, 0);
  moveTo(960, 800);
  frames(1);
  for (int i = 0; i < 40; ++i) {
    in.pollStale(SDL_BUTTON_LMASK);
    frames(1);
  }
  in.pollStale(0);
  button(960, 800, false);
  frames(2);
  EXPECT_EQ(h->count("ParGlorp"), 1);
}

TEST_F(FocusLoss, AnOfferCarriedOverAFreeSlotLetGoByTheWindowIsNotBought) {
  Money = 40;
  reachShopRound();
  ASSERT_TRUE(h->stepUntil([&] { return shopReady(*h); }, 200));
  ItemOfferCell* cell = nullptr;
  for (Entity* e : h->all("ItemOfferCell"))
    if (!cell) cell = e->as<ItemOfferCell>();
  ASSERT_NE(cell, nullptr);
  const double offered = cell->OfferHeldItem;
  ASSERT_EQ(kindIn(1), -1);

  moveTo(cell->x, cell->y);
  frames(1);
  button(cell->x, cell->y, true);
  frames(5);
  ASSERT_TRUE(rt().exists<IOCDnd>()) << "picked up";
  for (int i = 1; i <= 8; ++i) {
    moveTo(cell->x + (slotX(1) - cell->x) * i / 8, cell->y + (slotY(1) - cell->y) * i / 8);
    frames(1);
  }
  frames(3);
  ASSERT_TRUE(rt().exists<ItemSlotOption>()) << "held over the free slot";
  focusLost();
  moveTo(slotX(1), slotY(1));  // the pointer still over the window
  frames(6);
  EXPECT_EQ(Money, 40) << "nothing paid";
  EXPECT_EQ(kindIn(1), -1) << "nothing placed";
  EXPECT_FALSE(rt().exists<IOCDnd>()) << "the offer went home";
  EXPECT_EQ(cell->OfferHeldItem, offered);
}

// The release of a press held through the focus change may still reach the window (the
// press began there): it comes during the let-go and must not act where it happens.
TEST_F(FocusLoss, AReleaseArrivingAfterTheFocusWentFiresNothing) {
  ASSERT_TRUE(h->stepUntil(readyToShoot, 600));
  moveTo(960, 800);
  frames(1);
  button(960, 800, true);
  frames(40);
  ASSERT_EQ(h->count("ParGlorp"), 0);
  focusLost();
  button(960, 800, false);
  frames(6);
  EXPECT_EQ(h->count("ParGlorp"), 0);
  EXPECT_EQ(run().ShotsTaken, 0);
}

}  // namespace
}  // namespace glorp::test
