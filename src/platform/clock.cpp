#include "platform/clock.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace glorp {
namespace {

std::int64_t steadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t steadyUs() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

Clock::Clock(Mode m) : mode_(m), startRealMs_(steadyMs()) {}

void Clock::tick() { ++frames_; }

void Clock::beginWork() {
  if (mode_ == Mode::RealTime) workStartUs_ = steadyUs();
}

void Clock::endWork(double waitedMs) {
  if (mode_ == Mode::RealTime) {
    // Below a microsecond the steady clock cannot tell; count it as one.
    const double spent = static_cast<double>(steadyUs() - workStartUs_) / 1000.0 - waitedMs;
    workMs_ = std::max(0.001, spent);
  } else {
    workMs_ = pretendWorkMs_;
  }
  const double now = msSinceStart();
  frameEnds_.push_back(now);
  // Half a microsecond of slack, so frame-derived times (1000/60 ms apart) keep exactly 60.
  while (!frameEnds_.empty() && frameEnds_.front() <= now - 1000.0 + 0.0005) frameEnds_.pop_front();
}

double Clock::unthrottledFps() const { return workMs_ > 0 ? 1000.0 / workMs_ : 0; }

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
