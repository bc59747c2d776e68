// Time. Milliseconds since start are derived from the frame count in headless runs and
// glorp-sim (1000/60 ms a frame), so a run replays exactly; the window uses real time.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>

namespace glorp {

struct DateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

class Clock {
 public:
  enum class Mode { FrameDerived, RealTime };
  explicit Clock(Mode m = Mode::FrameDerived);

  void tick();  // one frame passed
  std::uint64_t frames() const { return frames_; }
  double msSinceStart() const;
  DateTime localNow() const;
  std::int64_t unixMillisUtc() const;

  // Tests and glorp-sim may pin the calendar.
  void setFixedTime(std::int64_t unixMillisUtc) { fixedUnixMs_ = unixMillisUtc; }

  // How long each frame's work takes, for the debug overlay. The app brackets every frame
  // with these; in frame-derived mode the work takes a pretend time, so a run replays.
  void beginWork();
  void endWork(double waitedMs = 0);  // waitedMs: time inside the frame spent waiting
  void setPretendWorkMs(double ms) { pretendWorkMs_ = ms; }
  double workMs() const { return workMs_; }
  // Frames a second the machine could complete at the last frame's work time.
  double unthrottledFps() const;
  // Frames that ended within the last second of this clock's time.
  int framesInLastSecond() const { return static_cast<int>(frameEnds_.size()); }

  static constexpr int kFps = 60;

 private:
  Mode mode_;
  std::uint64_t frames_ = 0;
  std::int64_t workStartUs_ = 0;
  double workMs_ = 0;
  double pretendWorkMs_ = 2;
  std::deque<double> frameEnds_;
  std::int64_t startRealMs_ = 0;
  std::int64_t fixedUnixMs_ = -1;
};

}  // namespace glorp
