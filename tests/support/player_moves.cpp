/*
 * Sets input on the harness and then steps frames, since a change reaches the game only with the
 * next frame.
 */
#include "support/player_moves.h"

namespace glorp::test {

void stepThrough(Harness& h, const std::function<void()>& step, int n) {
  for (int i = 0; i < n; ++i) step ? step() : h.step();
}

void pressOnThrough(Harness& h, const Entity& e, const std::function<void()>& step, int holdFrames) {
  h.mouseOn(e);
  stepThrough(h, step);
  h.press();
  stepThrough(h, step, holdFrames);
  h.release();
  stepThrough(h, step);
}

void releaseOnWithKey(Harness& h, const Entity& e, int vkCode) {
  h.mouseOn(e);
  h.step();
  h.press();
  h.step();
  h.release();
  h.keyDown(vkCode);
  h.step();
  // Nothing is stepped after this, so the key comes up with the caller's next frame.
  h.keyUp(vkCode);
}

}  // namespace glorp::test
