// What every player's move is made of: frames stepped through the caller's own stepping
// (a test may log or check each frame as it goes), and a button pressed where it is drawn.
#pragma once

#include <functional>

#include "support/harness.h"

namespace glorp::test {

// `n` frames through `step`, or the harness's own stepping when it is empty.
void stepThrough(Harness& h, const std::function<void()>& step, int n = 1);
// The pointer onto `e` where it is drawn, a press held `holdFrames` frames and let go, with
// a frame after the move and after the release, all through `step`.
void pressOnThrough(Harness& h, const Entity& e, const std::function<void()>& step, int holdFrames = 1);
// The pointer onto `e` where it is drawn, a one-frame press, and `vkCode` pressed on the
// very frame the press is let go: two inputs racing for one frame.
void releaseOnWithKey(Harness& h, const Entity& e, int vkCode);

}  // namespace glorp::test
