// The extra-slot button: money is checked first and taken last, a refusal at any opacity,
// the third slot turns the button into the cafe door; and the plate and border the item
// manager draws for the shop.
#include "buttons_fixture.h"
#include "cafe/cafe_door.h"
#include "items/item_cues.h"
#include "core/localisation.h"
#include "shop/shop_err.h"

namespace glorp::test {
namespace {

using Slots = ShopButtons;

// A lock marker does not carry its slot number here, so it is matched by the slot's x position.
int locksOn(int slot) {
  int n = 0;
  for (Entity* e : rt().all(LockedSlot::classInfo()))
    n += approxEq(e->x, rt().first<ItemMGMT>()->ItemX[static_cast<std::size_t>(slot)]);
  return n;
}

struct SlotCase {
  const char* what;
  // The level is the number of extra slots already bought. The next one for sale is slot 5 +
  // level, so level 2 offers slot 7, the last.
  double money, level;
  bool god, inFade;
  bool bought, refused;
  double moneyAfter;
};

TEST_F(Slots, MoneyLevelFadeAndGodMode) {
  const SlotCase cases[] = {
      {"the first slot", 5, 0, false, false, true, false, 0},
      {"the last slot with exactly its price", 5, 2, false, false, true, false, 0},
      {"one coin short", 4, 0, false, false, false, true, 4},
      {"one coin short during the fade", 4, 1, false, true, false, true, 4},
      {"enough money during the fade", 9, 0, false, true, false, false, 9},
      {"god mode pays nothing", 5, 1, true, false, true, false, 5},
  };
  for (const SlotCase& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    // The run's lock markers as a board with that many slots bought has them.
    lvl()->FactoryLevel = c.level;
    lvl()->ValidSlots = 4 + c.level;
    // The markers from the fresh board fit level 0 only. They are replaced by one for each slot
    // still locked: at level 1 those are slots 6 and 7, while slot 5 is marked open below.
    for (Entity* e : h->all("LockedSlot")) e->destroy();
    for (int s = 5 + static_cast<int>(c.level); s <= 7; ++s)
      rt().createAtDepth<LockedSlot>(im().ItemX[static_cast<std::size_t>(s)], im().ItemY[1], 500);
    for (int s = 5; s <= 4 + c.level; ++s) im().SlotState[static_cast<std::size_t>(s)] = 1;
    openShop(!c.inFade);
    Money = c.money;
    setGodMode(c.god);
    auto& b = button<ExpandInvBtn>(1135, 674);
    // The third purchase destroys the button, so its id and depth are taken beforehand; the
    // reference may not be read after the release.
    const Id id = b.id();
    const double depth = b.depth();
    const int slot = 5 + static_cast<int>(c.level);
    releaseOn(b);
    EXPECT_EQ(Money, c.moneyAfter);
    EXPECT_EQ(lvl()->FactoryLevel, c.level + (c.bought ? 1 : 0));
    // The number of usable slots must stay four more than the level, whether or not the purchase
    // went through.
    EXPECT_EQ(lvl()->ValidSlots, 4 + lvl()->FactoryLevel);
    EXPECT_EQ(im().SlotState[static_cast<std::size_t>(slot)], c.bought ? 1 : 0);
    EXPECT_EQ(locksOn(slot), c.bought ? 0 : 1);
    EXPECT_EQ(autosaves, c.bought ? 1 : 0);
    EXPECT_EQ(h->played("snd_Money"), c.bought ? 1 : 0);
    // The fade holds back a purchase but not a refusal: with 9 coins during the fade nothing
    // happens at all, with 4 the sound and popup still come.
    EXPECT_EQ(h->played("snd_TooExpensive"), c.refused ? 1 : 0);
    const auto* popup = rt().first<ShopErr>();
    EXPECT_EQ(popup && popup->OFMsg == 4, c.refused);
    // Only a purchase at level 2 has slot 7 as its target, and that one swaps the button for the
    // door at the same place and depth.
    const bool third = c.bought && slot == 7;
    EXPECT_EQ(rt().find(id) != nullptr, !third);
    auto* door = rt().first<GoToCafeBtn>();
    EXPECT_EQ(door != nullptr, third);
    if (door) {
      EXPECT_EQ(door->x, 1135);
      EXPECT_EQ(door->y, 674);
      EXPECT_EQ(door->depth(), depth);
      EXPECT_EQ(door->InitialUnlock, 1);
    }
  }
}

TEST_F(Slots, TheManagerDrawsTheBorderAndAPlateUnderTheButton) {
  openShop();
  auto& b = button<ExpandInvBtn>(1135, 674);
  h->step();
  EXPECT_EQ(h->drawsNamed("spr_ShopBorder").size(), 1u);
  EXPECT_EQ(h->drawsNamed("spr_ExpandInvPlate").size(), 1u);
  EXPECT_TRUE(h->drewText(Text("btn_gainslot")));
  // The level is set directly, without a purchase, so the button is still there to show its
  // sold-out text while the plate beneath it goes.
  lvl()->FactoryLevel = 3;  // sold out
  h->step();
  EXPECT_EQ(h->drawsNamed("spr_ExpandInvPlate").size(), 0u);
  EXPECT_TRUE(h->drewText(Text("soldout")));
  b.destroy();
  im().InBMSeq = 1;  // the black market has no border
  h->step();
  EXPECT_EQ(h->drawsNamed("spr_ShopBorder").size(), 0u);
  // The market flag is cleared again so that the closed shop is the one remaining reason for the
  // border to be absent.
  im().InBMSeq = 0;
  im().InItemSeq = 0;
  h->step();
  EXPECT_EQ(h->drawsNamed("spr_ShopBorder").size(), 0u);
}

}  // namespace
}  // namespace glorp::test
