/*
 * Counts frames and turns them, or the machine's clocks, into elapsed and calendar time. The mode
 * picks the source of elapsed time only; calendar time follows the system clock unless a fixed
 * time is set, and localNow is derived from that same value.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>

namespace glorp {
namespace {

std::int64_t steadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

Clock::Clock(Mode m) : mode_(m), startRealMs_(steadyMs()) {}

void Clock::tick() { ++frames_; }

double Clock::msSinceStart() const {
  if (mode_ == Mode::RealTime) return static_cast<double>(steadyMs() - startRealMs_);
  // 90 frames give 1500 ms; the floating-point product keeps the fraction in a frame's 16.67 ms.
  return static_cast<double>(frames_) * 1000.0 / kFps;
}

std::int64_t Clock::unixMillisUtc() const {
  if (fixedUnixMs_ >= 0) {
    // A pinned calendar still moves with the frames, so a replayed run sees the same times.
    return fixedUnixMs_ + static_cast<std::int64_t>(frames_ * 1000 / kFps);
  }
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

DateTime Clock::localNow() const {
  const std::time_t t = static_cast<std::time_t>(unixMillisUtc() / 1000);
  std::tm tm{};
  localtime_r(&t, &tm);
  DateTime d;
  d.year = tm.tm_year + 1900;
  d.month = tm.tm_mon + 1;
  d.day = tm.tm_mday;
  d.hour = tm.tm_hour;
  d.minute = tm.tm_min;
  d.second = tm.tm_sec;
  return d;
}

}  // namespace glorp
