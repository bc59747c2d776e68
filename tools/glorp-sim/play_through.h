// A measuring driver for glorp-sim: plays a classic run from the title to the win screen
// through the game's own screens, so a whole run's memory and frames can be read. It is
// no player: each round gets one aimed shot, and while that ball is in play the shot's
// score is topped up to what the round still asks for.
#pragma once

#include <deque>
#include <map>
#include <string>

#include "platform/input.h"
#include "platform/world.h"

namespace glorp {

class PlayThrough {
 public:
  // The input of the coming frame, chosen from what the last frame left standing.
  void beforeFrame(World& w, RawInput& raw);
  // After the frame: the score top-up and the log of each new round and zone.
  void afterFrame(World& w, long frame);

  bool won() const { return wonAt_ >= 0; }
  long wonAt() const { return wonAt_; }
  // Stuck: lost, or no new round for too long. The reason, empty while going on.
  const std::string& failure() const { return failure_; }
  // Frames to keep drawing the win screen after it shows.
  static constexpr long kWinFrames = 240;

 private:
  enum class Act { Point, Down, Up, DownRight, UpRight, Idle };
  struct Move {
    Act act;
    double x = 0, y = 0;
  };
  void pressOn(const World& w, const Entity& e, int holdFrames = 1);
  void shoot(double x, double y);
  bool pressSomething(const World& w);

  std::deque<Move> moves_;
  long wonAt_ = -1;
  std::string failure_;
  double round_ = -1, zone_ = -1;
  long roundSince_ = 0;
  int shots_ = 0;
  double peakMiB_ = 0;
  long peakFrame_ = 0;
  double loggedHwm_ = 0;
  bool doorShown_ = false;
  std::string peakWhere_;
  std::map<std::string, int> pressed_;  // presses by the class pressed
};

}  // namespace glorp
