// A whole shot played through the real game with three items in their slots, read back
// from the event log the way a tester reads glorp-sim's.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "board/launcher.h"
#include "core/item_kinds.h"
#include "item_fixture.h"
#include "platform/input.h"

namespace glorp {
namespace {

using test::ItemBoard;

// The frame of the first log line that reads `text` after its frame number, or 0.
std::uint64_t frameOf(const std::string& text) {
  for (const EventLogEntry& e : EventLog::get().entries()) {
    const std::string line = e.line();
    if (line.substr(line.find(' ') + 1) == text) return e.frame;
  }
  return 0;
}

// Points read as whole numbers when whole, and in full when not, so a half is never lost.
TEST(EventLogLine, PointsAreWholeWhenWholeAndInFullOtherwise) {
  const std::pair<double, const char*> rows[] = {
      {4, "7 points 4 from I_Pants"},
      {-3, "7 points -3 from I_Pants"},
      {2.5, "7 points 2.5 from I_Pants"},
      {0.1, "7 points 0.10000000000000001 from I_Pants"},
  };
  for (const auto& [amount, line] : rows) {
    EventLogEntry e;
    e.frame = 7;
    e.kind = EventLogEntry::Kind::Points;
    e.name = "I_Pants";
    e.amount = amount;
    EXPECT_EQ(e.line(), line);
  }
}

TEST_F(ItemBoard, AShotFiresTheHeldItemsInTheFramesTheirEventsGiveThem) {
  // Slot 1 fires whenever slot 2 fires; slots 2 and 3 both answer the launch.
  put(1, item_kind::kBrokenSocket);  // ItemFire_Right
  put(2, item_kind::kSquid);         // GlorpLaunchItem
  put(3, item_kind::kMollusk);       // GlorpLaunchItem
  EventLog::get().start();
  launch();
  ASSERT_TRUE(h->stepUntil([] { return GameMode == 0; }, 1500));

  const std::uint64_t launch = frameOf("event GlorpLaunchPerk unheard");
  ASSERT_NE(launch, 0u) << "no launch in the log";
  struct Expect {
    std::string line;
    std::uint64_t after;  // frames after the launch
  };
  const Expect expected[] = {
      {"event GlorpLaunchItem", 2},  // the item launch event comes 2 frames after the perks'
      {"token GlorpLaunchItem slot 2 value 1 in 3", 2},
      {"token GlorpLaunchItem slot 3 value 1 in 6", 2},
      {"fire I_Squid slot 2 token 1 effective", 5},
      {"event S2Trigger1 unheard", 5},
      {"neighbour I_BrokenSocket slot 1 from 2", 5},
      {"fire I_BrokenSocket slot 1 token 1 effective", 6},
      {"fire I_Mollusk slot 3 token 1 effective", 8},
  };
  for (const Expect& e : expected) EXPECT_EQ(frameOf(e.line), launch + e.after) << e.line;
  // The recording stand-in ran once per effective firing, in the same frames.
  ASSERT_EQ(effects.size(), 3u);
  EXPECT_EQ(effects[0].frame, launch + 5);
  EXPECT_EQ(effects[1].frame, launch + 6);
  EXPECT_EQ(effects[2].frame, launch + 8);
  EXPECT_EQ(lvl()->ItemActvn, 3);
  // Settling the shot moved each firing count over.
  h->step(30);
  auto* socket = rt().find(im().ItemInst[1])->as<ItemParent>();
  EXPECT_EQ(socket->PrevTurnFireNum, 1);
  EXPECT_EQ(socket->RndFireNum, 0);
}

}  // namespace
}  // namespace glorp
