// A painting several pictures of one load have in common: a body each frame poses on, the
// drawing under an upgraded picture's rim. The first picture to need it paints it and leaves
// it for the others; the last of them takes it away, so once every picture of the load is
// painted nothing is held. Pictures are painted on several threads at once: two that miss
// together both paint it, and the share still ends empty.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "platform/canvas.h"

namespace glorp::art {

class PaintShare {
 public:
  // Fills `into`, a fresh canvas, with the painting named `key`: the one left by an earlier
  // picture when its size matches, else paint(into). `users` is how many pictures of a load
  // ask for the key, this one included.
  void get(const std::string& key, int users, Canvas& into, const std::function<void(Canvas&)>& paint);
  // How many paintings wait (for the tests: a finished load leaves none).
  std::size_t held();

 private:
  struct Held {
    Canvas canvas;
    int left;
  };
  std::mutex m_;
  std::map<std::string, Held> held_;
};

}  // namespace glorp::art
