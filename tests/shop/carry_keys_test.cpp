// Keys pressed while an owned item rides on the pointer between shots: none of them may lose
// the item, leave the drag behind, open a menu over it or jumble the board.
#include <gtest/gtest.h>

#include <functional>

#include "board/jumble.h"
#include "core/input_flags.h"
#include "presentation/pause_doors.h"
#include "shop/owned_fixture.h"

namespace glorp {
namespace {

using test::kSlotY;
using test::OwnedBoard;
using test::slotX;

constexpr int kPants = 0;

TEST_F(OwnedBoard, KeysPressedMidCarryLeaveTheDropAsItWouldBe) {
  struct Row {
    const char* what;
    std::function<void()> act;
    int landsIn;  // the slot the item ends in
  };
  const Row rows[] = {
      {"pause key", [&] { h->tapKey(vk::Escape); }, 4},
      {"pause key twice", [&] { h->tapKey(vk::Escape); h->tapKey(vk::Escape); }, 4},
      {"full screen key", [&] { h->tapKey(vk::F); }, 4},
      {"sell key", [&] { h->click(kMouseRight); }, 4},
      {"restart key tapped", [&] { h->tapKey(vk::R, 5); }, 4},
      // Let go over the jumble button: the item goes home and the press jumbles nothing.
      {"let go over the jumble button",
       [&] {
         h->mouseOn(*h->first("JumbleBtn"));
         h->step(3);
       },
       2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    clearSlots();
    ItemParent& item = put(2, kPants);
    const Id id = item.id();
    const double money = Money, charge = rt().first<JumbleBtn>()->JumbleCharge;
    pickUpAndCarry(item, slotX(3), kSlotY + 60);
    ASSERT_NE(drag(), nullptr);
    r.act();
    EXPECT_NE(drag(), nullptr) << "still carried";
    EXPECT_EQ(PausePage(), -1) << "no menu opens over a carry";
    if (r.landsIn == 4) {
      h->mouse(slotX(4), kSlotY);
      h->step(2);
    }
    letGo();
    h->step(10);
    ASSERT_NE(rt().find(id), nullptr) << "the item is never lost";
    expectInSlot(item, r.landsIn);
    expectDragGone();
    EXPECT_EQ(h->count("ItemParent"), 1);
    EXPECT_EQ(Money, money);
    EXPECT_EQ(PauseGame, 0);
    EXPECT_EQ(rt().first<JumbleBtn>()->JumbleCharge, charge);
  }
}

// Held long enough, the restart key starts the run over even mid-carry; nothing of the drag
// or of the carried item comes along, and the fresh board takes its first shot.
TEST_F(OwnedBoard, TheQuickRestartMidCarryLeavesNoDragInTheFreshRun) {
  ItemParent& item = put(2, kPants);
  pickUpAndCarry(item, slotX(4), kSlotY);
  ASSERT_NE(drag(), nullptr);
  h->keyDown(vk::R);
  h->step(30);
  h->keyUp(vk::R);
  letGo();
  ASSERT_TRUE(h->stepUntil(test::readyToShoot, 600));
  EXPECT_EQ(CurrentRnd, 1);
  EXPECT_EQ(h->count("ItemParent"), 0);
  for (int s = 1; s <= kItemSlots; ++s) expectEmpty(s);
  expectDragGone();
  h->aimAndLaunch(900, 800);
  EXPECT_GT(h->count("ParGlorp"), 0);
}

}  // namespace
}  // namespace glorp
