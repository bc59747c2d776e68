/*
 * Flies coins towards the money counter over an empty board and checks Money and CoinsEarned
 * before and after they land. Money stops at 99, while CoinsEarned keeps counting past that cap.
 * Payment happens on arrival, so a coin that is refused by the tutorial or cancelled in flight
 * must leave both values alone.
 */
#include "board/board_fixture.h"
#include "board/board_room.h"
#include "board/coins.h"

namespace glorp::test {
namespace {

using Coins = BoardFixture;

TEST_F(Coins, PayOnArrivalWithinTheMoneyCap) {
  struct Case {
    const char* what;
    double money;
    int small, big;
    double money_after, earned;
  };
  // A big coin pays as much as is already held: 10 becomes 20, while 60 would become 120 and stops
  // at 99. CoinsEarned still takes the full 60, not the 39 that fitted.
  const Case cases[] = {
      {"two coins from 98", 98, 2, 0, 99, 2},
      {"a coin at the cap still counts", 99, 1, 0, 99, 1},
      {"a big coin from 60", 60, 0, 1, 99, 60},
      {"a big coin from 10", 10, 0, 1, 20, 10},
  };
  for (const Case& c : cases) {
    boot(filledGrid(-1));
    Money = c.money;
    for (int i = 0; i < c.small; ++i) rt().create<GhostCoin>(kCoinIndicX - 400, kCoinIndicY, "Prompts");
    for (int i = 0; i < c.big; ++i) rt().create<GhostCoinBig>(kCoinIndicX - 400, kCoinIndicY, "Prompts");
    EXPECT_EQ(Money, c.money) << c.what << ": nothing is paid before arrival";
    h->step(25);
    EXPECT_EQ(h->count("GhostCoin"), 0) << c.what;
    EXPECT_EQ(Money, c.money_after) << c.what;
    EXPECT_EQ(lvlm().CoinsEarned, c.earned) << c.what;
  }
}

TEST_F(Coins, ACoinArrivesAfterItsDistanceOverItsSpeed) {
  boot(filledGrid(-1));
  auto* coin = rt().create<GhostCoin>(kCoinIndicX - 400, kCoinIndicY, "Prompts");
  coin->PlaySound = 1;
  // The 400 pixels take 16 steps, so after 15 the coin is still flying and Money is still the
  // starting 3.
  h->step(15);
  EXPECT_EQ(h->count("GhostCoin"), 1);
  EXPECT_EQ(Money, 3);
  h->step();
  EXPECT_EQ(h->count("GhostCoin"), 0);
  EXPECT_EQ(Money, 4);
  EXPECT_EQ(h->played("snd_Coin"), 1);
  EXPECT_EQ(h->text("FlyingNumberTxt", "FlyNumVal"), "+1 Coin!");
}

TEST_F(Coins, NothingIsPaidInTheTutorialOrWhenCancelled) {
  boot(filledGrid(-1), "Roo_Tutorial");
  rt().create<GhostCoin>(900, 500, "Prompts");
  EXPECT_EQ(h->count("GhostCoin"), 0);
  h->world().gotoRoom("Roo_Main");
  h->step(2);
  auto* coin = rt().create<GhostCoinBig>(900, 500, "Prompts");
  // The flag goes in before destroy(), so the coin is already marked as cancelled while it is
  // being removed.
  coin->ForceKill = true;
  coin->destroy();
  h->step(30);
  EXPECT_EQ(Money, 3);
  EXPECT_EQ(lvlm().CoinsEarned, 0);
}

}  // namespace
}  // namespace glorp::test
