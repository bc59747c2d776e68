// glorp-sim's console typist (--console-line): once the room is up it opens the developer
// console with Shift and Enter, as a developer does, then types each line and submits it
// with Enter, a few frames apart, and prints the reply that then stands.
#pragma once

#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/world.h"

namespace glorp {

class ConsoleTypist {
 public:
  // `room`: wait for this room (empty: any room but the splash).
  ConsoleTypist(std::vector<std::string> lines, std::string room)
      : lines_(std::move(lines)), room_(std::move(room)) {}

  // The keys and text of the coming frame.
  void beforeFrame(World& w, RawInput& raw);
  // After the frame: the reply of a line just handled is printed.
  void afterFrame(World& w);
  bool done() const { return next_ >= lines_.size() && stage_ == Stage::Idle; }

 private:
  static constexpr int kSettleFrames = 30;  // the room's own arrival plays out first
  enum class Stage { Waiting, Opening, Settling, Typing, Pressing, Replying, Idle };
  std::vector<std::string> lines_;
  std::string room_;
  std::size_t next_ = 0;
  Stage stage_ = Stage::Waiting;
  int wait_ = kSettleFrames;
  double handledBefore_ = 0;
};

}  // namespace glorp
