/*
 * Drives the clock by hand-counted ticks of a sixtieth of a second to show that elapsed and
 * calendar time follow the frames, then checks real-time mode with loose bounds.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

namespace glorp {
namespace {

TEST(Clock, FrameDerivedTimeReplays) {
  Clock c(Clock::Mode::FrameDerived);
  EXPECT_EQ(c.msSinceStart(), 0);
  for (int i = 0; i < 90; ++i) c.tick();
  EXPECT_EQ(c.frames(), 90u);
  EXPECT_DOUBLE_EQ(c.msSinceStart(), 1500);
  c.tick();
  EXPECT_DOUBLE_EQ(c.msSinceStart(), 91 * 1000.0 / 60);
}

TEST(Clock, PinnedCalendarMovesWithTheFrames) {
  Clock c;
  c.setFixedTime(1'700'000'000'000);  // 2023-11-14 22:13:20 UTC
  EXPECT_EQ(c.unixMillisUtc(), 1'700'000'000'000);
  for (int i = 0; i < 120; ++i) c.tick();
  // 120 ticks at 60 per second add exactly 2000 ms to the pinned start.
  EXPECT_EQ(c.unixMillisUtc(), 1'700'000'002'000);

  // The zone must be set and reloaded before localNow, or the expected hour would depend on the
  // machine.
  setenv("TZ", "UTC", 1);
  tzset();
  const DateTime d = c.localNow();
  EXPECT_EQ(d.year, 2023);
  EXPECT_EQ(d.month, 11);
  EXPECT_EQ(d.day, 14);
  EXPECT_EQ(d.hour, 22);
  EXPECT_EQ(d.minute, 13);
  EXPECT_EQ(d.second, 22);
}

TEST(Clock, RealTimeIsTheWallClock) {
  Clock c(Clock::Mode::RealTime);
  EXPECT_GT(c.unixMillisUtc(), 1'600'000'000'000);
  EXPECT_GE(c.msSinceStart(), 0);
  EXPECT_LT(c.msSinceStart(), 5000);
}

}  // namespace
}  // namespace glorp
